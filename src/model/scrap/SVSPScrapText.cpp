/*
 * Moves a script scrap to and from a stream, as the text scrap's own data followed by a block of
 * tagged sections, and holds the script data between copy and paste. Read fills a temporary second
 * scrap through the read functors, moves its fields over and then ties the runs and deletions to
 * the text. Both ways of writing go through VisitWriteSections, so they give the same sections in
 * the same order. Questions about elements are answered by looking up a paragraph's style in the
 * scrap's own element list.
 */
#include "model/scrap/SVSPScrapText.h"

#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVNameObject.h"
#include "core/streams/objects/SVNamedValue.h"
#include "core/streams/SVOStream.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/revisions/SVDeletionMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scrap/SVSPScrapParagraphDataMgr.h"
#include "model/xml/collections/SVXMLUserDataCollectionScrapItem.h"

#include <limits>
#include <mutex>

namespace {

// Streams up to this version hold no script notes.
constexpr std::int32_t kOldScriptStreamVersion = 11;
// The fewest bytes of one list link (offset, string length) and of one alternate (id, block length).
constexpr int kListLinkMinBytes = 8;
constexpr int kAlternateMinBytes = 8;
// The bytes of one ignored range (start, end).
constexpr int kIgnoredRangeBytes = 8;

// A function-local static is built on first use, so a maker can be installed during start-up
// whatever the order of initialization. Nothing here locks it, so install it before other threads
// read scraps.
SVSPScrapText::NoteItemMaker& InstalledNoteItemMaker()
{
    static SVSPScrapText::NoteItemMaker maker;
    return maker;
}

// A stored count that the bytes left cannot hold is damage.
int ReadCount(SVIStream& stream, int minBytes)
{
    if (!stream.CanRead())
        sv::ThrowCorruptedFile();
    int count = -1;
    stream.ReadInt(count);
    // Dividing the bytes left avoids the overflow that multiplying a huge count could cause. With
    // 20 bytes left and items of at least 8 bytes, 20 / 8 gives 2, so a count of 3 raises before
    // the caller reserves memory.
    if (count < 0 || count > stream.GetBytesLeft() / minBytes)
        sv::ThrowCorruptedFile();
    return count;
}

} // namespace

// The runs and deletions exist from the start because the other methods dereference both pointers
// without a null check.
SVSPScrapText::SVSPScrapText()
    : mRuns(std::make_shared<SVSPScrapParagraphDataMgr>()), mDeletions(std::make_unique<SVDeletionMgr>())
{
    SetScrapNumber(SVFourCharCode(kScriptScrap));
}

SVSPScrapText::~SVSPScrapText() = default;

void SVSPScrapText::SetNoteItemMaker(NoteItemMaker maker)
{
    InstalledNoteItemMaker() = std::move(maker);
}

void SVSPScrapText::Read(SVIStream& stream)
{
    // The text comes first in the stream, and its size is needed below to judge the ranges and
    // deletion points.
    SVGalleyScrapText::Read(stream);
    // The script part is read into fresh fields and taken only when the whole block was read.
    SVSPScrapText part;
    part.SetStreamVersion(stream.GetVersion());
    // The qualified call reads the structured block alone. A plain part.Read would start again
    // with the text and build yet another scrap. A throw here leaves this scrap's script fields as
    // they were.
    part.SVStructuredStream::Read(stream);
    // Paste hooks and the stored runs and user data are not in the stream, so they are not taken
    // from the part and keep their values.
    mElements = std::move(part.mElements);
    mNotes = std::move(part.mNotes);
    mSpeakingCharacter = std::move(part.mSpeakingCharacter);
    mRuns = std::move(part.mRuns);
    mAlternates = std::move(part.mAlternates);
    mListLinks = std::move(part.mListLinks);
    mTrailingStyle = part.mTrailingStyle;
    mDeletions = std::move(part.mDeletions);
    mIgnoredRanges = std::move(part.mIgnoredRanges);
    if (GetText()) {
        // Ranges and deletion points the text cannot hold are damage of their own section only.
        const int size = GetText()->GetTextSize();
        // A range is dropped whole, not shortened: in a text of size 10, a range from 8 to 10
        // stays and one from 8 to 11 goes.
        std::erase_if(mIgnoredRanges, [size](const SVGenericRange<int>& range) { return range.end > size; });
        // A deletion point may stand at the very end of the text, so removal begins one past the
        // size: with size 10, a point at 10 stays and one at 11 goes.
        mDeletions->RemoveDeletionsInClosedRange(SVGenericRange<int>(size + 1, std::numeric_limits<int>::max()));
        // The managers came from the temporary part, so they must be attached to this scrap's
        // text. For the runs the tie goes both ways: the manager learns its text and the text its
        // manager.
        mRuns->SetText(GetText());
        GetText()->SetParagraphDataMgr(mRuns);
        mDeletions->SetText(GetText());
    }
}

void SVSPScrapText::Write(SVOStream& stream) const
{
    SVGalleyScrapText::Write(stream);
    SVStructuredStream::Write(stream);
}

std::list<SVStructuredStream::ReadFunctor> SVSPScrapText::GetReadFunctors()
{
    return {
        {kDeletionsSection, [this](SVIStream& stream) { stream.ReadObject(*mDeletions); }},
        {kTrailingStyleSection, [this](SVIStream& stream) { stream.ReadObject(mTrailingStyle); }},
        {kListLinksSection, [this](SVIStream& stream) { ReadListLinks(stream); }},
        {kAlternatesSection, [this](SVIStream& stream) { ReadAlternates(stream); }},
        {kRunsSection, [this](SVIStream& stream) { stream.ReadObject(*mRuns); }},
        {kNotesSection, [this](SVIStream& stream) { ReadNotes(stream); }},
        {kSpeakerSection, [this](SVIStream& stream) { stream.ReadString(mSpeakingCharacter); }},
        {kElementsSection, [this](SVIStream& stream) { stream.ReadObject(mElements); }},
        {kIgnoredRangesSection, [this](SVIStream& stream) { ReadIgnoredRanges(stream); }},
    };
}

// The one place that fixes which sections are written and in what order. A new section needs an
// entry here and one in GetReadFunctors under the same tag. The writers capture only the scrap, so
// they may be kept after this returns, as long as the scrap lives.
template <class Visit>
void SVSPScrapText::VisitWriteSections(const Visit& visit) const
{
    visit(kDeletionsSection, [this](SVOStream& stream) { stream.WriteObject(*mDeletions); });
    visit(kTrailingStyleSection, [this](SVOStream& stream) { stream.WriteObject(mTrailingStyle); });
    visit(kListLinksSection, [this](SVOStream& stream) { WriteListLinks(stream); });
    visit(kAlternatesSection, [this](SVOStream& stream) { WriteAlternates(stream); });
    visit(kRunsSection, [this](SVOStream& stream) { stream.WriteObject(*mRuns); });
    visit(kNotesSection, [this](SVOStream& stream) { WriteNotes(stream); });
    visit(kSpeakerSection, [this](SVOStream& stream) { stream.WriteString(mSpeakingCharacter); });
    visit(kElementsSection, [this](SVOStream& stream) { stream.WriteObject(mElements); });
    // Scraps without ignored ranges keep the bytes they always had.
    if (!mIgnoredRanges.empty())
        visit(kIgnoredRangesSection, [this](SVOStream& stream) { WriteIgnoredRanges(stream); });
}

std::list<SVStructuredStream::WriteFunctor> SVSPScrapText::GetWriteFunctors() const
{
    std::list<WriteFunctor> writers;
    VisitWriteSections([&](std::int32_t tag, const auto& write) { writers.emplace_back(tag, write); });
    return writers;
}

void SVSPScrapText::WriteSections(SVOStream& stream) const
{
    VisitWriteSections([&](std::int32_t tag, const auto& write) {
        // The mark BeginSection returns belongs to this section and must go to its own EndSection,
        // after the content is written.
        const SectionStart section = BeginSection(stream, tag);
        write(stream);
        EndSection(stream, section);
    });
}

void SVSPScrapText::ReadIgnoredRanges(SVIStream& stream)
{
    const int count = ReadCount(stream, kIgnoredRangeBytes);
    std::vector<SVGenericRange<int>> ranges;
    ranges.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        std::int32_t start = 0;
        std::int32_t end = 0;
        stream.ReadInt(start);
        stream.ReadInt(end);
        // Both numbers are read before the test, so a skipped pair such as 5, 5 or -1, 4 leaves
        // the stream at the next pair. The upper limit is checked in Read, where the text is
        // known.
        if (start >= 0 && end > start)
            ranges.emplace_back(start, end, false);
    }
    mIgnoredRanges = std::move(ranges);
}

void SVSPScrapText::WriteIgnoredRanges(SVOStream& stream) const
{
    stream.WriteInt(static_cast<std::int32_t>(mIgnoredRanges.size()));
    for (const SVGenericRange<int>& range : mIgnoredRanges) {
        stream.WriteInt(range.start);
        stream.WriteInt(range.end);
    }
}

void SVSPScrapText::ReadListLinks(SVIStream& stream)
{
    const int count = ReadCount(stream, kListLinkMinBytes);
    std::vector<ListLink> links;
    links.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // The count was checked only against the smallest size of a link. Longer strings can use
        // up the bytes early, so each link tests the stream again.
        if (!stream.CanRead())
            sv::ThrowCorruptedFile();
        std::int32_t offset = 0;
        std::string text;
        stream.ReadInt(offset);
        stream.ReadString(text);
        SVUUID id;
        // A link whose item id does not parse links to no item of this run.
        if (!SVUUID::FromString(text, id))
            id = SVUUID::Generate();
        links.emplace_back(offset, id);
    }
    // Links are added only after all of them were read, so damage halfway adds none.
    mListLinks.insert(mListLinks.end(), links.begin(), links.end());
}

void SVSPScrapText::ReadAlternates(SVIStream& stream)
{
    const int count = ReadCount(stream, kAlternateMinBytes);
    for (int i = 0; i < count; ++i) {
        if (!stream.CanRead())
            sv::ThrowCorruptedFile();
        std::int32_t id = -1;
        stream.ReadInt(id);
        // Alternate ids are never negative; -1 is the store's end mark.
        if (id < 0)
            sv::ThrowCorruptedFile();
        auto text = std::make_shared<SVGalleyText>();
        stream.ReadObject(*text);
        // With a repeated id the first text stays, as in AddAlternate. The later one is still read
        // in full, which moves the stream past it.
        mAlternates.emplace(id, std::move(text));
    }
}

void SVSPScrapText::ReadNotes(SVIStream& stream)
{
    // Version 11 is the last one without notes: it returns here with the list unchanged, and
    // version 12 goes on to read.
    if (stream.GetVersion() <= kOldScriptStreamVersion)
        return;
    // The notes are one block: its count, then each note as a block of its own.
    struct NoteList : SVStreamObject {
        std::vector<NoteItem>* notes = nullptr;
        void Write(SVOStream&) const override {}
        void Read(SVIStream& in) override
        {
            int count = 0;
            ReadNamedValue(in, SVNamedValue(count, "VectorSize"));
            if (count < 0 || count > in.GetBytesLeft() / SVStreamValue<SVNullStreamObject>::kMinBytes)
                sv::ThrowCorruptedFile();
            const NoteItemMaker& maker = InstalledNoteItemMaker();
            // Notes are collected here and handed over after the loop, so a throw leaves the
            // target list as it was.
            std::vector<NoteItem> read;
            read.reserve(static_cast<std::size_t>(count));
            for (int number = 1; number <= count; ++number) {
                if (!in.CanRead())
                    sv::ThrowCorruptedFile();
                // Without a maker, or when it returns null, the note is read into a null object
                // instead. That moves the stream past it and checks it, but the resulting list is
                // shorter than the count.
                NoteItem item = maker ? maker() : nullptr;
                if (item) {
                    ReadNamedValue(in, SVNamedValue(*item, sv::ItemName("Object_", number)));
                    read.push_back(std::move(item));
                } else {
                    SVNullStreamObject skipped;
                    ReadNamedValue(in, SVNamedValue(skipped, sv::ItemName("Object_", number)));
                }
            }
            *notes = std::move(read);
        }
    } list;
    list.notes = &mNotes;
    stream.ReadObject(list);
}

void SVSPScrapText::WriteListLinks(SVOStream& stream) const
{
    stream.WriteInt(static_cast<int>(mListLinks.size()));
    for (const auto& [offset, id] : mListLinks) {
        stream.WriteInt(offset);
        stream.WriteString(id.ToString());
    }
}

void SVSPScrapText::WriteAlternates(SVOStream& stream) const
{
    stream.WriteInt(static_cast<int>(mAlternates.size()));
    // The map is unordered, so the alternates come out in no fixed order and equal scraps may give
    // different bytes. Each text is written with its id, and its mutex is held only while that
    // text is written.
    for (const auto& [id, text] : mAlternates) {
        stream.WriteInt(id);
        std::scoped_lock lock(text->GetMutex());
        stream.WriteObject(*text);
    }
}

void SVSPScrapText::WriteNotes(SVOStream& stream) const
{
    // Items are dereferenced without a test, which relies on AddScriptNote, InsertScriptNote and
    // ReadNotes keeping null items out. The numbers in the names begin at 1 and must match those
    // ReadNotes asks for.
    struct NoteList : SVStreamObject {
        const std::vector<NoteItem>* notes = nullptr;
        void Read(SVIStream&) override {}
        void Write(SVOStream& out) const override
        {
            int count = static_cast<int>(notes->size());
            WriteNamedValue(out, SVNamedValue(count, "VectorSize"));
            int number = 0;
            for (const NoteItem& item : *notes)
                WriteNamedValue(out, SVNamedValue(*item, sv::ItemName("Object_", ++number)));
        }
    } list;
    list.notes = &mNotes;
    stream.WriteObject(list);
}

const SVElement* SVSPScrapText::GetTrailingElement() const
{
    return mElements.FindElement(mTrailingStyle);
}

void SVSPScrapText::SetTrailingStyle(const SVStyleSheetID& style)
{
    // A style with style id 12 and paragraph style id 0 is stored as a new one built with 12 for
    // both of its first arguments.
    if (style.GetParagraphStyleID() != 0)
        mTrailingStyle = style;
    else
        mTrailingStyle = SVStyleSheetID(style.GetStyleID(), style.GetStyleID(), true);
}

void SVSPScrapText::SetTrailingStyleFromElement(const SVElement& element)
{
    // An element without a paragraph spec leaves the trailing style unchanged.
    if (const SVParagraphSpec* spec = element.GetParagraphSpec())
        mTrailingStyle = spec->GetStyleSheetID();
}

void SVSPScrapText::AddScriptNote(NoteItem item)
{
    if (item)
        mNotes.push_back(std::move(item));
}

void SVSPScrapText::InsertScriptNote(std::size_t index, NoteItem item)
{
    if (!item)
        return;
    // An index past the end appends: with three notes, index 1 puts the item before the second
    // note, while 3 or 7 puts it last.
    const auto at = index < mNotes.size() ? mNotes.begin() + static_cast<std::ptrdiff_t>(index) : mNotes.end();
    mNotes.insert(at, std::move(item));
}

void SVSPScrapText::AddAlternate(std::int32_t id, const SVGalleyText* text)
{
    // Tested before the copy is made, so a repeated id costs neither a lock nor a copy.
    if (mAlternates.contains(id))
        return;
    std::shared_ptr<SVGalleyText> copy;
    if (text) {
        // The source text is locked only while it is copied; the lock ends before the copy enters
        // the map.
        std::scoped_lock lock(text->GetMutex());
        copy = std::shared_ptr<SVGalleyText>(text->CreateTextFromRange(sv::textinterface::range::DOCUMENT, false));
    } else {
        copy = std::make_shared<SVGalleyText>();
    }
    mAlternates.emplace(id, std::move(copy));
}

void SVSPScrapText::SetPasteHook(std::int32_t paragraphStyleID, PasteHook hook)
{
    // An empty hook erases the entry, so the map holds only callable hooks and RunPasteHook can
    // call what it finds without testing it.
    if (hook)
        mPasteHooks[paragraphStyleID] = std::move(hook);
    else
        mPasteHooks.erase(paragraphStyleID);
}

bool SVSPScrapText::RunPasteHook(std::int32_t paragraphStyleID, SVGalleyText* target,
                                 const SVGenericRange<int>& range) const
{
    const auto found = mPasteHooks.find(paragraphStyleID);
    if (found == mPasteHooks.end())
        return false;
    found->second(target, range);
    return true;
}

void SVSPScrapText::AddDeletion(int offset, std::int32_t revisionID)
{
    // The manager takes the revision id first and the offset second, the reverse of this method.
    // Both are integers, so the compiler would not catch a swap.
    mDeletions->AddDeletion(revisionID, offset);
}

void SVSPScrapText::RemoveDeletions(std::int32_t revisionID, const SVGenericRange<int>& range)
{
    mDeletions->RemoveDeletionsInRange(revisionID, range);
}

void SVSPScrapText::SetDeletionText(const SVGalleyText* text)
{
    mDeletions->SetText(text ? text : GetText());
}

void SVSPScrapText::SetRunsToApply(std::vector<SVSPParagraphRun> runs)
{
    // A null pointer means that no runs were set, while an empty vector passed in still gives a
    // non-null pointer. SetUserDataToApply works the same way.
    mRunsToApply = std::make_unique<std::vector<SVSPParagraphRun>>(std::move(runs));
}

void SVSPScrapText::SetUserDataToApply(std::vector<SVXMLUserDataCollectionScrapItem> items)
{
    mUserDataToApply = std::make_unique<std::vector<SVXMLUserDataCollectionScrapItem>>(std::move(items));
}

const SVElement* SVSPScrapText::ElementOfParagraphAt(int offset) const
{
    SVGalleyText* text = GetText();
    if (!text)
        return nullptr;
    // The mutex is held while the paragraph's style is read; that style is then the key into the
    // scrap's own elements, not those of a target script.
    std::scoped_lock lock(text->GetMutex());
    const SVStyleSheetID style = text->GetStyleSheetID(SVRangeSpec(offset));
    return mElements.FindElement(style);
}

bool SVSPScrapText::IsElementAt(const SVPositionSpec& position, SVElement::ClassType type) const
{
    SVGalleyText* text = GetText();
    if (!text)
        return false;
    const SVElement* element = ElementOfParagraphAt(text->GetPosition(position));
    // A paragraph whose style matches no element answers false for every type.
    return element && element->GetClassType() == type;
}

bool SVSPScrapText::FirstParagraphIs(SVElement::ClassType type) const
{
    return GetText() && IsElementAt(SVPositionSpec(0), type);
}

bool SVSPScrapText::LastParagraphIs(SVElement::ClassType type) const
{
    SVGalleyText* text = GetText();
    // The position just after the last character stands for the last paragraph: in a text of 20
    // characters it is 20. In an empty text it is 0, the same position FirstParagraphIs asks
    // about.
    return text && IsElementAt(SVPositionSpec(text->GetTextSize()), type);
}
