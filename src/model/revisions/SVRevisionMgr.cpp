/*
 * Keeps the ordered list of revision sets with its settings and passes setting changes on to a
 * linked manager. A setter opens a BusyScope, asks LinkedToReach for the other manager, calls the
 * same setter there and then stores its own value; the busy flag ends the recursion when two
 * managers link to each other. The list sits behind a shared pointer, so linking makes two
 * managers work on the same sets, while a copied manager gets a list of its own. The active index
 * may be stored out of range and is repaired when it is asked for.
 */
#include "model/revisions/SVRevisionMgr.h"

#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVNamedValue.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVStreamObjectVector.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/walk/SVStyleWalker.h"
#include "model/revisions/RevisionStreamReads.h"
#include "model/revisions/SVRevisionMgrDelegate.h"

#include <algorithm>
#include <set>
#include <utility>

namespace {

// Reads the stored set list into a list of its own: every set must be there, with an ID in
// 1..65535 that no other set of the list has.
class RevisionListReader : public SVStreamObject {
public:
    void Read(SVIStream& stream) override {
        const std::int32_t count = sv::revisions::ReadStoredInt(stream, "VectorSize");
        // Dividing the bytes left avoids an overflowing product and bounds the loop before any set
        // is read: with 40 bytes left a count of 11 is refused, since 40 / 4 = 10. A count of 0 is
        // valid and gives an empty list.
        if (count < 0 || count > stream.GetBytesLeft() / 4)
            sv::ThrowCorruptedFile();
        std::set<std::int32_t> ids;
        for (std::int32_t number = 1; number <= count; ++number) {
            SVRevisionObject set;
            sv::revisions::ReadStoredObject(stream, set, sv::ItemName("Object_", number).c_str());
            // Lookups by ID stop at the first match, so a second set with the same ID could not be
            // reached by its ID.
            if (!ids.insert(set.GetID()).second)
                sv::ThrowCorruptedFile();
            revisions.push_back(std::move(set));
        }
        complete = true;
    }
    void Write(SVOStream&) const override {}

    SVRevisionMgr::Revisions revisions;
    // Set as the last step of Read, so it stays false unless the whole list was taken;
    // SVRevisionMgr::Read refuses the stream in that case.
    bool complete = false;
};

} // namespace

class SVRevisionMgr::BusyScope {
public:
    explicit BusyScope(SVRevisionMgr& manager) : mManager(manager), mWasBusy(manager.mBusy) { manager.mBusy = true; }
    // Puts back the earlier value instead of clearing the flag, because operations nest:
    // SetActiveRevisionIndex runs inside EnsureDefaultRevision, and its end must leave the manager
    // busy for the outer call.
    ~BusyScope() { mManager.mBusy = mWasBusy; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    SVRevisionMgr& mManager;
    bool mWasBusy;
};

SVRevisionMgr::SVRevisionMgr() : mRevisions(std::make_shared<Revisions>()) {}

// Edits to the copied sets stay in the copy, but the link is kept, so setters called on the copy
// still reach the linked manager.
SVRevisionMgr::SVRevisionMgr(const SVRevisionMgr& other)
    : SVStreamObject(other), mRevisions(std::make_shared<Revisions>(*other.mRevisions)), mLinked(other.mLinked) {
    CopySettingsFrom(other);
}

SVRevisionMgr::~SVRevisionMgr() = default;

// Callers open their BusyScope before asking. That order also covers a manager linked to itself,
// which is busy by then and gets null.
SVRevisionMgr* SVRevisionMgr::LinkedToReach() const { return (mLinked && !mLinked->mBusy) ? mLinked : nullptr; }

void SVRevisionMgr::CopySettingsFrom(const SVRevisionMgr& other) {
    mActiveIndex = other.mActiveIndex;
    mLocation = other.mLocation;
    mShowAllSets = other.mShowAllSets;
    mRevisionMode = other.mRevisionMode;
    mShowAllMarks = other.mShowAllMarks;
    mRevisionsShown = other.mRevisionsShown;
    mShowPageColor = other.mShowPageColor;
}

void SVRevisionMgr::Read(SVIStream& stream) {
    RevisionListReader list;
    sv::revisions::ReadStoredObject(stream, list, "Revisions");
    if (!list.complete)
        sv::ThrowCorruptedFile();
    const std::int32_t activeIndex = sv::revisions::ReadStoredInt(stream, "ActiveIndex");
    const bool showAllSets = sv::revisions::ReadStoredBool(stream, "ShowAllSets");
    const bool showAllMarks = sv::revisions::ReadStoredBool(stream, "ShowAllMarks");
    const bool revisionMode = sv::revisions::ReadStoredBool(stream, "RevisionMode");
    const std::int32_t location = sv::revisions::ReadStoredInt(stream, "Location");

    BusyScope busy(*this);
    // A linked manager reads the same values; its list is this one's unless it was given another.
    for (SVRevisionMgr* manager : {this, LinkedToReach()}) {
        if (!manager)
            continue;
        // Assigning through the pointer replaces the contents and keeps the sharing intact. When
        // both managers hold one list, the first pass has already filled it.
        if (manager == this || manager->mRevisions != mRevisions)
            *manager->mRevisions = list.revisions;
        // Stored without a range check; GetActiveRevisionIndex repairs an index that does not fit
        // the new list.
        manager->mActiveIndex = activeIndex;
        manager->mShowAllSets = showAllSets;
        manager->mShowAllMarks = showAllMarks;
        manager->mRevisionMode = revisionMode;
        manager->mLocation = location;
        // The stream carries only the two flags, so kLast, kLastFull and kNone never result from
        // reading.
        manager->mRevisionsShown = (showAllSets || showAllMarks) ? SVRevisionsShown::kAll : SVRevisionsShown::kActive;
    }
}

// The order of these calls is the format: Read takes the values back in the same sequence.
void SVRevisionMgr::Write(SVOStream& stream) const {
    stream.WriteObject(SVStreamObjectVector<SVRevisionObject>(static_cast<const Revisions&>(*mRevisions)));
    stream.WriteInt(mActiveIndex);
    stream.WriteBool(mShowAllSets);
    stream.WriteBool(mShowAllMarks);
    stream.WriteBool(mRevisionMode);
    stream.WriteInt(mLocation);
}

void SVRevisionMgr::SetRevisionMode(bool on) {
    BusyScope busy(*this);
    if (SVRevisionMgr* linked = LinkedToReach())
        linked->SetRevisionMode(on);
    mRevisionMode = on;
}

void SVRevisionMgr::SetMarking(bool on) {
    SetRevisionMode(on);
    if (const std::shared_ptr<SVRevisionMgrDelegate> delegate = mDelegate.lock())
        delegate->DidSetMarking(on);
}

// The index is fetched before the list is touched, because the repair may append a set and so move
// the elements.
SVRevisionObject& SVRevisionMgr::GetActiveRevision() {
    const int index = GetActiveRevisionIndex();
    return (*mRevisions)[static_cast<std::size_t>(index)];
}

// An index of 3 with two sets listed becomes 0. The repair ends in SetActiveRevisionIndex, so this
// getter can notify the delegate.
int SVRevisionMgr::GetActiveRevisionIndex() {
    if (mActiveIndex < 0 || mActiveIndex >= GetRevisionCount())
        EnsureDefaultRevision();
    return mActiveIndex;
}

void SVRevisionMgr::SetActiveRevisionIndex(int index) {
    BusyScope busy(*this);
    // Locked once and held, so that the same delegate gets both calls even if its owner releases
    // it in between.
    const std::shared_ptr<SVRevisionMgrDelegate> delegate = mDelegate.lock();
    if (delegate)
        delegate->WillChangeActiveRevision();
    // The linked manager sends its own pair of notifications inside this call, while this manager
    // still stores the old index.
    if (SVRevisionMgr* linked = LinkedToReach())
        linked->SetActiveRevisionIndex(index);
    mActiveIndex = index;
    if (delegate)
        delegate->DidChangeActiveRevision();
}

void SVRevisionMgr::EnsureDefaultRevision() {
    BusyScope busy(*this);
    // With a shared list the linked call has already added the set, so the test for an empty list
    // below keeps a second one with the same ID out.
    if (SVRevisionMgr* linked = LinkedToReach())
        linked->EnsureDefaultRevision();
    if (mRevisions->empty())
        AddDefaultRevision();
    SetActiveRevisionIndex(0);
}

void SVRevisionMgr::AddDefaultRevision() {
    // Compares the list pointers, not the contents: a shared list must get the set once, through
    // the line at the end.
    if (mLinked && mLinked != this && mLinked->mRevisions != mRevisions)
        mLinked->mRevisions->push_back(SVRevisionObject::MakeDefault());
    mRevisions->push_back(SVRevisionObject::MakeDefault());
}

std::int32_t SVRevisionMgr::GetRevisionID(int index) const {
    if (index < 0 || index >= GetRevisionCount())
        return -1;
    return (*mRevisions)[static_cast<std::size_t>(index)].GetID();
}

int SVRevisionMgr::IndexOfRevisionID(std::int32_t id) const {
    const auto found = std::find_if(mRevisions->begin(), mRevisions->end(),
                                    [id](const SVRevisionObject& set) { return set.GetID() == id; });
    return found == mRevisions->end() ? -1 : static_cast<int>(found - mRevisions->begin());
}

SVRevisionObject* SVRevisionMgr::FindRevisionByID(std::int32_t id) {
    const int index = IndexOfRevisionID(id);
    return index < 0 ? nullptr : &(*mRevisions)[static_cast<std::size_t>(index)];
}

const SVRevisionObject* SVRevisionMgr::FindRevisionByID(std::int32_t id) const {
    const int index = IndexOfRevisionID(id);
    return index < 0 ? nullptr : &(*mRevisions)[static_cast<std::size_t>(index)];
}

SVRevisionObject* SVRevisionMgr::FindRevisionByName(const std::string& name) {
    const auto found = std::find_if(mRevisions->begin(), mRevisions->end(),
                                    [&name](const SVRevisionObject& set) { return set.GetName() == name; });
    return found == mRevisions->end() ? nullptr : &*found;
}

// Position decides, not the size of the ID: with IDs 4, 9, 2 in the list, 4 and 9 give 9, while 9
// and 2 give 2. If just one of the two is listed, that one is returned.
std::int32_t SVRevisionMgr::GetLaterRevision(std::int32_t a, std::int32_t b) const {
    for (auto set = mRevisions->rbegin(); set != mRevisions->rend(); ++set) {
        if (set->GetID() == a)
            return a;
        if (set->GetID() == b)
            return b;
    }
    return -1;
}

int SVRevisionMgr::GetLastFullRevisionIndex() const {
    for (int index = GetRevisionCount() - 1; index >= 0; --index) {
        if ((*mRevisions)[static_cast<std::size_t>(index)].IsFullRevision())
            return index;
    }
    return -1;
}

// With full drafts at indexes 1 and 3 the result points at 3. With none, -1 is raised to 0, which
// on an empty list equals cend().
SVRevisionMgr::Revisions::const_iterator SVRevisionMgr::GetLastFullRevisionOrFirst() const {
    const int index = GetLastFullRevisionIndex();
    return mRevisions->cbegin() + std::max(index, 0);
}

int SVRevisionMgr::GetHighestRevisionIndexInRange(SVGalleyText& text, const SVGenericRange<int>& range) const {
    // The runs of the walk are clipped to the range: each one that starts before the range's end
    // is a run of the text that starts there or holds the range's start.
    int highest = -1;
    if (range.end <= range.start) // nothing can start before the end (range specs would swap the ends)
        return highest;
    SVStyleWalker walker(text, SVRangeSpec(range.start, range.end));
    while (const SVStyleRun* run = walker.Next()) {
        const std::uint16_t id = run->GetUserField();
        // With IDs 4, 9, 2 in the list and runs stamped 9, 0, 4, the indexes compared are 1 and 0,
        // so the result is 1. An unlisted ID yields -1 and cannot raise the maximum.
        if (id != 0)
            highest = std::max(highest, IndexOfRevisionID(id));
    }
    return highest;
}

void SVRevisionMgr::SetRevisionsShown(SVRevisionsShown shown) {
    BusyScope busy(*this);
    if (SVRevisionMgr* linked = LinkedToReach())
        linked->SetRevisionsShown(shown);
    mRevisionsShown = shown;
}

void SVRevisionMgr::SetLocation(std::int32_t location) {
    BusyScope busy(*this);
    if (SVRevisionMgr* linked = LinkedToReach())
        linked->SetLocation(location);
    mLocation = location;
}

void SVRevisionMgr::SetShowPageColor(bool show) {
    BusyScope busy(*this);
    if (SVRevisionMgr* linked = LinkedToReach())
        linked->SetShowPageColor(show);
    mShowPageColor = show;
}

// The link runs one way; for a mutual link the other manager needs its own call. Taking over the
// list pointer drops the other manager's former list, so references into that list must not be
// kept.
void SVRevisionMgr::SetLinkedManager(SVRevisionMgr* other) {
    if (other && other != this) {
        other->CopySettingsFrom(*this);
        other->mRevisions = mRevisions;
    }
    mLinked = other;
}
