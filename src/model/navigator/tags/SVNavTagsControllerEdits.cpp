/*
 * Carries out what the user does to tags and tag categories in the navigator pane: adding,
 * editing, reordering, deleting, importing and choosing which tags are listed. The edits share a
 * path: they take the front script, check CanEdit, ask the user where a choice or warning is
 * needed, and then change the script's tag manager while an SVUndoRecordingScope is alive. That
 * scope sits in a block of its own, so the undo step has ended before the pane is refreshed and
 * NotifyDocModified is called. Refused edits return before that call, so they do not mark the
 * document as modified.
 */
#include "model/navigator/tags/SVNavTagsController.h"

#include "core/files/SVFileSpec.h"
#include "core/geometry/SVGenericPoint.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/display/SVContextMenu.h"
#include "core/services/display/SVContextMenuItem.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/strings/SVTextUtilities.h"
#include "model/documents/SVXMLDocument.h"
#include "model/documents/SVXMLDocumentFactory.h"
#include "model/navigator/SVNavigator.h"
#include "model/navigator/SVNavigatorWindow.h"
#include "model/script/SVScript.h"
#include "model/scriptxml/tags/SVXMLTagDataNode.h"
#include "model/scripttext/SVSPText.h"
#include "model/tables/SVDynamic.h"
#include "model/tags/SVTagManager.h"
#include "model/tags/display/SVTagDisplayMgr.h"
#include "model/tags/display/SVTagEditController.h"
#include "model/tags/display/SVTagListMode.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLReadNode.h"

#include <memory>

namespace {

void Post(const char* name, const std::string& info = std::string())
{
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    // An empty info string selects the plain notification, so observers cannot be sent an empty
    // info through this helper.
    if (info.empty())
        centre.PostNotification(name);
    else
        centre.PostNotificationWithInfo(name, info);
}

// The navigator window's current table shows the new tags.
void RefreshNavigatorTable()
{
    SVNavigatorWindow* window = SVNavigator::GetInstance()->GetWindow();
    // Both the window and its current table may be null, and then there is nothing to refresh.
    if (SVDynamic* dynamic = window ? window->GetCurrentDynamic() : nullptr)
        dynamic->Refresh();
}

} // namespace

// Returns true when the name may be used for the given category. A caller that passes an error
// string gets the message there and no alert appears; with a null pointer the alert is shown here.
// Without a front tag manager the result is false and the error string is left as it was.
bool SVNavTagsController::CheckCategoryName(const std::string& name, const SVUUID& category, std::string* error)
{
    const SVTagManager* manager = GetFrontTagManager();
    if (!manager)
        return false;
    if (manager->IsCategoryNameAvailable(name, category))
        return true;
    if (error)
        *error = kDuplicateCategory;
    else
        ShowAlert(kDuplicateCategory, kDuplicateCategoryInfo, kAlertOK);
    return false;
}

bool SVNavTagsController::AddCategory(const std::string& name, const SVFontDesc& style, std::string* error)
{
    SVScript* script = GetFrontScript();
    // The name check stands last because it can raise an alert: with no script or no right to
    // edit, the user is not told about a duplicate. The nil ID stands for a category that does not
    // exist yet.
    if (!script || !CanEdit() || !CheckCategoryName(name, SVUUID::Nil(), error))
        return false;
    SVTagManager& manager = *script->GetTagManager();
    {
        const SVUndoRecordingScope step(script, kAddCategoryAction);
        // A nil ID means that nothing was created, so the method leaves without rebuilding lists
        // or marking the document.
        if (manager.CreateTagCategory(name, style).is_nil())
            return false;
    }
    // The display manager's list is rebuilt before ReloadCategories runs, and the category is
    // added even when there is no display manager.
    if (SVTagDisplayMgr* display = GetDisplayMgr())
        display->RebuildCategoryList();
    ReloadCategories();
    manager.NotifyDocModified();
    return true;
}

bool SVNavTagsController::EditCategory(int index, const std::string& name, const SVFontDesc& style)
{
    SVScript* script = GetFrontScript();
    const SVTagCategory* category = GetCategoryAt(index);
    if (!script || !category || !CanEdit())
        return false;
    const SVUUID id = category->GetIdentifier();
    // The category's own ID goes into the check so that keeping the present name while changing
    // only the style can be told apart from taking another category's name. The null error makes a
    // refusal appear as an alert.
    if (!CheckCategoryName(name, id, nullptr))
        return false;
    SVTagManager& manager = *script->GetTagManager();
    {
        const SVUndoRecordingScope step(script, kEditCategoryAction);
        if (!manager.UpdateTagCategory(id, name, style, -1))
            return false;
    }
    RefreshNavigatorForTags(script, true, false);
    manager.NotifyDocModified();
    Post(kTagItemWasEdited);
    return true;
}

// Swaps the selected category with the one above or below it and lets the selection follow. The
// stored row is one higher than the index GetCategoryAt takes. Moving row 3 up swaps indexes 2 and
// 1 and selects row 2; moving it down swaps indexes 2 and 3 and selects row 4.
void SVNavTagsController::MoveCategory(bool up)
{
    SVScript* script = GetFrontScript();
    SVNavTagCtlrSettings settings = GetSettings();
    const int row = settings.categoryRow;
    const SVTagCategory* moving = GetCategoryAt(row - 1);
    const SVTagCategory* neighbour = GetCategoryAt(up ? row - 2 : row);
    // A missing neighbour stops the move at either end of the list: row 1 moved up asks for index
    // -1. This relies on GetCategoryAt giving null for an index outside the list.
    if (!script || !moving || !neighbour || !CanEdit())
        return;
    SVTagManager& manager = *script->GetTagManager();
    {
        const SVUndoRecordingScope step(script, kReorderCategoryAction);
        if (!manager.SwapCategorySortOrder(moving->GetIdentifier(), neighbour->GetIdentifier()))
            return;
    }
    // The row changes only after the swap succeeded, and it is stored and applied before Refresh
    // so that the redrawn pane selects the category that moved.
    settings.categoryRow = up ? row - 1 : row + 1;
    StorePaneSettings(settings);
    ApplySettings(settings);
    Refresh();
    manager.NotifyDocModified();
}

void SVNavTagsController::DeleteCategory()
{
    SVScript* script = GetFrontScript();
    SVTagDisplayMgr* display = GetDisplayMgr();
    const SVUUID id = GetSelectedCategoryId();
    if (!script || !display || id.is_nil() || !CanEdit())
        return;
    SVTagManager& manager = *script->GetTagManager();
    const SVTagCategory* category = manager.FindTagCategory(id);
    if (!category)
        return;
    std::string message;
    std::string informative;
    // A category in use takes its tags with it, so the alert lists them. For a used category
    // "Props" the message is "Deleting Props will also delete the following Tags:"; an unused one
    // gets the plain question and no informative text.
    if (manager.IsCategoryInUse(id)) {
        message = "Deleting " + category->GetName() + " will also delete the following Tags:";
        informative = display->GetCategoryTagsText();
    } else {
        message = "Are you sure you want to delete the Category\n" + category->GetName() + "?";
    }
    if (ShowAlert(message, informative, kAlertOKCancel, nullptr, nullptr, "Delete") != kAlertResultOK)
        return;
    {
        const SVUndoRecordingScope step(script, kDeleteCategoryAction);
        manager.DeleteTagCategory(id);
    }
    // The display lists are rebuilt first, so that what TagDataChanged and the observers of the
    // notification cause to be read no longer holds the deleted category.
    display->RebuildAll();
    TagDataChanged();
    manager.NotifyDocModified();
    Post(kTagItemWasDeleted);
}

// Changes a tag's text, category and links, or merges it into a tag that already has the new text
// in that category. Returns true only when the manager reports a change. The links matter on the
// update path only; a merge does not use them.
bool SVNavTagsController::EditTag(const SVUUID& definition, const std::string& text, const SVUUID& category,
                                  const std::set<SVUUID>& links)
{
    SVScript* script = GetFrontScript();
    SVTagManager* manager = script ? script->GetTagManager() : nullptr;
    // A null here covers three cases at once: no front script, no tag manager and an unknown
    // definition. The manager can therefore be used without a further check below.
    const SVTagDefinition* edited = manager ? manager->FindTagDefinition(definition) : nullptr;
    if (!edited || !CanEdit())
        return false;
    std::string trimmed = text;
    sv::Trim(trimmed, sv::kTrimSet);
    // Refused before any step opens: an empty text, or a category that is not there.
    if (trimmed.empty() || !manager->FindTagCategory(category))
        return false;
    bool changed = false;
    // The tag's own ID is passed along because a hit on the tag itself would offer to merge it
    // with itself. Changing "Hat" to "Cap" where "Cap" exists in the category finds that other tag
    // and asks whether to merge "Hat" with "Cap".
    const SVUUID duplicate = manager->FindTagDefinitionIdByText(trimmed, category, definition);
    if (!duplicate.is_nil()) {
        const std::string informative = "This tag already exists in the selected category.\nWould you like to merge \"" +
                                        edited->GetText() + "\" with \"" + text + "\"?";
        if (ShowAlert("Duplicate tag:", informative, kAlertOKCancel, nullptr, nullptr, "Merge", "Cancel") !=
            kAlertResultOK)
            return false;
        // The step opens after the answer, so a cancelled merge leaves no undo step behind.
        const SVUndoRecordingScope step(script, kMergeTagsAction);
        changed = manager->MergeTagDefinitions(definition, duplicate);
    } else {
        const SVUndoRecordingScope step(script, kEditTagAction);
        changed = manager->UpdateTagDefinition(text, definition, category, links);
    }
    // The pane and navigator are refreshed even if the manager reports no change; only the
    // modified mark and the notification depend on it.
    Refresh();
    RefreshNavigatorForTags(script, true, false);
    if (!changed)
        return false;
    manager->NotifyDocModified();
    Post(kTagItemWasEdited, kEditedInfoUpdate);
    return true;
}

void SVNavTagsController::DeleteTag(bool fromSceneList)
{
    SVScript* script = GetFrontScript();
    SVTagDisplayMgr* display = GetDisplayMgr();
    const SVUUID id = fromSceneList ? GetSelectedSceneTagId() : GetSelectedScriptTagId();
    if (!script || !display || id.is_nil() || !CanEdit())
        return;
    // "Scene Only" is offered for a tag the current scene uses, whatever category is chosen.
    bool inScene = fromSceneList;
    // The scan is skipped for a tag picked in the scene list, which is in the scene already.
    // Otherwise it stops at the first row with the same ID.
    for (int row = 0; !inScene && row < display->GetTagCount(SVTagDisplayMgr::kTagsInScene); ++row) {
        const SVTagDefinition* used = display->GetTagAt(row, SVTagDisplayMgr::kTagsInScene);
        inScene = used && used->GetIdentifier() == id;
    }
    const int answer = ShowSheetAlert(std::string(), kDeleteTagQuestion, std::string(), "Entire Script", "Scene Only",
                                      "Cancel", true, inScene, true);
    // The first button counts only while the tag is in the scene. Any answer other than that or
    // the second button returns before an undo step is opened.
    const bool sceneOnly = answer == kSheetFirstButton && inScene;
    if (!sceneOnly && answer != kSheetSecondButton)
        return;
    SVTagManager& manager = *script->GetTagManager();
    {
        const SVUndoRecordingScope step(script, kDeleteTagAction);
        if (sceneOnly)
            manager.RemoveTagFromScene(display->GetCurrentSceneIndex(), id);
        else
            manager.DeleteTagDefinition(id);
    }
    // The scene's tag numbers may have changed with the removal.
    display->CollectSceneTags();
    display->RebuildTagLists();
    TagDataChanged();
    manager.NotifyDocModified();
    Post(kTagItemWasDeleted);
}

void SVNavTagsController::ImportCategoriesFromFile()
{
    SVScript* asked = GetFrontScript();
    if (!asked || !CanEdit())
        return;
    // The question is answered later, when the script or this pane may be gone. The weak pointers
    // detect that without keeping either alive. The text is compared as well as the script
    // pointer, because a new script could have the address of a deleted one.
    const std::weak_ptr<SVSPText> askedText = asked->GetSharedText();
    const std::weak_ptr<SVNavTagsController*> pane = mLifetime;
    ShowAlertAsync(kImportQuestion, kImportQuestionInfo, kAlertOKCancel, nullptr, nullptr, "Continue", std::string(),
                   [asked, askedText, pane](int answer) {
                       // The answer belongs to the script the question was about: it must still be
                       // there and in front.
                       const auto inFront = [&] {
                           const std::shared_ptr<SVSPText> text = askedText.lock();
                           return text && GetFrontScript() == asked && asked->GetSharedText() == text;
                       };
                       const std::shared_ptr<SVNavTagsController*> self = pane.lock();
                       if (answer != kAlertResultOK || !self || !*self || !inFront())
                           return;
                       const SVFileSpec file = (*self)->ChooseImportFile();
                       // Choosing a file takes time too, so the front script and the right to edit
                       // are checked again before the script is touched.
                       if (!file.Exists() || !inFront() || !(*self)->CanEdit())
                           return;
                       // ImportFrom leaves this message in place when the document cannot be
                       // created and overwrites it when the file has no categories.
                       std::string error = kImportCannotOpen;
                       if (!(*self)->ImportFrom(*asked, file, error))
                           ShowAlert("Error", error, kAlertOK);
                   });
}

// Replaces the script's tag data with the categories of an XML file. Both checks come before
// Clear, so a refused file leaves the existing tags alone.
bool SVNavTagsController::ImportFrom(SVScript& script, const SVFileSpec& file, std::string& error)
{
    const std::unique_ptr<SVXMLDocument> document = SVXMLDocumentFactory::GetInstance()->CreateFromFile(file.GetPath());
    if (!document)
        return false;
    SVXML& xml = document->GetXML();
    xml.SetCurrentNode(xml.GetRootNode());
    const SVXMLReadNode tagData(xml, "TagData");
    bool hasCategories = false;
    // The categories must be nested as TagData, TagCategories, TagCategory. A file whose
    // TagCategories element is empty is refused like one without it.
    if (tagData.Exists()) {
        const SVXMLReadNode categories(xml, "TagCategories");
        hasCategories = categories.Exists() && SVXMLReadNode(xml, "TagCategory").Exists();
    }
    // Only a file that brings categories replaces the script's tags.
    if (!hasCategories) {
        error = kImportNoCategories;
        return false;
    }
    {
        const SVUndoRecordingScope step(&script, kImportCategoriesAction);
        // Clearing and reading share one undo step, so the old tags and the imported categories
        // are exchanged as a single action.
        script.GetTagManager()->Clear();
        SVXMLTagDataNode(xml, script).ReadCategories();
    }
    Refresh();
    RefreshNavigatorTable();
    script.GetTagManager()->NotifyDocModified();
    return true;
}

void SVNavTagsController::ShowTagListMenu(int x, int y)
{
    const int mode = sv::tags::GetTagListMode(SVTagDisplayMgr::kDefaultScriptTagsMode);
    struct Entry {
        const char* title;
        int command;
        int mode;
    };
    static constexpr Entry kEntries[] = {{"All Tags", kAllTagsCommand, SVTagDisplayMgr::kAllTags},
                                         {"Tags in Scene", kTagsInSceneCommand, SVTagDisplayMgr::kTagsInScene},
                                         {"Tags with Category", kTagsWithCategoryCommand,
                                          SVTagDisplayMgr::kTagsWithCategory}};
    SVContextMenuItem::List items;
    for (const Entry& entry : kEntries)
        items.push_back(std::make_shared<SVContextMenuItem>(std::string(entry.title), entry.command, true,
                                                            entry.mode == mode, std::string(), std::string()));
    SVContextMenu menu;
    const SVContextMenuItem chosen = menu.Track(SVGenericPoint<int>(x, y), items);
    // An invalid item means that nothing was chosen. It becomes command 0, which leaves the list
    // as it is provided that no entry uses 0 as its command.
    const int command = chosen.IsValid() ? chosen.GetCommandID() : 0;
    const Entry* picked = nullptr;
    for (const Entry& entry : kEntries)
        if (entry.command == command)
            picked = &entry;
    if (!picked)
        return;
    if (SVTagDisplayMgr* display = GetDisplayMgr()) {
        SVNavTagCtlrSettings settings = GetCurrentSettings();
        // A row number of the old list means nothing in the new one, so the tag selection is
        // dropped before the mode changes.
        settings.scriptTagRow = -1;
        display->SetPaneSettings(settings);
        display->SetTagListMode(picked->mode, true);
    } else {
        // Without a display manager the choice is still stored, and GetTagListMode can offer it
        // the next time the menu opens.
        sv::tags::StoreTagListMode(picked->mode);
    }
    Refresh();
}
