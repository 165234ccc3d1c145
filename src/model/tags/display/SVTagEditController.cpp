/*
 * Carries out the tag edits of one window and brings its lists and panes up to date afterwards.
 * Adding a tag opens an undo scope, finds or makes the definition and tags the text; deleting
 * takes the definition off a range. Either way the manager's lists are rebuilt before the tags
 * pane reloads, and the tag manager then announces the change. The script and the tag model are
 * reached through mManager on each call, and a null mManager makes the edits do nothing.
 */
#include "model/tags/display/SVTagEditController.h"

#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/display/SVTextUpdateGuard.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/strings/SVEncodings.h"
#include "core/strings/SVTextUtilities.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/script/SVScript.h"
#include "model/script/scenes/SVScene.h"
#include "model/scripttext/SVSPText.h"
#include "model/tags/SVCustomNavWindowInterface.h"
#include "model/tags/SVTagManager.h"
#include "model/tags/SVTagMode.h"
#include "model/tags/SVTagNotifications.h"
#include "model/tags/display/SVTagsPaneInterface.h"
#include "model/tags/display/SVTagAllFinder.h"
#include "model/tags/display/SVTagDisplayMgr.h"
#include "model/textpanes/SCScriptDisplay.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace {

std::string Trimmed(std::string text)
{
    sv::Trim(text, sv::kTrimSet);
    return text;
}

// The category's definition of the text, any letter case; made when there is none (nil when
// it cannot be made).
SVUUID FindOrCreateDefinition(SVTagManager& manager, const SVUUID& category, const std::string& text)
{
    if (const SVTagDefinition* existing = manager.FindTagDefinitionByText(category, text, true))
        return existing->GetIdentifier();
    return manager.CreateTagDefinition(text, category);
}

} // namespace

SVTagEditController::~SVTagEditController() = default;

bool SVTagEditController::CanShowPopover() const
{
    if (!IsTagModeOn() || !mManager || mManager->IsTaggingLocked())
        return false;
    // The window's active pane must be a script display and hold the focus, so a window showing
    // something else there gets no popover.
    const SCScriptDisplay* pane = mManager->GetScriptDisplay();
    if (!pane || !pane->HasFocus())
        return false;
    return !IsSpellingPanelShown();
}

bool SVTagEditController::IsWithinScrollReach(int x, int y) const
{
    // Both axes must stay below the limit; a move of exactly kScrollReach is already out of reach.
    return std::abs(x - mSavedScrollPosition.x) < kScrollReach && std::abs(y - mSavedScrollPosition.y) < kScrollReach;
}

std::string SVTagEditController::TagFieldText(const std::string& selectedText)
{
    std::string text = Trimmed(selectedText);
    // Trimming has removed the returns at the ends, so only inner ones become spaces: "\rRED\rCAR
    // " gives "RED CAR".
    std::replace(text.begin(), text.end(), '\r', ' ');
    return text;
}

std::string SVTagEditController::TagAllMessage(const std::string& text, int count, const std::string& targetText)
{
    return "Tag: \"" + sv::TruncateWithEllipsis(text, kConfirmationTextLimit, true) + "\"\r\nwill be applied to " +
           std::to_string(count) + " " + (count > 1 ? "instances" : "instance") + " of\r\n\"" +
           sv::TruncateWithEllipsis(targetText, kConfirmationTextLimit, true) + "\"";
}

std::vector<SVTagDefRangeSortable> SVTagEditController::CollectOverlappingDefs(const SVGenericRange<int>& range) const
{
    std::vector<SVTagDefRangeSortable> found;
    const SVTagManager* manager = mManager ? mManager->GetTagManager() : nullptr;
    if (!manager)
        return found;
    // The set puts the rows in display order and merges those equal in entry and start. One
    // definition on {10, 14} and {30, 34} still gives two rows.
    std::set<SVTagDefRangeSortable> ordered;
    for (const auto& [stretch, definition] : manager->LocateDefinitionsInRange(range))
        ordered.insert({SVTagListEntry(*manager, definition), stretch});
    found.assign(ordered.begin(), ordered.end());
    return found;
}

std::string SVTagEditController::GetRangeText(const SVGenericRange<int>& range) const
{
    SVScript* script = mManager ? mManager->GetScript() : nullptr;
    SVSPText* text = script ? script->GetText() : nullptr;
    return text ? text->GetText(SVRangeSpec(range), 0, 0, 0, 0) : std::string();
}

bool SVTagEditController::IsTagAllAllowed(const std::string& targetText) const
{
    SVScript* script = mManager ? mManager->GetScript() : nullptr;
    SVSPText* text = script ? script->GetText() : nullptr;
    // Dividing by 2.0 keeps the half: in a text of 9 units the limit is 4.5, so a target of 4 is
    // allowed and one of 5 is not. An empty text allows none.
    return text && sv::UTF16Length(targetText) < text->GetTextSize() / 2.0;
}

void SVTagEditController::RefreshAfterTagging() const
{
    // Callers must have checked mManager. The rebuild comes first because the tags pane is told to
    // reload right after it.
    mManager->Rebuild();
    if (SVTagsPaneInterface* pane = mManager->GetNavTagsController())
        pane->TagDataChanged();
}

bool SVTagEditController::TagSelection(const SVGenericRange<int>& range, const std::string& text,
                                       const SVUUID& category)
{
    if (!IsTagModeOn() || !mManager)
        return false;
    SVScript* script = mManager->GetScript();
    SVTagManager* manager = mManager->GetTagManager();
    const std::string trimmed = Trimmed(text);
    if (!script || !manager || trimmed.empty() || category.is_nil())
        return false;
    // Opened before the definition is looked up, so a newly made definition and its tag fall into
    // the same undo step.
    const SVUndoRecordingScope step(script, kAddTagAction);
    const SVUUID definition = FindOrCreateDefinition(*manager, category, trimmed);
    if (definition.is_nil())
        return false;
    manager->AddTag(definition, range, true);
    RefreshAfterTagging();
    if (SVSPText* scriptText = script->GetText())
        scriptText->InvalidateView();
    manager->NotifyDocModified();
    return true;
}

std::vector<int> SVTagEditController::FindOccurrences(const std::string& targetText) const
{
    SVTagAllFinder finder(mManager ? mManager->GetScriptDisplay() : nullptr);
    return finder.FindAll(targetText);
}

bool SVTagEditController::ConfirmTagAll(const std::string& text, int count, const std::string& targetText) const
{
    // Only the answer 0 counts as consent; any other cancels.
    return ShowAlert("Tag All", TagAllMessage(text, count, targetText), 1) == 0;
}

bool SVTagEditController::TagAll(const std::string& text, const SVUUID& category, const std::string& targetText)
{
    SVScript* script = mManager ? mManager->GetScript() : nullptr;
    SVTagManager* manager = mManager ? mManager->GetTagManager() : nullptr;
    SVSPText* scriptText = script ? script->GetText() : nullptr;
    if (!scriptText || !manager || !manager->FindTagCategory(category))
        return false;
    // The same text as tagging the selection finds or makes, so an existing tag is found.
    const std::string trimmed = Trimmed(text);
    if (trimmed.empty())
        return false;
    // Searching and asking come before the undo scope, so a cancelled or fruitless Tag All makes
    // no definition and opens no undo step.
    const std::vector<int> starts = FindOccurrences(targetText);
    if (starts.empty() || !ConfirmTagAll(trimmed, static_cast<int>(starts.size()), targetText))
        return false;
    const SVUndoRecordingScope step(script, kTagAllAction);
    const SVUUID definition = FindOrCreateDefinition(*manager, category, trimmed);
    if (definition.is_nil())
        return false;
    // Starts and length are both UTF-16 units: a target of 3 units found at 5 and 20 gives {5, 8}
    // and {20, 23}.
    const int length = sv::UTF16Length(targetText);
    bool tagged = true;
    {
        // One batch: the text lays out and redraws once, not once per occurrence.
        SVTextUpdateGuard batch(scriptText, 1);
        // AddTag stands left of the &&, so it runs for each occurrence even after one has failed.
        // With the operands swapped, the first failure would leave the rest untagged.
        for (const int start : starts)
            tagged = manager->AddTag(definition, SVGenericRange<int>(start, start + length, false), true) != 0 && tagged;
        batch.End(1);
    }
    RefreshAfterTagging();
    manager->NotifyDocModified();
    return tagged;
}

void SVTagEditController::DeleteTag(const SVGenericRange<int>& range, const SVUUID& definition)
{
    SVScript* script = mManager ? mManager->GetScript() : nullptr;
    SVTagManager* manager = mManager ? mManager->GetTagManager() : nullptr;
    if (!script || !manager)
        return;
    {
        // The inner block ends the undo scope before the lists, the navigator and the observers
        // hear of the deletion.
        const SVUndoRecordingScope step(script, kDeleteTagAction);
        manager->RemoveTagFromRange(range, definition);
    }
    mManager->Rebuild();
    RefreshNavigatorForTags(script, true, true);
    manager->NotifyDocModified();
    SVNotificationCenter::GetInstance().PostNotification(sv::tags::kTagItemWasDeleted);
}

bool SVTagEditController::TagSceneHeading(int sceneIndex, const std::string& text, const SVUUID& category)
{
    SVScript* script = mManager ? mManager->GetScript() : nullptr;
    if (!script || sceneIndex < 0 || sceneIndex >= script->GetSceneCount())
        return false;
    // Going through TagSelection gives a heading the same tag mode check, trimming and undo action
    // as a selection in the text.
    return TagSelection(script->GetScene(sceneIndex).GetHeadingParagraphRange(), text, category);
}

void RefreshNavigatorForTags(SVTagScript* script, bool redrawText, bool refreshTable)
{
    // A null script or navigator skips only the redraw; the tags pane can still be reloaded below.
    if (SVCustomNavWindowInterface* navigator = GetNavigatorWindowInterface(); navigator && redrawText && script)
        navigator->RedrawScriptText(*script);
    if (!refreshTable)
        return;
    if (const SVTagsPaneHook* hook = SVTagsPaneHook::GetExisting())
        if (SVTagsPaneInterface* pane = hook->GetNavTagsController())
            pane->TagDataChanged();
}
