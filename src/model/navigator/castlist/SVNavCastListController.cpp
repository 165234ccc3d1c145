#include "model/navigator/castlist/SVNavCastListController.h"

#include "core/services/app/SVUsageEvents.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/display/SVDisplayPane.h"
#include "core/services/display/SVTextUpdateGuard.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVNavigationMessages.h"
#include "core/services/undo/SVUndoObject.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/strings/SVCase.h"
#include "core/strings/SVStringLookup.h"
#include "core/text/formats/SVAttributedString.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/cast/SVCastList.h"
#include "model/fields/SVGalleyTextEdit.h"
#include "model/navigator/SVNavigator.h"
#include "model/navigator/SVNavigatorFront.h"
#include "model/navigator/SVNavigatorPalette.h"
#include "model/navigator/SVNavigatorWindow.h"
#include "model/navigator/castlist/SVNavCastListControllerProtocol.h"
#include "model/script/SVScript.h"
#include "model/script/SVScriptUtils.h"
#include "model/script/castlist/SVCastListUtils.h"
#include "model/script/scenes/SVScene.h"
#include "model/scripttext/SVSPText.h"
#include "model/scriptundo/SVScenePropertyUndoObjects.h"
#include "model/textpanes/SVScriptScenePane.h"

#include <set>
#include <utility>

namespace {

constexpr char kSelectCharacterArc[] = "Select Character Arc";
constexpr char kNavigatorSelectedScene[] = "Navigator Selected Scene";
constexpr char kDocumentClosed[] = "document closed";
constexpr char kScenePropertiesChanged[] = "scene properties changed";
constexpr char kSpeakingSelected[] = "Navigator Speaking Character Selected";
constexpr char kNonSpeakingSelected[] = "Navigator Non-Speaking Character Selected";

// The active display pane when it is a script pane showing scenes of a script.
SVScriptScenePane* ActiveScenePane()
{
    return sv::navigator::ActivePaneAs<SVScriptScenePane>();
}

bool IsScriptPaneActive()
{
    SVDisplayMgr* displays = SVDisplayMgr::GetInstance().get();
    return displays && displays->IsScriptPaneActive();
}

std::string Normalised(std::string name)
{
    sv::ToUpper(name);
    const auto first = name.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = name.find_last_not_of(" \t\r\n");
    return name.substr(first, last - first + 1);
}

// The arc beat stored with the name in the scene: the member whose upper-cased, trimmed name is
// the name's.
SVAttributedString StoredArcBeat(const SVScene& scene, const std::string& name)
{
    const std::string wanted = Normalised(name);
    for (const SVCastMember& member : scene.GetCastList())
        if (Normalised(member.GetName()) == wanted)
            return member.GetDisplayText();
    return SVAttributedString(std::string());
}

// The step of an arc-beat edit keeps the scene's cast list (where the arc beats are) like a cast-
// list edit; its inverse stays a step of the same kind.
void KeepArcBeatStep(SVUndoObject&, SVUndoObject& inverse)
{
    inverse.SetAction(&KeepArcBeatStep);
}

void InstallArcBeatUndo(SVScript& script)
{
    if (script.HasUndoMaker(SVNavCastListController::kArcBeatActionID))
        return;
    script.SetUndoMaker(SVNavCastListController::kArcBeatActionID,
                        [](SVScript& owner, int kind) -> std::unique_ptr<SVUndoObject> {
                            return std::make_unique<SVSceneCastListUndoObject>(kind, owner);
                        });
}

} // namespace

SVNavCastListController::SVNavCastListController()
{
    if (SVScriptScenePane* pane = ActiveScenePane()) {
        const std::vector<SVScene> selected = pane->GetSelectedScenes();
        SVScript* script = pane->GetSceneScript();
        if (script && selected.size() == 1)
            mSceneIndex = script->FindSceneIndex(selected.front());
    }
    StartObserving();
}

SVNavCastListController::~SVNavCastListController()
{
    StopObserving();
}

SVScript* SVNavCastListController::ActivePaneScript() const
{
    SVScriptScenePane* pane = ActiveScenePane();
    return pane ? pane->GetSceneScript() : nullptr;
}

bool SVNavCastListController::IsReadOnly() const
{
    SVScript* script = ActivePaneScript();
    return !script || !script->GetText() || script->GetText()->IsReadOnly();
}

SVScene SVNavCastListController::GetCurrentScene() const
{
    SVScript* script = ActivePaneScript();
    if (!script || mSceneIndex < 0)
        return SVScene();
    return script->GetScene(mSceneIndex);
}

void SVNavCastListController::StartObserving()
{
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    for (const char* name : {kSelectCharacterArc, kNavigatorSelectedScene, kNavigateParagraph, kSelectParagraph,
                             kDocumentClosed})
        centre.AddObserver(static_cast<SVNavBottomPaneObserver*>(this), name);
}

void SVNavCastListController::StopObserving()
{
    SVNotificationCenter::GetInstance().RemoveObserver(static_cast<SVNavBottomPaneObserver*>(this), std::string());
}

void SVNavCastListController::Notify(const SVNotification& notification)
{
    const std::string name = notification.GetName();
    const SVMessage* message = notification.GetMessage();
    if (name == kNavigatorSelectedScene || name == kDocumentClosed) {
        if (const auto* select = dynamic_cast<const SVSelectSceneMessage*>(message))
            SelectSceneAndCharacter(select->GetScene(), std::string());
        RefreshData();
    } else if (name == kSelectParagraph) {
        const auto* select = dynamic_cast<const SVSelectParagraphMessage*>(message);
        if (!select)
            return;
        const SVParagraphLocator& locator = select->GetLocator();
        if (locator.kind >= 3)
            return;
        const int scene = locator.kind == 0 ? static_cast<int>(locator.value) : -1;
        SelectSceneAndCharacter(scene, std::string());
        RefreshData();
    } else if (name == kSelectCharacterArc) {
        if (const auto* arc = dynamic_cast<const SVSelectCharacterArcMessage*>(message)) {
            SelectCharacter(arc->GetCharacterName());
            ShowArcBeat(GetSelectedName());
        }
    } else if (name == kNavigateParagraph) {
        if (const auto* navigate = dynamic_cast<const SVNavigateParagraphMessage*>(message)) {
            const SVParagraphLocator& locator = navigate->GetLocator();
            SelectSceneAndCharacter(locator.kind == 0 ? static_cast<int>(locator.value) : -1, std::string());
        }
        SVNavBottomPaneObserver::Notify(notification);
        RefreshData();
    } else {
        SVNavBottomPaneObserver::Notify(notification);
    }
}

void SVNavCastListController::SelectSceneAndCharacter(int sceneIndex, const std::string& name)
{
    mSceneIndex = sceneIndex;
    mCurrentCharacter = name;
    int row = -1;
    const SVCastList castList = GetCurrentScene().GetCastList();
    for (int index = 0; index < castList.Size(); ++index)
        if (castList.At(index).GetName() == name) {
            row = index;
            break;
        }
    SVScriptScenePane* pane = ActiveScenePane();
    if (pane && pane->GetSceneScript())
        pane->SetNavigatorSceneIndex({sceneIndex, row});
}

SVCastList SVNavCastListController::GetSceneCastList()
{
    if (!IsScriptPaneActive())
        return SVCastList();
    if (mSceneIndex < 0) {
        DisableCastList();
        SetAddEnabled(false);
        SetRemoveEnabled(false);
        return SVCastList();
    }
    const bool blocked = IsCommandBlocked() || IsReadOnly();
    EnableCastList();
    SVCastList castList = GetCurrentScene().GetCastList();
    SetCastListEnabled(true);
    SetAddEnabled(!blocked);
    UpdateRemoveButton();
    return castList;
}

std::string SVNavCastListController::GetSelectedName() const
{
    const int row = GetSelectedRow();
    return row == -1 ? std::string() : GetStringAtRow(row);
}

bool SVNavCastListController::CanRemoveCharacter(const std::string& name) const
{
    const SVScene scene = GetCurrentScene();
    if (!scene.IsValid() || !scene.GetCastList().Contains(name))
        return false;
    return !SVCastListUtils(ActivePaneScript()).IsSpeakingInScene(name, scene);
}

void SVNavCastListController::UpdateRemoveButton()
{
    if (ActivePaneScript() && !GetCurrentScene().GetCastList().IsEmpty())
        SetRemoveEnabled(CanRemoveCharacter(GetSelectedName()) && !IsCommandBlocked() && !IsReadOnly());
    else
        SetRemoveEnabled(false);
}

void SVNavCastListController::SelectCharacter(const std::string& name)
{
    SelectSceneAndCharacter(mSceneIndex, std::string());
    const SVCastList castList = GetCurrentScene().GetCastList();
    int row = -1;
    for (int index = 0; index < castList.Size(); ++index)
        if (sv::CompareIgnoreCase(castList.At(index).GetName(), name) == 0) {
            row = index;
            break;
        }
    if (row == -1) {
        if (!GetSceneCastList().IsEmpty())
            RefreshData();
        row = 0;
    } else {
        SelectSceneAndCharacter(mSceneIndex, name);
    }
    if (!mArcCommitted)
        SelectRow(row);
}

void SVNavCastListController::RefreshData()
{
    const SVCastList castList = GetSceneCastList();
    if (!castList.IsEmpty())
        SelectCharacter(mCurrentCharacter.empty() ? castList.At(0).GetName() : mCurrentCharacter);
    else
        mCurrentCharacter.clear();

    std::string heading;
    if (SVScriptScenePane* pane = ActiveScenePane()) {
        if (pane->GetSelectedScenes().size() >= 2) {
            heading = GetStringResourceText(kSeveralScenesString);
            SetHeadingEnabled(false);
        } else {
            heading = GetCurrentScene().GetHeadingText();
            SetHeadingEnabled(true);
        }
    } else {
        DisableCastList();
        DisableArcBeat();
        SetAddEnabled(false);
        SetRemoveEnabled(false);
    }
    SetHeadingText(heading);

    if (SVGalleyTextEdit* editor = GetArcEditor()) {
        const SVGenericRange<int> selection = editor->GetSelection();
        ShowArcBeat(mCurrentCharacter);
        editor->SelectRange(SVRangeSpec(selection), false);
    }
}

void SVNavCastListController::ShowArcBeat(const std::string& name)
{
    if (name.empty()) {
        SetArcText(SVAttributedString(std::string()));
        DisableArcBeat();
        DeselectAll();
        return;
    }
    SetArcText(StoredArcBeat(GetCurrentScene(), name));
    if (IsCommandBlocked() || IsReadOnly())
        DisableArcBeat();
    else
        EnableArcBeat();
}

void SVNavCastListController::SetArcText(const SVAttributedString& text)
{
    SVGalleyTextEdit* editor = GetArcEditor();
    if (!editor)
        return;
    const SVTextUpdateGuard guard(editor->GetText(), 1);
    editor->SetAttributedText(text);
    editor->SelectRange(SVRangeSpec(0, 0), false);
    editor->Refresh();
}

SVScript* SVNavCastListController::GetScriptHandle() const
{
    return sv::navigator::FrontScript();
}

void SVNavCastListController::SaveEverything()
{
    if (!SVNavigator::GetInstance()->IsEditSaveEnabled())
        return;
    SVNavigatorPalette::GetInstance();
    CommitArcBeat(ActiveScenePane());
}

void SVNavCastListController::SaveForPane(SVScriptPaneInterface* pane)
{
    CommitArcBeat(pane);
}

void SVNavCastListController::CommitArcBeat(SVScriptPaneInterface* pane)
{
    auto* scenePane = dynamic_cast<SVScriptScenePane*>(pane);
    if (mCurrentCharacter.empty() || !scenePane)
        return;
    // The controller that owns the editor commits: the edit is in its field.
    mArcCommitted = false;
    SVScript* script = scenePane->GetSceneScript();
    SVGalleyTextEdit* editor = GetArcEditor();
    const SVScene scene = GetCurrentScene();
    if (!script || !scene.IsValid() || !editor)
        return;
    if (!script->GetText() || script->GetText()->IsReadOnly())
        return;
    SVAttributedString edited;
    editor->GetAttributedText(edited);
    if (edited.GetText() == StoredArcBeat(scene, mCurrentCharacter).GetText())
        return;
    TrackUsageEvent(kArcBeatEdited);
    InstallArcBeatUndo(*script);
    {
        const SVUndoRecordingScope step(script, kArcBeatActionID);
        if (step.IsOpen()) {
            script->SetUndoAction(&KeepArcBeatStep);
            script->NotifyUndoDelegate(kArcBeatActionID, scene.GetOffset());
        }
        scene.SetCharacterText(mCurrentCharacter, edited);
    }
    mArcCommitted = true;
    SVNotificationCenter::GetInstance().PostNotificationWithInfo(kScenePropertiesChanged,
                                                                 std::to_string(scene.GetOffset()), script->GetText());
}

void SVNavCastListController::AddCharacter()
{
    SVScript* script = ActivePaneScript();
    const SVScene scene = GetCurrentScene();
    if (!script || !scene.IsValid() || IsReadOnly())
        return;
    const SVCastListUtils utilities(script);
    const std::string name = utilities.GetNewCharacterName(scene);
    utilities.AddNonSpeakingCharacter(name, scene);
    RefreshData();
    mRecordRenameUndo = false;
    EditCharacter(name);
    ShowArcBeat(mCurrentCharacter);
    TrackUsageEvent(kAddNonSpeaking);
}

void SVNavCastListController::RenameCharacter(const std::string& oldName, const std::string& newName)
{
    SVScript* script = ActivePaneScript();
    const SVScene scene = GetCurrentScene();
    if (!script || !scene.IsValid() || IsReadOnly()) {
        mRecordRenameUndo = true;
        return;
    }
    ReplaceCharacterInScene(oldName, newName, SVCastListUtils(script), scene);
    RefreshData();
}

void SVNavCastListController::ReplaceCharacterInScene(const std::string& oldName, const std::string& newName,
                                                      const SVCastListUtils& utilities, const SVScene& scene)
{
    // Whatever becomes of it, the edit of the added row ends here: a later rename is a step of
    // its own.
    const bool joinsAdd = !mRecordRenameUndo;
    mRecordRenameUndo = true;
    if (oldName == newName)
        return;
    // A speaking character keeps the name the script gives it.
    if (!CanRemoveCharacter(oldName))
        return;
    if (!utilities.ValidateCharacterInScene(newName, scene, [this, oldName] { EditCharacter(oldName); }))
        return;
    SVScript* script = scene.GetScript();
    if (joinsAdd && script) {
        // The rename amends the add's step: undoing once takes the new character out.
        const SVUndoRecordingScope amend(script, SVCastListUtils::kSceneCastListsActionID, true);
        utilities.RenameCharacterInScene(oldName, newName, scene, false);
        return;
    }
    utilities.RenameCharacterInScene(oldName, newName, scene, true);
}

void SVNavCastListController::RemoveSelectedCharacter()
{
    const int row = GetSelectedRow();
    if (row == -1)
        return;
    RemoveCharacter(GetStringAtRow(row));
    if (GetSelectedRow() == -1)
        SelectRow(row < 2 ? 0 : row - 1);
    SelectCharacter(GetSelectedName());
    ShowArcBeat(mCurrentCharacter);
}

void SVNavCastListController::RemoveCharacter(const std::string& name)
{
    SVScript* script = ActivePaneScript();
    const SVScene scene = GetCurrentScene();
    if (!script || !scene.IsValid() || IsReadOnly())
        return;
    if (SVCastListUtils(script).RemoveNonSpeakingCharacterFromScene(name, scene, true))
        TrackUsageEvent(kRemoveNonSpeaking);
}

void SVNavCastListController::AnnounceSelectedCharacter()
{
    const std::string name = GetSelectedName();
    SelectSceneAndCharacter(mSceneIndex, name);
    SVScript* script = ActivePaneScript();
    const SVScene scene = GetCurrentScene();
    if (!script || !scene.IsValid())
        return;
    const bool speaking = SVCastListUtils(script).IsSpeakingInScene(name, scene);
    SVNotificationCenter::GetInstance().PostNotificationWithInfo(speaking ? kSpeakingSelected : kNonSpeakingSelected,
                                                                 name, script->GetText());
}

void SVNavCastListController::DisableAll()
{
    DisableCastList();
    DisableArcBeat();
    SetAddEnabled(false);
    SetRemoveEnabled(false);
}

bool SVNavCastListController::IsSelectionInOutlineElement() const
{
    SVScriptScenePane* scenePane = ActiveScenePane();
    auto* pane = dynamic_cast<SVDisplayPane*>(scenePane);
    SVScript* script = scenePane ? scenePane->GetSceneScript() : nullptr;
    if (!pane || !script)
        return false;
    static const std::set<int> outlineTypes = {8, 12, 16, 18};
    for (const SVGenericRange<int>& range : pane->GetSelectedRanges())
        if (SVScriptUtils::DoesRangeContainElementInTypeList(*script, range, outlineTypes))
            return true;
    return false;
}

void SVNavCastListController::UpdateFromActivePane()
{
    SVScriptScenePane* pane = ActiveScenePane();
    if (!pane) {
        SelectSceneAndCharacter(-1, std::string());
        return;
    }
    if (IsSelectionInOutlineElement()) {
        SelectSceneAndCharacter(-1, std::string());
        DisableAll();
        return;
    }
    const std::vector<SVScene> selected = pane->GetSelectedScenes();
    SVScript* script = pane->GetSceneScript();
    if (script && selected.size() == 1) {
        const SVScript::SceneVector scenes = script->GetScenesFromRange(SVRangeSpec(selected.front().GetRange()));
        if (!scenes.empty())
            SelectSceneAndCharacter(script->FindSceneIndex(scenes.front()), mCurrentCharacter);
        return;
    }
    SelectSceneAndCharacter(-1, std::string());
}

void SVNavCastListController::AttachToPane(SVScriptPaneInterface* given)
{
    auto* pane = given ? dynamic_cast<SVScriptScenePane*>(given) : ActiveScenePane();
    SVScript* script = pane ? pane->GetSceneScript() : nullptr;
    if (!script) {
        mSceneIndex = -1;
        mCurrentCharacter.clear();
        DisableAll();
        return;
    }
    if (IsSelectionInOutlineElement()) {
        SelectSceneAndCharacter(-1, std::string());
        DisableAll();
        RefreshData();
        return;
    }
    const SVScriptPaneInterface::NavigatorSceneIndex remembered = pane->GetNavigatorSceneIndex();
    mSceneIndex = remembered.first;
    const std::vector<SVScene> selected = pane->GetSelectedScenes();
    if (mSceneIndex == -1 && selected.size() == 1)
        mSceneIndex = script->FindSceneIndex(selected.front());
    const SVCastList castList = GetCurrentScene().GetCastList();
    const int row = remembered.second;
    mCurrentCharacter = row >= 0 && row < castList.Size() ? castList.At(row).GetName() : std::string();
    RefreshData();
}

int SVNavCastListController::GetSelectedItemID(SVScriptPaneInterface* pane)
{
    auto* scenePane = dynamic_cast<SVScriptScenePane*>(pane);
    if (!pane)
        return -1;
    const int remembered = pane->GetNavigatorSceneIndex().first;
    if (remembered != -1 || !scenePane)
        return remembered;
    SVScript* script = scenePane->GetSceneScript();
    const std::vector<SVScene> selected = scenePane->GetSelectedScenes();
    if (!script || selected.empty())
        return -1;
    return script->FindSceneIndex(scenePane->GetSelectedScene());
}

void SVNavCastListController::RegisterMessageHandler(SVMessageHandler* handler)
{
    if (handler)
        handler->SetDispatcher(GetArcEditor());
}

SVGalleyTextEdit* SVNavCastListController::GetMessageEditor(SVMessageHandler*)
{
    return GetArcEditor();
}

void SVNavCastListController::DeleteSelection(int)
{
    RemoveSelectedCharacter();
}

SVNavCastListController* SVNavCastListController::GetShown()
{
    SVNavigatorWindow* window = SVNavigator::GetInstance()->GetWindow();
    SVNavBottomPaneController* pane = window ? window->GetBottomPane() : nullptr;
    if (auto* castList = dynamic_cast<SVNavCastListController*>(pane))
        return castList;
    if (auto* embedding = dynamic_cast<SVNavCastListControllerProtocol*>(pane))
        return embedding->GetCastListController();
    return nullptr;
}
