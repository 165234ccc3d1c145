#pragma once

#include "model/revisions/SVRevisionMgr.h"

#include <cstdint>
#include <string>
#include <vector>

class SVSPText;

// The model behind the revisions window: a working copy of a script text's revision manager,
// unlinked from any partner, in which the writer activates, adds, deletes, reorders and edits
// revision sets and changes the settings. Nothing reaches the script until ApplyChanges, which
// applies the copy in one undo step; dropping the dialog cancels everything.
class SVRevisionsDialog {
public:
    // One display option (the index is the manager's SVRevisionsShown value).
    struct DisplayOption {
        const char* title;
        const char* description;
    };
    static constexpr int kDisplayOptionCount = 5;
    static const std::vector<DisplayOption>& GetDisplayOptions();

    // IDs from 1 to this are given to new sets; more sets are refused.
    static constexpr std::int32_t kMaxRevisionID = 200;

    // Copies the text's manager, records the usage event "Revisions" and closes the dual
    // dialogues open for editing in the text.
    explicit SVRevisionsDialog(SVSPText& text);
    virtual ~SVRevisionsDialog();
    SVRevisionsDialog(const SVRevisionsDialog&) = delete;
    SVRevisionsDialog& operator=(const SVRevisionsDialog&) = delete;

    virtual SVSPText& GetText() const { return mText; }

    int GetLocation() const { return mCopy.GetLocation(); }
    void SetLocation(int points) { mCopy.SetLocation(points); }
    bool GetRevisionMode() const { return mCopy.GetRevisionMode(); }
    void SetRevisionMode(bool on) { mCopy.SetRevisionMode(on); }
    int GetRevisionsShown() const { return static_cast<int>(mCopy.GetRevisionsShown()); }
    // Values outside 0..4 are ignored.
    void SetRevisionsShown(int shown);
    bool GetShowPageColor() const { return mCopy.GetShowPageColor(); }
    void SetShowPageColor(bool show) { mCopy.SetShowPageColor(show); }
    int GetActiveRevisionIndex() { return mCopy.GetActiveRevisionIndex(); }
    int GetRevisionCount() const { return mCopy.GetRevisionCount(); }
    // The copy's sets; the set editor edits one in place.
    SVRevisionMgr::Revisions& GetRevisions() { return mCopy.GetRevisions(); }
    const SVRevisionMgr& GetWorkingCopy() const { return mCopy; }

    // False (and nothing changes) for a row outside the list.
    bool ActivateRevision(int row);
    bool ActivateNextRevision();
    bool ActivatePreviousRevision();
    // Moves the set at the source row above the drop row (0..count); the active set stays the
    // same set. Answers the moved set's new row.
    int MoveRevision(int sourceRow, int dropRow);
    // Appends a new set with a unique name and an unused ID and answers the ID; -1, adding
    // nothing, when every ID is taken.
    std::int32_t AddRevision();
    // Deletes the set at the row: the active set is refused with an alert; a set used in the
    // text (revised text or deletion points) is deleted only when the writer confirms. The set's
    // marks leave the script when the dialog is applied. Raises std::out_of_range for a row
    // outside the list.
    bool DeleteRevision(int row);
    // Applies the copy to the script text in one undo step; nothing when the copy is unchanged.
    void ApplyChanges();

    std::string MakeUniqueRevisionName() const;
    std::int32_t GetUnusedRevisionID() const;
    const std::vector<std::int32_t>& GetDeletedIDs() const { return mDeletedIDs; }

    static bool MgrsEqual(const SVRevisionMgr& a, const SVRevisionMgr& b);
    static bool SetsEqual(const SVRevisionObject& a, const SVRevisionObject& b);

private:
    // Whether text or tracked-deletion points of the script carry the ID.
    bool IsUsedInScript(std::int32_t id) const;
    // Removes the script's tracked-deletion points whose ID names no set of its manager.
    void RemoveUnknownDeletions();

    SVRevisionMgr mCopy;
    SVSPText& mText;
    std::vector<std::int32_t> mDeletedIDs;
};
