#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"

#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/render/gal_segment_bounds.h"
#include "galley/styling/gal_paragraph_formats.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/base/GalleyConversions.h"
#include "model/galleytext/base/GalleyFormatConversions.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/dualdialogue/SVDualDialogueCues.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <memory_resource>
#include <mutex>
#include <optional>
#include <vector>

namespace {

// 1/8 inch in whole points, halves rounded up.
int EighthInch()
{
    static const int points = static_cast<int>(std::floor(0.125 * 72.0 + 0.5));
    return points;
}

// The quarter-inch indent of a parenthetical inside a column.
constexpr int kParentheticalIndent = 18;
constexpr int kCentred = 1;
// The bytes a written record starts with room for: the records of most dual dialogues fit.
constexpr int kWrittenRoom = 16 * 1024;

// The left and right indents of the owner's General element; 0 and 0 without one.
void GeneralIndents(const SVSPText* owner, int& left, int& right)
{
    left = 0;
    right = 0;
    if (!owner || !owner->GetScript())
        return;
    const SVElement* general = owner->GetElementList().GetGeneralElement();
    if (!general || !general->GetParagraphSpec())
        return;
    left = general->GetParagraphSpec()->GetLeftIndent();
    right = general->GetParagraphSpec()->GetRightIndent();
}

// A batch of format changes to a column, under the owner's change tracker, that lays the column
// out at its end without drawing it.
class ColumnFormatBatch {
public:
    ColumnFormatBatch(SVGalleyText& column, const SVSPText* owner) : mColumn(column)
    {
        mColumn.BeginUpdate();
        if (owner)
            mColumn.SetChangeTracker(owner->GetChangeTracker());
    }
    ~ColumnFormatBatch() { mColumn.EndUpdate(0); }
    ColumnFormatBatch(const ColumnFormatBatch&) = delete;
    ColumnFormatBatch& operator=(const ColumnFormatBatch&) = delete;

private:
    SVGalleyText& mColumn;
};

// The paragraph style of the owner's Parenthetical element; a null style without one.
SVStyleSheetID ParentheticalStyle(const SVSPText* owner)
{
    if (!owner || !owner->GetScript())
        return SVStyleSheetID();
    const SVElement* parenthetical = owner->GetElementList().GetParentheticalElement();
    if (!parenthetical || !parenthetical->GetParagraphSpec())
        return SVStyleSheetID();
    return parenthetical->GetParagraphSpec()->GetStyleSheetID();
}

// A paragraph format's fields as the engine takes them, for the column's page width.
struct ParFields {
    par_info value;
    par_info mask;
};

ParFields FieldsOf(const SVGalleyText& column, const SVParagraphDesc& desc)
{
    rectangle page{};
    gal_shape_bounds(gal_get_page_area(column.GetGalleyRef()), &page);
    ParFields fields;
    gal_fill_par_info(&fields.value, 0);
    GalleyFormats::ParagraphDescToPar(desc, page.bot_right.h - page.top_left.h, fields.value, fields.mask);
    return fields;
}

// The fields FieldsOf gives for the indents of `fields` with the paragraph centred too: the same
// value and mask with the alignment written and marked, made without filling two formats again.
ParFields Centred(const ParFields& fields)
{
    ParFields centred = fields;
    centred.value.justification = static_cast<std::int16_t>(kCentred);
    std::memset(&centred.mask.justification, 0xFF, sizeof(centred.mask.justification));
    return centred;
}

// The fields written into every paragraph of the column that [start, end] reaches, in one
// engine change without an undo step, a notice or a drawing: each paragraph takes the format
// SetParagraphDesc at it gives it, as a field equal to the paragraph's own leaves it as it is.
// For a text whose changes nothing follows (no linked text, no format steps); no style sheet.
void SetParagraphFields(SVGalleyText& column, const ParFields& fields, int start, int end)
{
    const gal_select_pair pair{start, end};
    gal_set_par_info(column.GetGalleyRef(), &pair, &fields.value, &fields.mask, gal_draw_none);
}

// The height GetTextRect gives the whole laid-out text, found in one walk over its lines where
// the engine can walk them so.
int WholeTextHeight(const SVGalleyText& text, int length)
{
    {
        const std::scoped_lock lock(text.GetMutex());
        rectangle rect{};
        if (gal_range_rect(text.GetGalleyRef(), 0, length, &rect))
            return GalleyRectToRect(rect).height;
    }
    return text.GetTextRect(SVRangeSpec(0, length), false, false).height;
}

bool SameIndents(const SVParagraphDesc& current, const SVParagraphDesc& wanted)
{
    return current.GetFirstIndent() == wanted.GetFirstIndent() && current.GetLeftIndent() == wanted.GetLeftIndent() &&
           current.GetRightIndent() == wanted.GetRightIndent();
}

} // namespace

int SVEmbeddedDualDialogue::ColumnWidthFor(const SVSPText* owner)
{
    int left = 0;
    int right = 0;
    GeneralIndents(owner, left, right);
    // A General element narrower than the gap gives no room; a column is never narrower than 1.
    return std::max(1, (right - left) / 2 - EighthInch() - 1);
}

int SVEmbeddedDualDialogue::GetColumnWidth() const
{
    return ColumnWidthFor(mOwner);
}

int SVEmbeddedDualDialogue::TallerColumnHeight() const
{
    int height = 0;
    for (const SVEmbeddedDualDialoguePartition partition : {kDualDialogueLeft, kDualDialogueRight}) {
        // An empty column takes no room.
        const SVGalleyText* column = GetColumnText(partition);
        if (!column || column->GetTextSize() == 0)
            continue;
        // A column as read from the record: the height kept for those bytes is the one a
        // measure would find, and no copy is laid out for it.
        const auto index = static_cast<std::size_t>(partition);
        if (mRecordKey != 0 && gal_get_change_count(column->GetGalleyRef()) == mReadCounts[index]) {
            if (const int kept = SVDualDialogueMeasureCache::FindHeight(MeasureKey(mOwner, mRecordKey, partition)); kept >= 0) {
                height = std::max(height, kept);
                continue;
            }
        }
        if (const std::shared_ptr<const Measured> measured = Measure(partition))
            height = std::max(height, measured->height);
    }
    return height;
}

int SVEmbeddedDualDialogue::GetHeight() const
{
    if (!mHeightKnown) {
        mHeight = TallerColumnHeight();
        mHeightKnown = true;
    }
    return mHeight;
}

int SVEmbeddedDualDialogue::WidthFor(const SVSPText* owner)
{
    int left = 0;
    int right = 0;
    GeneralIndents(owner, left, right);
    return std::max(1, right - left - 2);
}

void SVEmbeddedDualDialogue::CalcDualDialogueSize()
{
    mWidth = WidthFor(mOwner);
    mHeight = TallerColumnHeight();
    mHeightKnown = true;
}

std::shared_ptr<const SVMemObject> SVEmbeddedDualDialogue::WriteSized(ColumnsAfterWrite columns)
{
    mWidth = WidthFor(mOwner);
    // Room for the record of a few speeches at once, so that it is not grown piecemeal.
    auto written = std::make_shared<SVMemObject>();
    written->Reserve(kWrittenRoom);
    {
        SVOStream stream(*written);
        stream.WriteObject(*this);
    }
    // The columns are what these bytes hold: the heights kept for them serve, and the columns
    // laid out now are kept for the next object of the same bytes.
    // The bytes themselves serve the measure cache, which keys the record made from them by
    // them, and the cues the CONT'D passes read of the object for that record.
    NoteSource(SVDualDialogueMeasureCache::WrittenKey(written, gal_embed_record_version));
    SVDualDialogueCues::Keep(*this, written, mRecordKey);
    int height = 0;
    for (const SVEmbeddedDualDialoguePartition partition : {kDualDialogueLeft, kDualDialogueRight}) {
        const SVGalleyText* column = GetColumnText(partition);
        if (!column || column->GetTextSize() == 0)
            continue;
        const SVDualDialogueMeasureCache::Key key = MeasureKey(mOwner, mRecordKey, partition);
        int kept = SVDualDialogueMeasureCache::FindHeight(key);
        if (kept < 0 && columns == ColumnsAfterWrite::kSpare) {
            // The bytes are written: the column itself is laid out as a copy of it would be.
            kept = LayOutAsColumn(*GetColumnText(partition), key.columnWidth, mOwner, ColumnsAfterWrite::kSpare);
            SVDualDialogueMeasureCache::StoreHeight(key, kept);
        }
        if (kept < 0) {
            height = TallerColumnHeight();
            break;
        }
        height = std::max(height, kept);
    }
    mHeight = height;
    mHeightKnown = true;
    const SVDualDialogueMeasureCache::Key objectKey = ObjectKey(mOwner, mRecordKey);
    SVDualDialogueMeasureCache::StoreHeight(objectKey, height);
    if (mOwner && objectKey.record != 0)
        mOwner->KeepReadObjectBounds({objectKey.record, objectKey.columnWidth, objectKey.parentheticalStyle, height});
    return written;
}

bool SVEmbeddedDualDialogue::HasKeptBounds(SVSPText& owner, int offset)
{
    const memory_ref record = owner.GetEmbedRecordAt(offset);
    if (!record)
        return false;
    const auto* held = static_cast<const gal_embed_rec*>(gal_lock_memory(record));
    const std::uint64_t recordKey = SVDualDialogueMeasureCache::RecordKey(*held);
    const std::int64_t width = held->width;
    const std::int64_t height = held->height;
    gal_unlock_memory(record);
    const SVDualDialogueMeasureCache::Key key = ObjectKey(&owner, recordKey);
    const int kept = key.record != 0 ? owner.FindReadObjectHeight(key.record, key.columnWidth, key.parentheticalStyle) : -1;
    return kept >= 0 && height == kept && width == WidthFor(&owner);
}

void SVEmbeddedDualDialogue::ApplyColumnFormat(SVGalleyText& column, const SVSPText* owner)
{
    const ColumnFormatBatch batch(column, owner);

    const SVGenericRect<int> page = column.GetPageRect();
    const int right = page.x + page.width;
    const SVStyleSheetID parenthetical = ParentheticalStyle(owner);
    column.VisitParagraphRanges(0, SVGenericRange<int>(0, column.GetTextSize()), [&](const SVGenericRange<int>& range) {
        const SVRangeSpec at(range.start, range.start);
        // The paragraph's format read there carries the style sheets there too.
        const SVParagraphDesc current = column.GetParagraphDesc(at);
        const bool isParenthetical = !parenthetical.IsNull() && current.GetStyleSheetID().GetParagraphStyleID() ==
                                                                    parenthetical.GetParagraphStyleID();
        SVParagraphDesc wanted = isParenthetical
                                     ? SVParagraphDesc::OnlyIndents(0, kParentheticalIndent, right - kParentheticalIndent)
                                     : SVParagraphDesc::OnlyIndents(0, 0, right);
        // The cue is centred, in the same change as its indents: a change writes only the fields
        // that differ from the paragraph's format, so the format comes out as after two changes.
        const bool centre = range.start == 0 && current.GetAlignment() != kCentred;
        if (centre)
            wanted.SetAlignment(kCentred);
        if (centre || !SameIndents(current, wanted))
            column.SetParagraphDescFrom(wanted, current, at);
        return kVisitorContinue;
    });
}

void SVEmbeddedDualDialogue::ApplyMeasuredColumnFormat(SVGalleyText& column, const SVSPText* owner,
                                                       ColumnsAfterWrite use)
{
    const std::scoped_lock lock(column.GetMutex());
    const ColumnFormatBatch batch(column, owner);

    const SVGenericRect<int> page = column.GetPageRect();
    const int right = page.x + page.width;
    const int size = column.GetTextSize();
    const SVStyleSheetID parenthetical = ParentheticalStyle(owner);
    const auto isParenthetical = [&](int offset) {
        return !parenthetical.IsNull() && column.GetParagraphStyleIDAt(offset) == parenthetical.GetParagraphStyleID();
    };
    const ParFields across = FieldsOf(column, SVParagraphDesc::OnlyIndents(0, 0, right));
    // The parentheticals' fields, made when the first parenthetical after the cue is met.
    std::optional<ParFields> indentedFields;
    const auto indented = [&]() -> const ParFields& {
        if (!indentedFields)
            indentedFields = FieldsOf(column, SVParagraphDesc::OnlyIndents(0, kParentheticalIndent,
                                                                           right - kParentheticalIndent));
        return *indentedFields;
    };
    // The cue's indents are those of a parenthetical or of the paragraphs across the column.
    const ParFields cue = Centred(isParenthetical(0) ? indented() : across);
    // The paragraphs ApplyColumnFormat visits: where the cue ends and which later ones are
    // parentheticals; and from where on the paragraphs take the cue's, the parentheticals' or
    // the other paragraphs' fields.
    int cueEnd = size;
    // The lists of a column of a few paragraphs fit in room on the stack.
    alignas(std::max_align_t) std::byte room[1024];
    std::pmr::monotonic_buffer_resource scratch(room, sizeof(room));
    std::pmr::vector<int> parentheticals(&scratch);
    std::pmr::vector<gal_par_change_from> changes({{0, &cue.value, &cue.mask}}, &scratch);
    bool emptyLast = false;
    const auto visit = [&](const SVGenericRange<int>& range) {
        if (range.start == 0) {
            cueEnd = range.end;
            return kVisitorContinue;
        }
        const bool parenthetical = isParenthetical(range.start);
        if (parenthetical)
            parentheticals.push_back(range.start);
        const ParFields& fields = parenthetical ? indented() : across;
        emptyLast = range.start >= size;
        if (!emptyLast && changes.back().value != &fields.value)
            changes.push_back({range.start, &fields.value, &fields.mask});
        return kVisitorContinue;
    };
    // The paragraphs as VisitParagraphRanges meets them, their starts found in one pass.
    std::vector<std::int64_t> starts;
    starts.reserve(16);
    if (gal_paragraph_starts(column.GetGalleyRef(), starts)) {
        for (std::size_t i = 0; i < starts.size(); ++i) {
            const std::int64_t end = i + 1 < starts.size() ? starts[i + 1] : size;
            visit(SVGenericRange<int>(static_cast<int>(starts[i]), static_cast<int>(end)));
        }
    } else {
        column.VisitParagraphRanges(0, SVGenericRange<int>(0, size), visit);
    }
    // Every paragraph takes its fields in one change over the whole text. The cue takes its
    // indents and its centring, the paragraphs after it their indents across the column, each
    // later parenthetical its own: the format each would have after a change that writes the
    // cue's fields into the cue, one that writes the indents across the column into the later
    // paragraphs, then one for each parenthetical (ApplyColumnFormat's formats), as the last two
    // write the same fields. A text whose paragraph runs do not start with its paragraphs
    // takes those changes one after another, as does a text that ends with an empty paragraph.
    // A spare text's records take the fields where they lie, as nothing reads its records again.
    const auto count = static_cast<std::int64_t>(changes.size());
    if (!emptyLast && use == ColumnsAfterWrite::kSpare &&
        gal_set_par_infos_in_place(column.GetGalleyRef(), changes.data(), count) >= 0)
        return;
    if (!emptyLast && gal_set_par_infos(column.GetGalleyRef(), changes.data(), count, gal_draw_none) >= 0)
        return;
    SetParagraphFields(column, cue, 0, 0);
    if (cueEnd < size)
        SetParagraphFields(column, across, cueEnd, size);
    for (const int start : parentheticals)
        SetParagraphFields(column, indented(), start, start);
}

SVDualDialogueMeasureCache::Key SVEmbeddedDualDialogue::MeasureKey(const SVSPText* owner, std::uint64_t recordKey,
                                                                    SVEmbeddedDualDialoguePartition partition)
{
    SVDualDialogueMeasureCache::Key key;
    key.record = recordKey;
    key.partition = partition;
    key.columnWidth = ColumnWidthFor(owner);
    key.parentheticalStyle = ParentheticalStyle(owner).GetParagraphStyleID();
    return key;
}

SVDualDialogueMeasureCache::Key SVEmbeddedDualDialogue::ObjectKey(const SVSPText* owner, std::uint64_t recordKey)
{
    SVDualDialogueMeasureCache::Key key = MeasureKey(owner, recordKey, kDualDialogueLeft);
    key.partition = SVDualDialogueMeasureCache::kWholeObject;
    return key;
}

std::shared_ptr<const SVEmbeddedDualDialogue::Measured> SVEmbeddedDualDialogue::MakeMeasured(const SVGalleyText& column,
                                                                                             int columnWidth,
                                                                                             const SVSPText* owner)
{
    auto measured = std::make_shared<Measured>();
    measured->text = std::make_shared<SVGalleyText>(column);
    measured->height = LayOutAsColumn(*measured->text, columnWidth, owner);
    measured->length = measured->text->GetTextSize();
    return measured;
}

int SVEmbeddedDualDialogue::LayOutAsColumn(SVGalleyText& text, int columnWidth, const SVSPText* owner,
                                           ColumnsAfterWrite use)
{
    // The text is never shown: it is laid out once, in the column's formats, when measured.
    text.SetPageRectLeavingLayout(SVGenericRect<int>(0, 0, columnWidth, 0));
    ApplyMeasuredColumnFormat(text, owner, use);
    const int length = text.GetTextSize();
    return length > 0 ? std::max(0, WholeTextHeight(text, length)) : 0;
}

std::shared_ptr<const SVEmbeddedDualDialogue::Measured>
SVEmbeddedDualDialogue::Measure(SVEmbeddedDualDialoguePartition partition) const
{
    const SVGalleyText* column = GetColumnText(partition);
    if (!column)
        return nullptr;
    const auto index = static_cast<std::size_t>(partition);
    const SVDualDialogueMeasureCache::Key key = MeasureKey(mOwner, mRecordKey, partition);
    const std::int64_t count = gal_get_change_count(column->GetGalleyRef());
    MeasuredSlot& slot = mMeasured[index];
    if (slot.measured && slot.changeCount == count && slot.key == key)
        return slot.measured;
    // The columns as read from the record: the copies kept for those bytes serve.
    const bool asRead = key.record != 0 && count == mReadCounts[index];
    std::shared_ptr<const Measured> measured = asRead ? SVDualDialogueMeasureCache::Find(key) : nullptr;
    if (!measured) {
        measured = MakeMeasured(*column, key.columnWidth, mOwner);
        if (asRead)
            SVDualDialogueMeasureCache::Store(key, measured);
    }
    slot = MeasuredSlot{measured, key, count};
    return measured;
}

int SVEmbeddedDualDialogue::GetRangeOffset(SVEmbeddedDualDialoguePartition partition) const
{
    switch (partition) {
    case kDualDialogueLeft:
        return 0;
    case kDualDialogueRight: {
        const SVGalleyText* left = GetLeftText();
        return left ? left->GetTextSize() : 0;
    }
    }
    throw std::runtime_error("Unhandled dual dialogue partition.");
}

namespace {

// The hit test over two measured columns (either may be missing).
void VisitMeasuredColumns(const std::shared_ptr<const SVDualDialogueMeasureCache::Measured> (&columns)[2],
                          int columnWidth, const SVGenericPoint<int>& point,
                          const SVEmbeddedDualDialogue::PositionVisitor& visitor)
{
    int height = 0;
    for (const auto& measured : columns) {
        if (measured)
            height = std::max(height, measured->height);
    }
    SVGenericPoint<int> at(point.x - 1, point.y);
    int running = 0;
    int origin = 0;
    for (const SVEmbeddedDualDialoguePartition partition : {kDualDialogueLeft, kDualDialogueRight}) {
        // The expanded text has a paragraph mark between the two columns.
        if (partition == kDualDialogueRight)
            ++running;
        const auto& measured = columns[partition];
        const bool inside = measured && at.x >= -SVEmbeddedDualDialogue::kHalfGap &&
                            at.x < columnWidth + SVEmbeddedDualDialogue::kHalfGap && at.y >= 0 && at.y < height;
        if (inside) {
            const int offset = std::clamp(measured->text->GetOffsetAtViewPoint(at), 0, measured->length);
            if (visitor(at, origin, *measured->text, offset, running + offset, partition) == kVisitorStop)
                return;
        }
        running += measured ? measured->length : 0;
        at.x -= columnWidth + SVEmbeddedDualDialogue::kColumnGap;
        origin += columnWidth + SVEmbeddedDualDialogue::kColumnGap;
    }
}

} // namespace

void SVEmbeddedDualDialogue::VisitPositionAtPoint(const SVGenericPoint<int>& point, const PositionVisitor& visitor) const
{
    if (!visitor)
        return;
    const std::shared_ptr<const Measured> columns[2] = {Measure(kDualDialogueLeft), Measure(kDualDialogueRight)};
    VisitMeasuredColumns(columns, GetColumnWidth(), point, visitor);
}

int SVEmbeddedDualDialogue::GetPositionAtPoint(const SVGenericPoint<int>& point) const
{
    int position = 0;
    VisitPositionAtPoint(point, [&position](const SVGenericPoint<int>&, int, SVGalleyText&, int, int objectOffset,
                                            SVEmbeddedDualDialoguePartition) {
        position = objectOffset;
        return kVisitorStop;
    });
    return position;
}

int SVEmbeddedDualDialogue::GetPositionAtPoint(SVSPText& owner, memory_ref record, const SVGenericPoint<int>& point)
{
    if (!record)
        return 0;
    // The kept copies of this record's bytes, when both columns have them.
    const std::uint64_t recordKey = SVDualDialogueMeasureCache::RecordKey(record);
    const std::shared_ptr<const Measured> columns[2] = {
        SVDualDialogueMeasureCache::Find(MeasureKey(&owner, recordKey, kDualDialogueLeft)),
        SVDualDialogueMeasureCache::Find(MeasureKey(&owner, recordKey, kDualDialogueRight))};
    if (columns[0] && columns[1]) {
        int position = 0;
        VisitMeasuredColumns(columns, ColumnWidthFor(&owner), point,
                             [&position](const SVGenericPoint<int>&, int, SVGalleyText&, int, int objectOffset,
                                         SVEmbeddedDualDialoguePartition) {
                                 position = objectOffset;
                                 return kVisitorStop;
                             });
        return position;
    }
    return SVEmbeddedDualDialogue(&owner, record).GetPositionAtPoint(point);
}

SVGenericRect<int> SVEmbeddedDualDialogue::GetColumnRangeRect(SVGalleyText& column, const SVGenericRange<int>& range,
                                                              SVEmbeddedDualDialoguePartition partition) const
{
    const int width = GetColumnWidth();
    const std::shared_ptr<const Measured> measured = MakeMeasured(column, width, mOwner);
    SVGenericRect<int> rect = measured->text->GetTextRect(SVRangeSpec(range.start, range.end), false, false);
    switch (partition) {
    case kDualDialogueLeft:
        break;
    case kDualDialogueRight:
        rect.x += kColumnGap + width;
        break;
    default:
        throw std::runtime_error("Unhandled dual dialogue partition.");
    }
    return rect;
}
