/*
 * Holds the data of one paragraph besides its text, copies and moves it between runs, and converts
 * it to and from the stream form. Copying goes through Assign and moving through MoveAssign; both
 * start with CopyFrom and then treat strings, alternate ids, links and observers in their own way.
 * Changes to the link map end in RefreshLinkObserver, so the observer belongs to the map's current
 * first link. Read fills a scratch run, puts the current alternate and the summary right once all
 * sections are in, and takes the result over with TakeStreamFields. A new stored field therefore
 * needs a tag, a writer, a reader and a line in TakeStreamFields.
 */
#include "model/runs/SVSPParagraphRun.h"

#include "core/streams/SVByteOrder.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVNamedValue.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVStreamObjectVector.h"
#include "core/services/documents/SVUserDataCollection.h"
#include "core/strings/SVCase.h"
#include "core/strings/SVTextUtilities.h"
#include "core/text/colors/SVColorMenuMgr.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/runs/SVSPParagraphDataOwner.h"

#include <algorithm>
#include <climits>
#include <typeinfo>
#include <utility>

namespace {

// Section tags of the stream form, in writing order.
enum RunSection : std::int32_t {
    kSectionRange = 0,
    kSectionNumber = 1,
    kSectionLabel = 2,
    kSectionBookmark = 3,
    kSectionLegacyValue = 4,
    kSectionSummaryText = 5,
    kSectionTitleText = 6,
    kSectionColor = 7,
    kSectionCastList = 8,
    kSectionCurrentAlt = 9,
    kSectionUserData = 10,
    kSectionSummary = 11,
    // The tags identify sections in stored documents, so a number in use must keep its meaning. 12
    // has no section here. The numbers do not give the order of writing: GetWriteFunctors lists
    // the alternate ids right after the colour, ahead of the current alternate and the cast list.
    kSectionAltIds = 13,
    kSectionTitle = 14,
};

// Field types of a cast entry.
enum CastField : std::int32_t { kCastName = 0, kCastDisplayName = 1, kCastSpeaking = 2 };

// A field is at least its type and its length.
constexpr int kCastFieldHeaderBytes = 8;

// A cast name as the display-name operations compare it: upper case, without surrounding tabs,
// returns and blanks.
std::string CastKey(const std::string& name)
{
    std::string key = name;
    sv::ToUpper(key);
    sv::Trim(key, sv::kTrimSet);
    return key;
}

} // namespace

// Each byte is mixed into the result of the ones before it, so the order of the bytes counts. A
// first byte of 1 gives 0x9e3779b9 + 1 = 0x9e3779ba, as h is still 0. The cast at the end drops
// the upper half where size_t has 32 bits.
std::size_t SVSPLinkKeyHash::operator()(const SVUUID& id) const noexcept
{
    std::uint64_t h = 0;
    for (const std::uint8_t b : id)
        h ^= h * 64 + h / 4 + b + 0x9e3779b9ULL;
    return static_cast<std::size_t>(h);
}

SVSPParagraphRun::SVSPParagraphRun()
{
    SetStructureVersion(kStructureVersion);
}

SVSPParagraphRun::SVSPParagraphRun(const SVGenericRange<int>& range) : SVAbstractParagraphRun(range)
{
    SetStructureVersion(kStructureVersion);
}

SVSPParagraphRun::SVSPParagraphRun(const SVGenericRange<int>& range, const std::string& number, const std::string& label,
                                   const std::string& bookmark, std::int32_t legacyValue, const std::string& summaryText,
                                   const SVAttributedString& summary)
    : SVAbstractParagraphRun(range), mNumber(number), mLabel(label), mSummaryText(summaryText), mBookmark(bookmark),
      mLegacyValue(legacyValue), mSummary(summary)
{
    SetStructureVersion(kStructureVersion);
}

// Delegating to the default constructor gives Assign a fully built run to work on. The structure
// version set there is then replaced by the other run's in CopyFrom.
SVSPParagraphRun::SVSPParagraphRun(const SVSPParagraphRun& other) : SVSPParagraphRun()
{
    Assign(other);
}

// Being noexcept lets a growing std::vector move its runs instead of copying them; copies would
// lose their link observers, and the destroy observers would be called for the old runs. The state
// flag is set here because MoveAssign leaves it alone, as the move assignment below also has to
// allow for.
SVSPParagraphRun::SVSPParagraphRun(SVSPParagraphRun&& other) noexcept : SVSPParagraphRun()
{
    MoveAssign(other);
    SetStateFlag(other.GetStateFlag());
}

SVSPParagraphRun& SVSPParagraphRun::operator=(const SVSPParagraphRun& other)
{
    Assign(other);
    return *this;
}

SVSPParagraphRun& SVSPParagraphRun::operator=(SVSPParagraphRun&& other) noexcept
{
    MoveAssign(other);
    SetStateFlag(other.GetStateFlag());
    return *this;
}

// The observer is called before the members are destroyed, so it can still read the run's fields.
// A moved-from run has had its observer cleared by MoveAssign and reports nothing, while a copy
// carries the observer too and reports its own end.
SVSPParagraphRun::~SVSPParagraphRun()
{
    if (!mDestroyObserver)
        return;
    try {
        mDestroyObserver(*this, 0);
    } catch (...) {
        // A destructor lets nothing escape; the observer's answer is dropped anyway.
    }
}

// The manager removes runs that answer true and leaves them out of what it writes, so a field that
// must survive saving has to be tested here. Links that were never resolved count as content,
// otherwise they would be lost on the next save. Missing user data and an empty collection are
// treated alike.
bool SVSPParagraphRun::IsEmpty() const
{
    const std::shared_ptr<SVUserDataCollection>& userData = GetUserData();
    return mNumber.empty() && mLabel.empty() && mBookmark.empty() && mSummaryText.empty() && mSummary.IsEmpty() &&
           mColor == SVColor::NoColor() && mCastList.IsEmpty() && mAltIds.empty() && (!userData || userData->IsEmpty()) &&
           mLinks.empty() && mStoredLinks.empty() && mTitle.IsEmpty();
}

void SVSPParagraphRun::Assign(const SVAbstractParagraphRun& other)
{
    // The cast selects the overload for this class; passing the argument on with its base type
    // would call this method again without end.
    Assign(dynamic_cast<const SVSPParagraphRun&>(other));
}

// Holds the part that copying and moving have in common, so a moved-from run keeps its own colour,
// cast list, summary, title and stored links. A new field belongs either here or in both Assign
// and MoveAssign. The current alternate is taken without clamping, because the callers bring over
// the matching alternate ids only afterwards.
void SVSPParagraphRun::CopyFrom(const SVSPParagraphRun& other)
{
    SVAbstractParagraphRun::Assign(other);
    SetStructureVersion(other.GetStructureVersion());
    SetStreamVersion(other.GetStreamVersion());
    mLegacyValue = other.mLegacyValue;
    mColor = other.mColor;
    mCastList = other.mCastList;
    if (&other != this)
        mCurrentAlt = other.mCurrentAlt;
    mSubordinateTo = other.mSubordinateTo;
    mContinued = other.mContinued;
    mSummary = other.mSummary;
    mTitle = other.mTitle;
    if (&other != this)
        mStoredLinks = other.mStoredLinks;
    // The built mark is not copied: the cast list counts as not built for the run that receives
    // it, even if it was built for the other one.
    mCastListBuilt = false;
}

void SVSPParagraphRun::AddStoredLink(const SVSPStoredLink& link)
{
    if (std::find(mStoredLinks.begin(), mStoredLinks.end(), link) == mStoredLinks.end())
        mStoredLinks.push_back(link);
}

// Assigning a run to itself changes no data but still marks the cast list as not built.
void SVSPParagraphRun::Assign(const SVSPParagraphRun& other)
{
    if (&other == this) {
        mCastListBuilt = false;
        return;
    }
    CopyFrom(other);
    mNumber = other.mNumber;
    mLabel = other.mLabel;
    mSummaryText = other.mSummaryText;
    mBookmark = other.mBookmark;
    mAltIds = other.mAltIds;
    mAdornmentAreas = other.mAdornmentAreas;
    mLinks = other.mLinks;
    // The old observer was made for the links just replaced. The copied links get none until
    // AddLink, or a RemoveLink that finds its id, calls RefreshLinkObserver.
    mLinkObserver.reset();
    mDestroyObserver = other.mDestroyObserver;
}

// Swapping hands this run's former strings and alternate ids to the other one: if this run held
// the ids 1, 2 and the other 7, this one ends with 7 and the other with 1, 2. The moved-from run
// is therefore not empty and should only be destroyed or assigned to.
void SVSPParagraphRun::MoveAssign(SVSPParagraphRun& other)
{
    if (&other == this) {
        mCastListBuilt = false;
        return;
    }
    CopyFrom(other);
    mNumber.swap(other.mNumber);
    mLabel.swap(other.mLabel);
    mSummaryText.swap(other.mSummaryText);
    mBookmark.swap(other.mBookmark);
    mAltIds.swap(other.mAltIds);
    mAdornmentAreas = std::move(other.mAdornmentAreas);
    // A moved-from container or std::function is valid but its content is unspecified, so the
    // areas, the links and the destroy observer are cleared explicitly.
    other.mAdornmentAreas.clear();
    mLinks = std::move(other.mLinks);
    other.mLinks.clear();
    mLinkObserver = std::move(other.mLinkObserver);
    mDestroyObserver = std::move(other.mDestroyObserver);
    other.mDestroyObserver = nullptr;
}

SVSPParagraphRun SVSPParagraphRun::Clone() const
{
    SVSPParagraphRun copy(*this);
    // The copy constructor shares the user-data collection, so without this step a later change to
    // the run's user data would show up in the copy as well.
    copy.CloneUserData();
    return copy;
}

// Keeps the formatted summary and its plain text equal. Read compares the two and rebuilds the
// formatted one from the plain one when they differ, which would lose the formatting.
void SVSPParagraphRun::SetSummary(const SVAttributedString& summary)
{
    mSummary = summary;
    mSummaryText = summary.GetText();
}

void SVSPParagraphRun::SetSummaryFromText(const SVGalleyText& text)
{
    SVAttributedString summary;
    text.GetAttributedText(summary);
    mSummary = std::move(summary);
}

SVCastList SVSPParagraphRun::GetNonSpeakingCast(int sortOption) const
{
    SVCastList cast;
    for (const SVCastMember& member : mCastList) {
        if (!member.IsSpeaking())
            cast.AddName(member.GetName(), member.GetDisplayText(), false, sortOption);
    }
    return cast;
}

void SVSPParagraphRun::AddCastName(const std::string& name, const SVAttributedString& displayName, bool speaking,
                                   int sortOption)
{
    mCastList.AddName(name, displayName, speaking, sortOption);
}

// Only the name asked for is normalized, not the members' names: " Anna" followed by a tab is
// looked up as "ANNA".
SVAttributedString SVSPParagraphRun::GetCastDisplayName(const std::string& name) const
{
    const std::string key = CastKey(name);
    for (const SVCastMember& member : mCastList) {
        if (member == key)
            return member.GetDisplayText();
    }
    return SVAttributedString(std::string());
}

void SVSPParagraphRun::SetCastDisplayName(const std::string& name, const SVAttributedString& displayName, int sortOption)
{
    mCastList.SetDisplayText(CastKey(name), displayName, sortOption);
}

void SVSPParagraphRun::RemoveCastName(const std::string& name)
{
    mCastList.RemoveNonSpeaking(name);
}

void SVSPParagraphRun::RenameCast(const std::string& oldName, const std::string& newName, int sortOption)
{
    for (const SVCastMember& member : mCastList) {
        if (member == oldName) {
            // RenameMember changes the list that the member refers into, so it is given a copy,
            // and the loop ends at once because its iterators may no longer be valid.
            const SVCastMember copy = member;
            mCastList.RenameMember(copy, newName, sortOption);
            return;
        }
    }
}

SVUUID SVSPParagraphRun::GetParagraphId(const SVGalleyText& text) const
{
    const int start = GetRange().start;
    return text.GetParagraphDesc(SVRangeSpec(start, start)).GetIdentifier();
}

void SVSPParagraphRun::AddAltId(std::int32_t id)
{
    if (std::find(mAltIds.begin(), mAltIds.end(), id) == mAltIds.end())
        mAltIds.push_back(id);
}

// The position just past the last id is allowed, so a caller must check the index before using it
// on the ids. With three ids, 0 to 3 are kept, while 4 and -1 both become 2. Set the ids first: as
// long as there are none, any index is stored as 0.
void SVSPParagraphRun::SetCurrentAltIndex(int index)
{
    const auto count = static_cast<std::int64_t>(mAltIds.size());
    if (count == 0)
        mCurrentAlt = 0;
    else if (index >= 0 && index <= count)
        mCurrentAlt = index;
    else
        mCurrentAlt = count - 1;
}

void SVSPParagraphRun::AddLink(const SVUUID& id, std::weak_ptr<SVSPParagraphDataOwner> text, std::int32_t kind)
{
    Link link(id, std::move(text));
    link.SetValue(kind);
    mLinks.insert_or_assign(id, std::move(link));
    // The scope describes the text of the first link, and inserting into the unordered map can
    // change which link comes first.
    mLinkScope.reset();
    RefreshLinkObserver();
}

void SVSPParagraphRun::RemoveLink(const SVUUID& id)
{
    // An unknown id changes nothing, so the computed scope and the current observer stay valid.
    if (mLinks.erase(id) == 0)
        return;
    mLinkScope.reset();
    RefreshLinkObserver();
}

// The first link is whichever one the unordered map yields first, not the one added first. The old
// observer goes before anything else is decided, so none remains when the links are gone or the
// first link's text no longer exists.
void SVSPParagraphRun::RefreshLinkObserver()
{
    mLinkObserver.reset();
    if (mLinks.empty())
        return;
    const auto& [id, link] = *mLinks.begin();
    if (const std::shared_ptr<SVSPParagraphDataOwner> text = link.GetText().lock())
        mLinkObserver = text->MakeLinkObserver(*this, id);
}

// The visitor may change a link but must not add or remove links of this run, since that can
// invalidate the iterator of the loop. An empty visitor is skipped because calling it would throw.
void SVSPParagraphRun::ForEachLink(const LinkVisitor& visitor)
{
    if (!visitor)
        return;
    for (auto& [id, link] : mLinks)
        visitor(link);
}

// Stream form ------------------------------------------------------------------------------------

std::list<SVStructuredStream::WriteFunctor> SVSPParagraphRun::GetWriteFunctors() const
{
    std::list<WriteFunctor> writers;
    writers.emplace_back(kSectionRange, [this](SVOStream& s) {
        s.WriteInt(GetRange().start);
        s.WriteInt(GetRange().end);
    });
    writers.emplace_back(kSectionNumber, [this](SVOStream& s) { s.WriteString(mNumber); });
    writers.emplace_back(kSectionLabel, [this](SVOStream& s) { s.WriteString(mLabel); });
    writers.emplace_back(kSectionBookmark, [this](SVOStream& s) { s.WriteString(mBookmark); });
    writers.emplace_back(kSectionLegacyValue, [this](SVOStream& s) { s.WriteInt(mLegacyValue); });
    writers.emplace_back(kSectionSummaryText, [this](SVOStream& s) { s.WriteString(mSummaryText); });
    writers.emplace_back(kSectionTitleText, [this](SVOStream& s) { s.WriteString(mTitle.GetText()); });
    writers.emplace_back(kSectionColor, [this](SVOStream& s) { mColor.Write(s); });
    writers.emplace_back(kSectionAltIds, [this](SVOStream& s) { s.WriteObject(SVStreamObjectVector<int>(mAltIds)); });
    writers.emplace_back(kSectionCurrentAlt, [this](SVOStream& s) {
        // Stored as eight bytes with the highest first: index 2 becomes seven zero bytes and then
        // 2. The reader takes the same eight bytes back.
        unsigned char bytes[8];
        sv::bytes::StoreBE64(bytes, static_cast<std::uint64_t>(mCurrentAlt));
        s.WriteBytes(bytes, 8);
    });
    writers.emplace_back(kSectionCastList, [this](SVOStream& s) { WriteCastList(s); });
    writers.emplace_back(kSectionUserData, [this](SVOStream& s) {
        // Without user data an empty collection is written, so the section still holds the object
        // that the reader expects.
        if (const std::shared_ptr<SVUserDataCollection>& userData = GetUserData())
            s.WriteObject(*userData);
        else
            s.WriteObject(*SVUserDataCollection::Create());
    });
    writers.emplace_back(kSectionSummary, [this](SVOStream& s) { s.WriteObject(mSummary); });
    writers.emplace_back(kSectionTitle, [this](SVOStream& s) { s.WriteObject(mTitle); });
    return writers;
}

std::list<SVStructuredStream::ReadFunctor> SVSPParagraphRun::GetReadFunctors()
{
    std::list<ReadFunctor> readers;
    readers.emplace_back(kSectionRange, [this](SVIStream& s) {
        // A section without content gives the run the unresolved start instead of a range
        // beginning at 0, which would look like a real position.
        if (!s.CanRead()) {
            SetRange({kUnresolvedRangeStart, 0, false});
            return;
        }
        int start = 0;
        int end = 0;
        s.ReadInt(start).ReadInt(end);
        SetRange({start, end, false});
    });
    readers.emplace_back(kSectionNumber, [this](SVIStream& s) { s.ReadString(mNumber); });
    readers.emplace_back(kSectionLabel, [this](SVIStream& s) { s.ReadString(mLabel); });
    readers.emplace_back(kSectionBookmark, [this](SVIStream& s) { s.ReadString(mBookmark); });
    readers.emplace_back(kSectionLegacyValue, [this](SVIStream& s) { s.ReadInt(mLegacyValue); });
    readers.emplace_back(kSectionSummaryText, [this](SVIStream& s) { s.ReadString(mSummaryText); });
    // Gives the title as plain text only; the title section, listed later, replaces it with the
    // formatted one when the data has it.
    readers.emplace_back(kSectionTitleText, [this](SVIStream& s) {
        std::string text;
        s.ReadString(text);
        SetTitleText(text);
    });
    readers.emplace_back(kSectionColor, [this](SVIStream& s) {
        int red = 0;
        int green = 0;
        int blue = 0;
        s.ReadInt(red).ReadInt(green).ReadInt(blue);
        mColor = SVColor(red, green, blue);
    });
    readers.emplace_back(kSectionAltIds, [this](SVIStream& s) {
        std::vector<int> ids;
        SVStreamObjectVector<int> vector(ids);
        s.ReadObject(vector);
        mAltIds.assign(ids.begin(), ids.end());
    });
    readers.emplace_back(kSectionCurrentAlt, [this](SVIStream& s) {
        // A section that is too short leaves the index as it was instead of failing.
        if (s.GetBytesLeft() < 8)
            return;
        unsigned char bytes[8];
        s.ReadBytes(bytes, 8);
        // Clamped once every section is read (Read): the alternate ids may come later.
        mCurrentAlt = static_cast<std::int64_t>(sv::bytes::LoadBE64(bytes));
    });
    readers.emplace_back(kSectionCastList, [this](SVIStream& s) { ReadCastList(s); });
    readers.emplace_back(kSectionUserData, [this](SVIStream& s) {
        if (!GetUserData())
            SetUserData(nullptr);
        // Remembered so that Read can return to this point and read the same bytes into the
        // collection of the real run.
        mUserDataAt = s.GetPosition();
        s.ReadObject(*GetUserData());
    });
    readers.emplace_back(kSectionSummary, [this](SVIStream& s) {
        SVAttributedString summary(std::string{});
        s.ReadObject(summary);
        SetSummary(summary);
    });
    readers.emplace_back(kSectionTitle, [this](SVIStream& s) { s.ReadObject(mTitle); });
    return readers;
}

void SVSPParagraphRun::Read(SVIStream& stream)
{
    // The data goes into a scratch run that starts from this run's stored fields (a section the
    // stream lacks leaves its field as it was), so that damaged data, which raises "Corrupted
    // file" part-way, leaves this run untouched. The scratch reads user data into a collection of
    // its own; only once everything was read is the section read again into the collection this
    // run shares with its copies.
    SVSPParagraphRun scratch;
    scratch.TakeStreamFields(*this);
    scratch.SetUserData(nullptr);
    // The qualified call runs the base class's section reader directly; an unqualified one would
    // come back to this method.
    if (stream.GetVersion() >= kFirstStructuredStreamVersion)
        scratch.SVStructuredStream::Read(stream);
    else
        scratch.ReadLegacy(stream);
    // A shown alternate outside the cycle would index the alternate ids out of bounds.
    const auto count = static_cast<std::int64_t>(scratch.mAltIds.size());
    // Clamped by the rule of SetCurrentAltIndex, but in 64 bits, since narrowing first could turn
    // a bad value into a plausible one: with three ids, 4294967297 becomes 2 here, whereas cut
    // down to int it would pass as 1.
    const std::int64_t shown = scratch.mCurrentAlt;
    scratch.mCurrentAlt = count == 0 ? 0 : (shown >= 0 && shown <= count ? shown : count - 1);
    // Older forms (and data without the formatted summary) carry the summary as plain text only;
    // the formatted summary is made from it, or the next write and read would drop the text.
    if (scratch.mSummary.GetText() != scratch.mSummaryText)
        scratch.mSummary = SVAttributedString(scratch.mSummaryText);

    // The run changes only from here on. Links, flags and observers are not part of the stream
    // form and stay as they were.
    TakeStreamFields(scratch);
    if (scratch.mUserDataAt >= 0) {
        // The stream has to end up behind the whole run again, or whatever is read next would
        // start in the middle of this one. Data without a user-data section skips this block, and
        // the run keeps its collection.
        const int resume = stream.GetPosition();
        stream.SetPosition(scratch.mUserDataAt);
        if (!GetUserData())
            SetUserData(nullptr);
        stream.ReadObject(*GetUserData());
        stream.SetPosition(resume);
    }
}

// Used in both directions by Read: to give the scratch run its starting values and to take over
// the result. User data is left out because Read handles it separately.
void SVSPParagraphRun::TakeStreamFields(const SVSPParagraphRun& other)
{
    SetRange(other.GetRange());
    mNumber = other.mNumber;
    mLabel = other.mLabel;
    mBookmark = other.mBookmark;
    mLegacyValue = other.mLegacyValue;
    mSummaryText = other.mSummaryText;
    mTitle = other.mTitle;
    mColor = other.mColor;
    mCastList = other.mCastList;
    mAltIds = other.mAltIds;
    mCurrentAlt = other.mCurrentAlt;
    mSummary = other.mSummary;
}

void SVSPParagraphRun::WriteCastList(SVOStream& s) const
{
    s.WriteInt(mCastList.Size());
    // Writes a field whose length is known only afterwards: the length starts as -1 and is filled
    // in once the value is there. With the type at 100, the length stands at 104 and the value
    // starts at 108; if it ends at 113, 5 is written at 104 and the position returns to 113, so
    // the next field does not overwrite the value.
    const auto field = [&s](std::int32_t type, const auto& write) {
        s.WriteInt(type);
        const int lengthAt = s.GetPosition();
        s.WriteInt(-1);
        const int valueStart = s.GetPosition();
        write();
        const int valueEnd = s.GetPosition();
        s.SetPosition(lengthAt);
        s.WriteInt(valueEnd - valueStart);
        s.SetPosition(valueEnd);
    };
    for (const SVCastMember& member : mCastList) {
        // Must equal the number of fields written below, as the reader loops by it.
        s.WriteInt(3);
        field(kCastName, [&] { s.WriteString(member.GetName()); });
        field(kCastDisplayName, [&] { s.WriteObject(member.GetDisplayText()); });
        field(kCastSpeaking, [&] { s.WriteBool(member.IsSpeaking()); });
    }
}

// Counts are checked against the bytes left before any loop starts, so a damaged count cannot
// cause a huge one: with 40 bytes left, at most 10 entries or 5 fields pass. The list is built
// locally and replaces the run's own only when every entry has been read.
void SVSPParagraphRun::ReadCastList(SVIStream& s)
{
    int count = 0;
    s.ReadInt(count);
    // Every entry holds at least its field count.
    if (count < 0 || count > s.GetBytesLeft() / 4)
        sv::ThrowCorruptedFile();
    SVCastList cast;
    for (int entry = 0; entry < count; ++entry) {
        int fields = 0;
        s.ReadInt(fields);
        if (fields < 0 || fields > s.GetBytesLeft() / kCastFieldHeaderBytes)
            sv::ThrowCorruptedFile();
        std::string name;
        SVAttributedString displayName(std::string{});
        bool speaking = false;
        for (int f = 0; f < fields; ++f) {
            int type = -1;
            int length = 0;
            s.ReadInt(type).ReadInt(length);
            // Checked before the addition below, so that the end of the value cannot overflow or
            // lie beyond the data.
            if (length < 0 || length > s.GetBytesLeft())
                sv::ThrowCorruptedFile();
            const int valueEnd = s.GetPosition() + length;
            {
                // Keeps a damaged value from reading into the next field. The limit ends with the
                // block, before the position is moved.
                SVIStream::ScopedEndLimit limit(s, valueEnd);
                if (type == kCastName)
                    s.ReadString(name);
                else if (type == kCastDisplayName)
                    s.ReadObject(displayName);
                else if (type == kCastSpeaking)
                    s.ReadBool(speaking);
            }
            // Skips fields of an unknown type and any unread rest of a known one, so the next
            // field starts in the right place.
            if (s.GetPosition() != valueEnd)
                s.SetPosition(valueEnd);
        }
        // The list was written in its sorted order: adding without sorting keeps it.
        cast.AddName(name, displayName, speaking, SVCastList::kCustomOrder);
    }
    mCastList = std::move(cast);
}

// The sequential form has no tags or lengths, so the order of the reads is the format itself. Only
// the plain summary is filled in; Read makes the formatted one from it afterwards.
void SVSPParagraphRun::ReadLegacy(SVIStream& s)
{
    SVGenericRange<int> range{kUnresolvedRangeStart, 0, false};
    if (s.CanRead()) {
        s.ReadInt(range.start).ReadInt(range.end);
    }
    s.ReadString(mNumber).ReadString(mLabel).ReadString(mBookmark);
    s.ReadInt(mLegacyValue);
    s.ReadString(mSummaryText);
    std::string title;
    s.ReadString(title);
    SetTitleText(title);
    int position = 0;
    s.ReadInt(position);
    const SVColor color = SVColorMenuMgr::GetPaletteColor(position);
    // The colour is stored as a palette position; one that yields no colour or an invalid one
    // becomes white.
    mColor = color == SVColor::NoColor() || color == SVColor::InvalidColor() ? SVColor::White() : color;
    SetRange(range);
    // There is no count: cast entries follow until the data ends, so the stream must end with this
    // run.
    while (s.CanRead()) {
        std::string name;
        bool speaking = false;
        std::string display;
        s.ReadString(name).ReadBool(speaking).ReadString(display);
        mCastList.AddName(name, SVAttributedString(display), speaking, SVCastList::kCustomOrder);
    }
}
