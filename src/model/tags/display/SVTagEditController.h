#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRange.h"
#include "core/kernel/SVUUID.h"
#include "model/tags/display/SVTagDefRangeSortable.h"

#include <string>
#include <vector>

class SVTagDisplayMgr;
class SVTagScript;

// What the tag-edit popover of a script window does without a widget: whether it may show, and
// the three edits it offers: tag the selection, tag every occurrence of the selected text (Tag
// All), and remove a tag that covers the selection. The platform side shows the popover.
// Main thread only.
class SVTagEditController {
public:
    static constexpr int kAddTagAction = 1085;
    static constexpr int kTagAllAction = 1086;
    static constexpr int kDeleteTagAction = 1083;
    // A scroll this far or farther in either direction closes the popover.
    static constexpr int kScrollReach = 50;
    // Texts in the Tag All confirmation longer than this are shortened in the middle.
    static constexpr int kConfirmationTextLimit = 70;

    explicit SVTagEditController(SVTagDisplayMgr* manager) : mManager(manager) {}
    SVTagEditController(const SVTagEditController&) = delete;
    SVTagEditController& operator=(const SVTagEditController&) = delete;
    virtual ~SVTagEditController();

    // Tag mode on, tagging not locked by a collaboration, the window's active pane has the
    // keyboard focus, and the spelling panel is not shown.
    virtual bool CanShowPopover() const;
    virtual bool IsSpellingPanelShown() const = 0;
    // Schedules the popover for the selection; false when it may not show.
    virtual bool ShowForSelection(const SVGenericRange<int>& range) = 0;
    // Closes the popover and cancels a pending show.
    virtual void ClosePopover() = 0;
    virtual bool IsPopoverShown() const = 0;
    // A shown popover fills its lists again.
    virtual void RefreshPopover() = 0;
    // Tags the range with the category's definition of the text (trimmed of tab, CR and space;
    // made when missing), as one step "Add Tag". False, changing nothing, when tag mode is off,
    // the text is empty, the category is nil or the definition cannot be made.
    virtual bool TagSelection(const SVGenericRange<int>& range, const std::string& text, const SVUUID& category);
    // Tags every occurrence of the target text in the script text (any letter case) with the
    // category's definition of the text, trimmed as TagSelection trims it, after the writer
    // confirmed the count; one step "Tag All". False when nothing was tagged.
    virtual bool TagAll(const std::string& text, const SVUUID& category, const std::string& targetText);
    // Closes the popover once the scroll position moved kScrollReach or more from the saved one.
    virtual void ScrollPositionChanged(int x, int y) = 0;
    // Takes the definition off the tags of the range, as one step "Delete Tag".
    virtual void DeleteTag(const SVGenericRange<int>& range, const SVUUID& definition);

    bool TagRange(const SVGenericRange<int>& range, const std::string& text, const SVUUID& category)
    {
        return TagSelection(range, text, category);
    }
    // Tags the heading paragraph of the scene of the manager's script.
    bool TagSceneHeading(int sceneIndex, const std::string& text, const SVUUID& category);

    SVTagDisplayMgr* GetTagDisplayMgr() const { return mManager; }
    const SVGenericPoint<int>& GetSavedScrollPosition() const { return mSavedScrollPosition; }
    void SetSavedScrollPosition(const SVGenericPoint<int>& position) { mSavedScrollPosition = position; }
    // Both coordinates strictly within kScrollReach of the saved position.
    bool IsWithinScrollReach(int x, int y) const;

    // The tags that cover the range, in their order; empty without a script.
    std::vector<SVTagDefRangeSortable> CollectOverlappingDefs(const SVGenericRange<int>& range) const;
    // The text of the range of the script text; empty without one.
    std::string GetRangeText(const SVGenericRange<int>& range) const;
    // Whether Tag All may be offered for the target text: shorter than half the script text.
    bool IsTagAllAllowed(const std::string& targetText) const;

    // The tag field's text for a selected text: trimmed of tab, CR and space, each CR a space.
    static std::string TagFieldText(const std::string& selectedText);
    // The Tag All confirmation's informative text.
    static std::string TagAllMessage(const std::string& text, int count, const std::string& targetText);

protected:
    // The starts of the occurrences of the target text in the script text, any letter case,
    // each search going on after the one found; empty for an empty target.
    virtual std::vector<int> FindOccurrences(const std::string& targetText) const;
    // Asks the writer to confirm Tag All (an alert with OK and Cancel); true for OK.
    virtual bool ConfirmTagAll(const std::string& text, int count, const std::string& targetText) const;

private:
    // Rebuilds the manager's lists and has the tags pane reload.
    void RefreshAfterTagging() const;

    SVGenericPoint<int> mSavedScrollPosition{0, 0};
    SVTagDisplayMgr* mManager;
};

// Has the navigator redraw the script's text (when it is not the front one) and refresh its
// current table; nothing without a navigator.
void RefreshNavigatorForTags(SVTagScript* script, bool redrawText, bool refreshTable);
