/*
 * Turns a dual dialogue's stored bytes into two column scraps and back, and gives the rest of the
 * class access to those columns. Construction from a record reads it, fills in missing columns,
 * shares the owner's change tracker and last notes the record's key and the columns' change
 * counts. Most of the code takes both scraps to be present, which each constructor but the ToMake
 * one sees to. The kept measurements, key and counts describe particular column contents, so code
 * that replaces columns or the owner resets those that no longer hold.
 */
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"

#include "core/kernel/SVUUID.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "core/text/regions/SVRangeRegion.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/dualdialogue/SVDualDialogueCues.h"
#include "model/scripttext/dualdialogue/SVDualDialogueMeasureCache.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// Streams above this version hold the columns as script scraps; older ones as plain texts.
constexpr int kPlainColumnVersion = 11;
// From this version on the two continued flags follow the width.
constexpr int kContinuedFlagsVersion = 11;

// Each column's smart ranges follow the continued flags, left then right, in the ranges' own
// stored form (flag, count, ranges). A record written without them holds the zero reserved
// bytes there, which read as two empty lists; a reader that stops after the flags skips them
// with the rest of the record.
void WriteColumnRanges(SVOStream& stream, const SVSPScrapText& column)
{
    // A column without a text still writes an empty list, since the reader expects two lists one
    // after the other and would otherwise take the wrong bytes for the second.
    static const SVRangeRegion none;
    column.GetText() ? column.GetText()->GetSmartRanges().Write(stream) : none.Write(stream);
}

// The ranges as stored for the column: those that lie inside its text, in order and merged. A
// range outside the text marks nothing there and is dropped; a count the data cannot hold
// raises "Corrupted file".
SVRangeRegion ReadColumnRanges(SVIStream& stream, const SVGalleyText& column)
{
    SVRangeRegion stored;
    stored.Read(stream);
    const int size = column.GetTextSize();
    std::vector<SVGenericRange<int>> inside;
    for (const SVGenericRange<int>& range : stored) {
        // In a text of 10 characters, 4 to 10 is kept, while 4 to 11 reaches past the end and 5 to
        // 5 is empty, so both are dropped.
        if (range.start >= 0 && range.start < range.end && range.end <= size)
            inside.push_back(range);
    }
    std::sort(inside.begin(), inside.end(), [](const SVGenericRange<int>& a, const SVGenericRange<int>& b) {
        return a.start != b.start ? a.start < b.start : a.end < b.end;
    });
    // The region is built afresh from the kept ranges, so the stored flag has to be carried over
    // separately.
    SVRangeRegion region(inside);
    region.SetFlag(stored.GetFlag());
    region.Normalize();
    return region;
}

// One converter serves the whole program. The local static is made on first use, so it can be
// installed at any point of start-up; until then it is an empty function, which tests false in
// ReadOldColumn.
SVEmbeddedDualDialogue::OldColumnConverter& OldConverterSlot()
{
    static SVEmbeddedDualDialogue::OldColumnConverter converter;
    return converter;
}

std::shared_ptr<SVSPScrapText> NewEmptyScrap()
{
    auto scrap = std::make_shared<SVSPScrapText>();
    scrap->SetText(std::make_shared<SVGalleyText>());
    return scrap;
}

// A column must not hold a dual dialogue: nested objects are not something the program makes,
// and reading them would recurse as deep as the bytes ask.
void RefuseNestedDualDialogue(const SVGalleyText& column)
{
    bool nested = false;
    column.VisitEmbeddedRefsWithStatus(0, SVGenericRange<int>(0, column.GetTextSize()),
                                       [&nested](SVEmbeddedRef& object, int) {
                                           // Each object overwrites the flag, so the visit must
                                           // stop at the first hit or a later object of another
                                           // kind would clear it.
                                           nested = object.GetKind() == kEmbeddedDualDialogue;
                                           return nested ? kVisitorStop : kVisitorContinue;
                                       });
    if (nested)
        sv::ThrowCorruptedFile();
}

std::string WholeText(const SVGalleyText* text)
{
    if (!text)
        return std::string();
    return text->GetText(SVRangeSpec(0, text->GetTextSize()), 0, 0, 0, 0);
}

} // namespace

// The order matters: the columns must exist before ShareOwnerTracker goes through them, and
// NoteSource comes after the reading because Read sets the key back to 0.
SVEmbeddedDualDialogue::SVEmbeddedDualDialogue(SVSPText* owner, memory_ref record) : mOwner(owner)
{
    SetRecord(record);
    Refresh();
    MakeEmptyColumns();
    ShareOwnerTracker();
    NoteSource(SVDualDialogueMeasureCache::RecordKey(record));
}

// Takes the same steps as the constructor above but does not call SetRecord, as the record given
// may be only a temporary copy.
SVEmbeddedDualDialogue::SVEmbeddedDualDialogue(SVSPText* owner, const gal_embed_rec& record) : mOwner(owner)
{
    ReadRecord(record);
    MakeEmptyColumns();
    ShareOwnerTracker();
    NoteSource(SVDualDialogueMeasureCache::RecordKey(record));
}

SVEmbeddedDualDialogue::SVEmbeddedDualDialogue(SVSPText* owner, std::shared_ptr<SVSPScrapText> left,
                                               std::shared_ptr<SVSPScrapText> right)
    : SVEmbeddedRef(kEmbeddedDualDialogue, 0, 0), mOwner(owner)
{
    SetColumnScrap(kDualDialogueLeft, left ? std::move(left) : NewEmptyScrap());
    SetColumnScrap(kDualDialogueRight, right ? std::move(right) : NewEmptyScrap());
    if (mOwner) {
        for (SVSPScrapText* scrap : {mLeft.get(), mRight.get()}) {
            // A fresh copy for each scrap, because the swap leaves the scrap's former id in the
            // variable; one variable for both would hand the left scrap's old id to the right one.
            SVUUID id = mOwner->GetUUID();
            scrap->SwapUUID(id);
        }
    }
    CalcDualDialogueSize();
}

SVEmbeddedDualDialogue::SVEmbeddedDualDialogue(SVSPText* owner)
    : SVEmbeddedDualDialogue(owner, NewEmptyScrap(), NewEmptyScrap())
{
}

// Both column pointers stay null here. Columns must be set before anything that goes through them,
// such as Write, VisitColumns or GetColumnText, which do not test for null.
SVEmbeddedDualDialogue::SVEmbeddedDualDialogue(SVSPText* owner, ToMake)
    : SVEmbeddedRef(kEmbeddedDualDialogue, 0, 0), mOwner(owner)
{
}

SVEmbeddedDualDialogue::~SVEmbeddedDualDialogue() = default;

std::unique_ptr<SVEmbeddedDualDialogue> SVEmbeddedDualDialogue::At(SVSPText& owner, int offset)
{
    const memory_ref record = owner.GetEmbedRecordAt(offset);
    // The kind is asked only once a record is known to be there; an embedded object of another
    // kind also gives null.
    if (!record || owner.GetEmbeddedRef(offset).GetKind() != kEmbeddedDualDialogue)
        return nullptr;
    return std::make_unique<SVEmbeddedDualDialogue>(&owner, record);
}

void SVEmbeddedDualDialogue::MakeEmptyColumns()
{
    if (!mLeft)
        mLeft = NewEmptyScrap();
    if (!mRight)
        mRight = NewEmptyScrap();
}

// Both scraps must exist by now, though either may lack a text. Without an owner the texts keep
// the tracker they have.
void SVEmbeddedDualDialogue::ShareOwnerTracker()
{
    if (!mOwner)
        return;
    for (SVSPScrapText* scrap : {mLeft.get(), mRight.get()}) {
        if (SVGalleyText* text = scrap->GetText())
            text->SetChangeTracker(mOwner->GetChangeTracker());
    }
}

void SVEmbeddedDualDialogue::SetOwner(SVSPText* owner)
{
    mOwner = owner;
    // The measured copies were laid out for the former owner's geometry, so they are dropped.
    mMeasured = {};
    ShareOwnerTracker();
}

// The counts tell later whether a column text has changed since it was read from these bytes. A
// column without a text gets -1, the value that also marks a column replaced through
// SetColumnScrap.
void SVEmbeddedDualDialogue::NoteSource(std::uint64_t recordKey)
{
    mRecordKey = recordKey;
    for (const SVEmbeddedDualDialoguePartition partition : {kDualDialogueLeft, kDualDialogueRight}) {
        const SVGalleyText* text = GetColumnText(partition);
        mReadCounts[static_cast<std::size_t>(partition)] = text ? gal_get_change_count(text->GetGalleyRef()) : -1;
    }
}

// ---- stored form ----

void SVEmbeddedDualDialogue::Read(SVIStream& stream)
{
    const int version = stream.GetVersion();
    // Everything is read into temporaries and taken only when the whole object was read, so a
    // damaged record leaves the object as it was.
    SVEmbeddedRef base;
    base.Read(stream);
    std::shared_ptr<SVSPScrapText> left;
    std::shared_ptr<SVSPScrapText> right;
    // Three layouts follow from the two version constants: version 10 has plain-text columns and
    // no flags, version 11 plain-text columns with flags, and version 12 script scraps with flags
    // and smart ranges.
    if (version > kPlainColumnVersion) {
        left = ReadColumn(stream);
        right = ReadColumn(stream);
    } else {
        left = ReadOldColumn(stream);
        right = ReadOldColumn(stream);
    }
    // Whatever version reading the columns leaves on the stream, the fields after them belong to
    // this object and are read as of its own version.
    stream.SetVersion(version);
    int width = 0;
    stream.ReadInt(width);
    bool leftContinued = false;
    bool rightContinued = false;
    if (version >= kContinuedFlagsVersion) {
        stream.ReadBool(leftContinued);
        stream.ReadBool(rightContinued);
    }
    if (version > kPlainColumnVersion) {
        // The ranges come after both columns in the stream and are checked against the column
        // texts' sizes, so the texts must already be read. ReadColumn has made sure that neither
        // text is null.
        SVRangeRegion leftRanges = ReadColumnRanges(stream, *left->GetText());
        SVRangeRegion rightRanges = ReadColumnRanges(stream, *right->GetText());
        left->GetText()->GetSmartRanges() = std::move(leftRanges);
        right->GetText()->GetSmartRanges() = std::move(rightRanges);
    }
    SetKind(base.GetKind());
    SetFirstValue(base.GetFirstValue());
    SetSecondValue(base.GetSecondValue());
    mLeft = std::move(left);
    mRight = std::move(right);
    mWidth = width;
    mLeftContinued = leftContinued;
    mRightContinued = rightContinued;
    // What was measured belonged to the former columns. The record hash never gives 0, so a key of
    // 0 stands for no known bytes, and the height, which the stream does not hold, is to be
    // measured when first asked for.
    mMeasured = {};
    mRecordKey = 0;
    mHeightKnown = false;
}

std::shared_ptr<SVSPScrapText> SVEmbeddedDualDialogue::ReadColumn(SVIStream& stream)
{
    auto scrap = std::make_shared<SVSPScrapText>();
    stream.ReadObject(*scrap);
    // A stored scrap may come without a text; it gets an empty one, as the nesting check and Read
    // both go through the text.
    if (!scrap->GetText())
        scrap->SetText(std::make_shared<SVGalleyText>());
    RefuseNestedDualDialogue(*scrap->GetText());
    return scrap;
}

std::shared_ptr<SVSPScrapText> SVEmbeddedDualDialogue::ReadOldColumn(SVIStream& stream) const
{
    SVGalleyText old;
    stream.ReadObject(old);
    // Checked before the conversion, so that a text to be refused never reaches the converter.
    RefuseNestedDualDialogue(old);
    std::shared_ptr<SVSPScrapText> scrap;
    if (const OldColumnConverter& converter = OldConverterSlot())
        scrap = converter(old, mOwner);
    // Reached with no scrap both when no converter is installed and when the converter returns
    // null; the plain text is then copied as it is.
    if (!scrap) {
        scrap = std::make_shared<SVSPScrapText>();
        scrap->SetText(std::make_shared<SVGalleyText>(old));
    } else if (!scrap->GetText()) {
        scrap->SetText(std::make_shared<SVGalleyText>());
    }
    // Set on whichever scrap results, converted or copied, so that both count as dual dialogue
    // columns.
    scrap->SetOrigin(SVGalleyScrapText::kOriginDualDialogueColumn);
    return scrap;
}

// Writes the current form whatever the stream's version, with no branch for plain-text columns.
// The order has to match Read field by field: base, left and right scrap, width, the two flags,
// the left and right ranges.
void SVEmbeddedDualDialogue::Write(SVOStream& stream) const
{
    SVEmbeddedRef::Write(stream);
    stream.WriteObject(*mLeft);
    stream.WriteObject(*mRight);
    stream.WriteInt(mWidth);
    stream.WriteBool(mLeftContinued);
    stream.WriteBool(mRightContinued);
    WriteColumnRanges(stream, *mLeft);
    WriteColumnRanges(stream, *mRight);
    WriteReserved(stream);
}

bool SVEmbeddedDualDialogue::IsValid() const
{
    return GetKind() == kEmbeddedDualDialogue;
}

SVGenericDimension<int> SVEmbeddedDualDialogue::GetSize(SVGraphics*) const
{
    return SVGenericDimension<int>(mWidth, GetHeight());
}

std::string SVEmbeddedDualDialogue::GetText(const int& form) const
{
    if (form != 2)
        return "dd";
    return "[dd]" + WholeText(GetLeftText()) + " " + WholeText(GetRightText());
}

// ---- columns ----

std::shared_ptr<SVSPScrapText>& SVEmbeddedDualDialogue::Slot(SVEmbeddedDualDialoguePartition partition)
{
    // The cast is sound because this overload runs only on a non-const object; it keeps the choice
    // of column in one place.
    return const_cast<std::shared_ptr<SVSPScrapText>&>(std::as_const(*this).Slot(partition));
}

const std::shared_ptr<SVSPScrapText>& SVEmbeddedDualDialogue::Slot(SVEmbeddedDualDialoguePartition partition) const
{
    switch (partition) {
    case kDualDialogueLeft:
        return mLeft;
    case kDualDialogueRight:
        return mRight;
    }
    // Reached only with a value outside the two enumerators, such as one cast from an int.
    throw std::runtime_error("Unhandled dual dialogue partition.");
}

// The visitor gets writable scraps even from a const object. Changes made through them stay in
// this object until WriteToRecord stores them. The visitor should not replace the column it is
// visiting, since the scrap is passed by reference and may go with the replaced pointer.
void SVEmbeddedDualDialogue::VisitColumns(const ColumnVisitor& visitor, bool rightFirst) const
{
    const SVEmbeddedDualDialoguePartition order[2] = {rightFirst ? kDualDialogueRight : kDualDialogueLeft,
                                                      rightFirst ? kDualDialogueLeft : kDualDialogueRight};
    for (const SVEmbeddedDualDialoguePartition partition : order) {
        SVSPScrapText& scrap = *Slot(partition);
        if (visitor(scrap, scrap.GetText(), partition) == kVisitorStop)
            return;
    }
}

std::shared_ptr<SVSPScrapText> SVEmbeddedDualDialogue::GetColumnScrap(SVEmbeddedDualDialoguePartition partition) const
{
    return Slot(partition);
}

void SVEmbeddedDualDialogue::SetColumnScrap(SVEmbeddedDualDialoguePartition partition,
                                            std::shared_ptr<SVSPScrapText> scrap)
{
    // Looked up first, so an unknown partition throws before anything has changed.
    std::shared_ptr<SVSPScrapText>& slot = Slot(partition);
    if (!scrap)
        scrap = NewEmptyScrap();
    else if (!scrap->GetText())
        scrap->SetText(std::make_shared<SVGalleyText>());
    slot = std::move(scrap);
    // The measured copy and the change count belonged to the replaced column; without this reset
    // they could be taken for the new one's.
    mMeasured[static_cast<std::size_t>(partition)] = MeasuredSlot();
    mReadCounts[static_cast<std::size_t>(partition)] = -1;
}

// The pointer is borrowed from the column's scrap, so it should not be kept across a call that
// replaces the column.
SVGalleyText* SVEmbeddedDualDialogue::GetColumnText(SVEmbeddedDualDialoguePartition partition) const
{
    return Slot(partition)->GetText();
}

bool SVEmbeddedDualDialogue::IsContinued(SVEmbeddedDualDialoguePartition partition) const
{
    switch (partition) {
    case kDualDialogueLeft:
        return mLeftContinued;
    case kDualDialogueRight:
        return mRightContinued;
    }
    throw std::runtime_error("Unhandled dual dialogue partition.");
}

// ---- the older form and the caches ----

void SVEmbeddedDualDialogue::SetOldColumnConverter(OldColumnConverter converter)
{
    // An empty function takes the converter out again, and older columns are then kept as plain
    // copies.
    OldConverterSlot() = std::move(converter);
}

// Clears the caches shared by all objects; the measured copies that a living object holds in
// mMeasured stay with it.
void SVEmbeddedDualDialogue::ClearCaches()
{
    SVDualDialogueMeasureCache::Clear();
    SVDualDialogueCues::Clear();
}
