/*
 * Keeps the tags pane in step with the script in front. Notifications and pane changes lead to a
 * scene index, which SelectScene stores in the active script pane and passes on to the tag display
 * manager; Refresh then rebuilds the manager's lists and the heading. The scene must be set before
 * the refresh, because the heading reads the manager's current scene. The getters look up the
 * manager and front script on each call and fall back to zero, null or a nil id when these are
 * absent.
 */
#include "model/navigator/tags/SVNavTagsController.h"

#include "core/resources/SVStringResource.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/display/SVDisplayPane.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVNavigationMessages.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/script/SVScript.h"
#include "model/script/scenes/SVScene.h"
#include "model/scripttext/SVSPText.h"
#include "model/tags/SVTagManager.h"
#include "model/tags/SVTagMode.h"
#include "model/tags/display/SVTagDisplayMgr.h"

#include <algorithm>

SVNavTagsController::SVNavTagsController()
{
    if (SVTagDisplayMgr* manager = GetDisplayMgr())
        manager->SetCurrentSceneFromPane(nullptr);
}

SVNavTagsController::~SVNavTagsController()
{
    // A virtual call in a destructor runs this class's version, so a subclass's override of
    // StopObserving is not reached from here.
    StopObserving();
}

SVScript* SVNavTagsController::GetFrontScript()
{
    SVDisplayMgr* display = SVDisplayMgr::GetInstance().get();
    return display ? display->GetFrontScript() : nullptr;
}

SVTagDisplayMgr* SVNavTagsController::GetDisplayMgr() { return GetCurrentTagDisplayMgr(); }

SVTagManager* SVNavTagsController::GetFrontTagManager()
{
    SVScript* script = GetFrontScript();
    return script ? script->GetTagManager() : nullptr;
}

SVScriptPaneInterface* SVNavTagsController::ActiveScriptPane()
{
    SVDisplayMgr* display = SVDisplayMgr::GetInstance().get();
    // An active pane of another kind fails the cast and counts as no script pane.
    return display ? dynamic_cast<SVScriptPaneInterface*>(display->GetActivePane()) : nullptr;
}

// Counts by scene indexes: the scene of the selection's first position and that of its last are
// compared. A selection from scene 2 to scene 4 gives 4 - 2 + 1 = 3.
int SVNavTagsController::CountSelectedScenes()
{
    SVScriptPaneInterface* pane = ActiveScriptPane();
    auto* script = pane ? dynamic_cast<SVScript*>(pane->GetScript()) : nullptr;
    SVSPText* text = script ? script->GetText() : nullptr;
    if (!text || script->GetSceneCount() == 0)
        return 0;
    const SVGenericRange<int> selection = text->ResolveRange(SVSelectionRangeSpec());
    if (selection.start == kUnresolvedRangeStart)
        return 0;
    // A position in no scene (before the first heading) answers the count.
    const int count = script->GetSceneCount();
    const int first = script->GetSceneIndexAt(selection.start);
    // The end is exclusive, so a selection that stops right where the next scene starts does not
    // count that scene. For a bare caret, end - 1 lies before start, and the maximum brings it
    // back to the caret.
    const int last = script->GetSceneIndexAt(std::max(selection.start, selection.end - 1));
    // The last position lies in no scene, so the selection touches none.
    if (last >= count)
        return 0;
    // A selection that starts before the first heading covers the scenes from 0 on: ending in
    // scene 1 gives 1 + 1 = 2.
    return first >= count ? last + 1 : last - first + 1;
}

// ---- the bottom pane ----

void SVNavTagsController::Refresh()
{
    SVTagDisplayMgr* manager = GetDisplayMgr();
    if (manager && GetFrontScript())
        manager->Rebuild();
    UpdateHeading();
}

void SVNavTagsController::UpdateFromActivePane()
{
    // The scene comes first, since Refresh builds the lists and the heading for the scene the
    // manager then holds.
    SyncToSelection();
    Refresh();
}

void SVNavTagsController::AttachToPane(SVScriptPaneInterface* pane)
{
    if (SVTagDisplayMgr* manager = GetDisplayMgr())
        manager->SetCurrentSceneFromPane(pane);
}

void SVNavTagsController::StartObserving()
{
    StartObservingNavigation();
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    // The cast picks the observer base of this multiply inherited object; StopObserving passes the
    // same base, so adding and removing name the same pointer.
    centre.AddObserver(static_cast<SVNavBottomPaneObserver*>(this), kNavigatorSelectedScene);
    centre.AddObserver(static_cast<SVNavBottomPaneObserver*>(this), kBufferedSelectionChange);
}

void SVNavTagsController::StopObserving()
{
    SVNotificationCenter::GetInstance().RemoveObserver(static_cast<SVNavBottomPaneObserver*>(this), std::string());
}

// Two messages carry a scene index and are followed directly; a buffered selection change carries
// none that is used here, so the scene is worked out from the active pane. Other names go to the
// base class.
void SVNavTagsController::Notify(const SVNotification& notification)
{
    const std::string name = notification.GetName();
    const auto followScene = [this](int scene) {
        SelectScene(scene);
        Refresh();
        if (SVTagDisplayMgr* manager = GetDisplayMgr())
            manager->RebuildTagLists();
    };
    if (name == kNavigatorSelectedScene) {
        if (const auto* message = dynamic_cast<const SVSelectSceneMessage*>(notification.GetMessage()))
            followScene(message->GetScene());
    } else if (name == kSelectParagraph) {
        const auto* message = dynamic_cast<const SVSelectParagraphMessage*>(notification.GetMessage());
        // Only locators of kind 0 have their value taken as a scene index; other kinds leave the
        // pane as it is.
        if (message && message->GetLocator().kind == 0)
            followScene(static_cast<int>(message->GetLocator().value));
    } else if (name == kBufferedSelectionChange) {
        SyncToSelection();
        Refresh();
    } else {
        SVNavBottomPaneObserver::Notify(notification);
    }
}

// A stored index wins over the selection. With -1 stored and the selection starting in scene 4,
// the answer is 4; a start in no scene yields the scene count, which is turned into -1.
int SVNavTagsController::GetPaneSceneIndex(SVScriptPaneInterface* pane) const
{
    if (!pane)
        return -1;
    const int stored = pane->GetTagsSceneIndex();
    auto* script = dynamic_cast<SVScript*>(pane->GetScript());
    SVSPText* text = script ? script->GetText() : nullptr;
    if (stored != -1 || !text)
        return stored;
    const SVGenericRange<int> selection = text->ResolveRange(SVSelectionRangeSpec());
    if (selection.start == kUnresolvedRangeStart)
        return -1;
    const int index = script->GetSceneIndexAt(selection.start);
    return index < script->GetSceneCount() ? index : -1;
}

void SVNavTagsController::SyncToSelection()
{
    SVScriptPaneInterface* pane = ActiveScriptPane();
    auto* script = pane ? dynamic_cast<SVScript*>(pane->GetScript()) : nullptr;
    // A count of exactly 1 also proves that the text exists, the selection resolves and the script
    // has at least one scene, so the lines below don't test these again. Several scenes, like
    // none, select -1.
    if (!script || CountSelectedScenes() != 1) {
        SelectScene(-1);
        return;
    }
    const SVGenericRange<int> selection = script->GetText()->ResolveRange(SVSelectionRangeSpec());
    // With 5 scenes, a start before the first heading answers 5 and falls back to scene 0, the one
    // scene the selection then reaches.
    const int at = script->GetSceneIndexAt(selection.start);
    // The scene of the selection's start, or the first one when the selection starts before it.
    const SVScene scene = script->GetScene(at < script->GetSceneCount() ? at : 0);
    const SVScript::SceneVector scenes = script->GetScenesFromRange(SVRangeSpec(scene.GetRange()));
    // When the range yields no scene, the current one stays selected.
    if (!scenes.empty())
        SelectScene(script->FindSceneIndex(scenes.front()));
}

// The leading colons call the free function; without them the method would call itself without
// end.
void SVNavTagsController::ToggleTagMode() { ::ToggleTagMode(); }

// ---- state ----

void SVNavTagsController::SelectScene(int sceneIndex)
{
    SVTagDisplayMgr* manager = GetDisplayMgr();
    SVNavTagCtlrSettings settings = GetSettings();
    const int current = manager ? manager->GetCurrentSceneIndex() : -1;
    // Going from scene 2 to scene 5 with row 3 selected resets the row to -1; choosing scene 2
    // again keeps row 3.
    if (sceneIndex != current && settings.sceneTagRow != -1) {
        // Another scene: its tag list is another one, so nothing stays selected in it.
        settings.sceneTagRow = -1;
        ApplySettings(settings);
    }
    SVScriptPaneInterface* pane = ActiveScriptPane();
    if (!pane || !pane->GetScript())
        return;
    // Index and settings are stored before the manager is called, because it is given the pane and
    // not the index.
    pane->SetTagsSceneIndex(sceneIndex);
    pane->SetTagsPaneSettings(settings);
    if (manager)
        manager->SetCurrentSceneFromPane(pane);
}

// The count comes from the active pane's selection, the text from the manager's current scene. No
// scene gives an empty, disabled heading; two or more give a shared text, also disabled.
void SVNavTagsController::UpdateHeading()
{
    const int scenes = CountSelectedScenes();
    std::string heading;
    if (scenes == 1)
        heading = GetCurrentScene().GetHeadingText();
    else if (scenes >= 2)
        heading = GetStringResourceText(SVStringResourceFactory::CreateStringResource(kSeveralScenesString));
    SetHeadingEnabled(scenes == 1);
    SetHeadingText(heading);
}

SVNavTagCtlrSettings SVNavTagsController::GetCurrentSettings() const
{
    SVScriptPaneInterface* pane = ActiveScriptPane();
    if (!pane || !pane->GetScript())
        return {};
    const SVNavTagCtlrSettings settings = pane->GetTagsPaneSettings();
    // Settings that fail their own check are replaced as a whole by the defaults, never repaired
    // field by field.
    return settings.IsValid() ? settings : SVNavTagCtlrSettings{};
}

void SVNavTagsController::StorePaneSettings(const SVNavTagCtlrSettings& settings)
{
    SVScriptPaneInterface* pane = ActiveScriptPane();
    if (pane && pane->GetScript())
        pane->SetTagsPaneSettings(settings);
}

SVScene SVNavTagsController::GetCurrentScene() const
{
    SVTagDisplayMgr* manager = GetDisplayMgr();
    SVScript* script = GetFrontScript();
    // The index is tested before use because -1 stands for no current scene.
    if (!manager || !script || manager->GetCurrentSceneIndex() < 0)
        return SVScene();
    return script->GetScene(manager->GetCurrentSceneIndex());
}

int SVNavTagsController::GetCategoryCount() const
{
    const SVTagDisplayMgr* manager = GetDisplayMgr();
    // Without a front script the count is zero even if the manager still exists, so a table filled
    // by this count shows no rows.
    return manager && GetFrontScript() ? manager->GetCategoryCount() : 0;
}

const SVTagCategory* SVNavTagsController::GetCategoryAt(int index) const
{
    const SVTagDisplayMgr* manager = GetDisplayMgr();
    return manager ? manager->GetCategoryAt(index) : nullptr;
}

SVUUID SVNavTagsController::GetCategoryIdAt(int index) const
{
    const SVTagDisplayMgr* manager = GetDisplayMgr();
    return manager ? manager->GetCategoryIdAt(index) : SVUUID::Nil();
}

int SVNavTagsController::GetSceneTagCount() const
{
    const SVTagDisplayMgr* manager = GetDisplayMgr();
    return manager && GetFrontScript() ? manager->GetSceneTagCount() : 0;
}

const SVTagDefinition* SVNavTagsController::GetSceneTagAt(int row) const
{
    const SVTagDisplayMgr* manager = GetDisplayMgr();
    return manager ? manager->GetSceneTagAt(row) : nullptr;
}

int SVNavTagsController::GetScriptTagCount() const
{
    const SVTagDisplayMgr* manager = GetDisplayMgr();
    return manager && GetFrontScript() ? manager->GetScriptTagCount() : 0;
}

const SVTagDefinition* SVNavTagsController::GetScriptTagAt(int row) const
{
    const SVTagDisplayMgr* manager = GetDisplayMgr();
    return manager ? manager->GetScriptTagAt(row) : nullptr;
}

const SVTagCategory* SVNavTagsController::GetTagCategory(const SVTagDefinition* definition) const
{
    const SVTagDisplayMgr* manager = GetDisplayMgr();
    return manager ? manager->GetTagCategory(definition) : nullptr;
}

SVUUID SVNavTagsController::GetSelectedCategoryId() const
{
    const SVTagDisplayMgr* manager = GetDisplayMgr();
    return manager ? manager->GetSelectedCategoryId() : SVUUID::Nil();
}

// Goes through the definition the manager holds as selected; no selection gives the nil id, as
// does a missing manager.
SVUUID SVNavTagsController::GetSelectedSceneTagId() const
{
    const SVTagDisplayMgr* manager = GetDisplayMgr();
    const SVTagDefinition* definition = manager ? manager->GetSelectedSceneTag() : nullptr;
    return definition ? definition->GetIdentifier() : SVUUID::Nil();
}

SVUUID SVNavTagsController::GetSelectedScriptTagId() const
{
    const SVTagDisplayMgr* manager = GetDisplayMgr();
    const SVTagDefinition* definition = manager ? manager->GetSelectedScriptTag() : nullptr;
    return definition ? definition->GetIdentifier() : SVUUID::Nil();
}

bool SVNavTagsController::CanEdit()
{
    SVScript* script = GetFrontScript();
    SVSPText* text = script ? script->GetText() : nullptr;
    // The text is tested first: it is non-null only when the script is, which makes the script
    // calls after it valid.
    return text && script->GetTagManager() && !text->IsReadOnly() && !IsCommandBlocked();
}
