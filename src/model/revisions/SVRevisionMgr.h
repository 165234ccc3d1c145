#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/streams/objects/SVStreamObject.h"
#include "model/revisions/SVRevisionObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SVGalleyText;
class SVRevisionMgrDelegate;

// Which sets' marks and styles are drawn.
enum class SVRevisionsShown : std::int32_t {
    kActive = 0,   // the active set only
    kLast = 1,     // on each page, the latest set that occurs on it (a collated script)
    kAll = 2,      // every set
    kLastFull = 3, // from the last full-draft set on (all sets when none is one)
    kNone = 4,     // nothing
};

// The revision sets of one script text in revision order (a set later in the list is a later
// revision), the active set, revision mode, which sets are shown, where the margin marks are
// drawn and whether revision page colours are shown.
//
// A second text that shows the same script has a linked manager: linking makes it share this
// manager's list and take its settings, and every setter, repair and read of one manager applies
// to its linked manager too. Managers may link each other both ways; each operation reaches the
// other manager once and does not come back.
//
// The owner unlinks (SetLinkedManager(nullptr)) before a linked manager is destroyed.
//
// Stream form: the set list as one block ("VectorSize", then "Object_1"…), active index, show all
// sets, show all marks, revision mode, location. Reading takes every value before anything
// changes: a count the bytes left cannot hold, a set ID outside 1..65535, an ID listed twice or
// a value cut short raises "Corrupted file" and the manager keeps what it held. Revisions shown
// becomes kAll when either legacy flag was stored set, else kActive; show page colour is left.
class SVRevisionMgr : public SVStreamObject {
public:
    using Revisions = std::vector<SVRevisionObject>;

    static constexpr std::int32_t kDefaultLocation = 558; // 7.75 inches, in points

    SVRevisionMgr();
    // A new list with copies of every set, every setting and the linked manager; not the
    // delegate. The revisions dialog edits such a copy.
    SVRevisionMgr(const SVRevisionMgr& other);
    SVRevisionMgr& operator=(const SVRevisionMgr&) = delete;
    ~SVRevisionMgr() override;

    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

    virtual bool GetRevisionMode() const { return mRevisionMode; }
    virtual void SetRevisionMode(bool on);
    // Revision marking is revision mode; SetMarking sets it as SetRevisionMode does (the linked
    // manager too) and then tells this manager's delegate.
    bool IsMarking() const { return GetRevisionMode(); }
    void SetMarking(bool on);

    // The list, shared with a linked manager. References into it last until the list changes.
    const Revisions& GetRevisions() const { return *mRevisions; }
    Revisions& GetRevisions() { return *mRevisions; }
    int GetRevisionCount() const { return static_cast<int>(mRevisions->size()); }

    // Both bring the active index into range first (EnsureDefaultRevision when it is not).
    SVRevisionObject& GetActiveRevision();
    int GetActiveRevisionIndex();
    // Stored as given; tells the delegate before and after, and the linked manager.
    void SetActiveRevisionIndex(int index);
    // The active index as stored, without repair.
    int GetStoredActiveRevisionIndex() const { return mActiveIndex; }

    // Makes sure there is a set (the default one when the list is empty) and makes the first
    // set active.
    void EnsureDefaultRevision();
    // Appends the default set (to the linked manager's list too when it is another list).
    void AddDefaultRevision();

    // -1 for an index outside the list.
    std::int32_t GetRevisionID(int index) const;
    // The first set with the ID; -1 when none.
    int IndexOfRevisionID(std::int32_t id) const;
    SVRevisionObject* FindRevisionByID(std::int32_t id);
    const SVRevisionObject* FindRevisionByID(std::int32_t id) const;
    // The first set whose label is equal byte for byte; null when none.
    SVRevisionObject* FindRevisionByName(const std::string& name);
    // Of two IDs, the one whose set comes later in the list (met first from the end); -1 when
    // neither is listed.
    std::int32_t GetLaterRevision(std::int32_t a, std::int32_t b) const;
    // The index of the last full-draft set; -1 when none.
    int GetLastFullRevisionIndex() const;
    // That set, or the start of the list when none is a full draft: walking from it to the end
    // visits the sets since the last full draft.
    Revisions::const_iterator GetLastFullRevisionOrFirst() const;
    // The highest list index among the revision IDs of the revised runs that start in the range
    // (-1 for an ID that is not listed); -1 when no revised run starts there.
    int GetHighestRevisionIndexInRange(SVGalleyText& text, const SVGenericRange<int>& range) const;

    SVRevisionsShown GetRevisionsShown() const { return mRevisionsShown; }
    void SetRevisionsShown(SVRevisionsShown shown);
    std::int32_t GetLocation() const { return mLocation; }
    void SetLocation(std::int32_t location);
    bool GetShowPageColor() const { return mShowPageColor; }
    void SetShowPageColor(bool show);

    // Links another text's manager (null unlinks, leaving the list shared): it takes this
    // manager's settings and from now on shares its list.
    void SetLinkedManager(SVRevisionMgr* other);
    SVRevisionMgr* GetLinkedManager() const { return mLinked; }
    void SetDelegate(std::weak_ptr<SVRevisionMgrDelegate> delegate) { mDelegate = std::move(delegate); }
    std::shared_ptr<SVRevisionMgrDelegate> GetDelegate() const { return mDelegate.lock(); }

private:
    // Marks the manager busy while an operation runs, so that a linked manager that links back
    // is not entered again.
    class BusyScope;
    // The linked manager when there is one that is not inside an operation already.
    SVRevisionMgr* LinkedToReach() const;
    // Copies every setting of another manager (not its list, linked manager or delegate).
    void CopySettingsFrom(const SVRevisionMgr& other);

    std::shared_ptr<Revisions> mRevisions;
    std::int32_t mActiveIndex = 0;
    std::int32_t mLocation = kDefaultLocation;
    bool mShowAllSets = false;
    bool mRevisionMode = false;
    bool mShowAllMarks = false;
    SVRevisionsShown mRevisionsShown = SVRevisionsShown::kActive;
    bool mShowPageColor = false;
    SVRevisionMgr* mLinked = nullptr;
    std::weak_ptr<SVRevisionMgrDelegate> mDelegate;
    bool mBusy = false;
};
