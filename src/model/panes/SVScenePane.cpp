/*
 * Holds what the scene panes share: the current in-place edit, the selection seen as scenes,
 * scrolling, commands and the exchange of notices with the script. One editable area is current at
 * a time, an inactive one standing in while nothing is edited, and EndEditing is the usual way
 * back to it. Messages from the text editor arrive through the handler, which ends, moves or marks
 * the edit; script notices arrive through Notify, which reloads the items or leaves a running edit
 * alone. Derived panes supply the items, the cell geometry and the second field that the Tab walk
 * visits.
 */
#include "model/panes/SVScenePane.h"

#include "core/services/display/SVContextMenu.h"
#include "core/services/notify/SVMessage.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVTextMessages.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/text/colors/SVColor.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/fields/SVGalleyTextEdit.h"
#include "model/panes/SVSceneFieldKind.h"
#include "model/panes/SVScenePaneCommandFactory.h"
#include "model/panes/SVScenePaneDrop.h"
#include "model/panes/areas/SVSceneHeadingEditableArea.h"
#include "model/panes/areas/SVScenePaneArea.h"
#include "model/pagination/printing/SVCardTextStyles.h"
#include "model/panes/items/SVSceneItemImp.h"
#include "model/script/SVScript.h"
#include "model/script/scenes/SVScene.h"
#include "model/scripttext/SVSPText.h"
#include "model/textpanes/SVPaneNavigator.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

namespace {

// The decimal scene index of a notice's info text; none for anything else.
std::optional<int> ParseSceneIndex(const std::string& info)
{
    int value = 0;
    const auto [end, error] = std::from_chars(info.data(), info.data() + info.size(), value);
    // The whole text has to be a number: "12" gives 12, while "12a", an empty text and a number
    // too large for int give none. "-1" does parse, so the caller checks the range itself.
    if (error != std::errc() || end != info.data() + info.size())
        return std::nullopt;
    return value;
}

} // namespace

namespace sv {

void PostScenePropertiesChanged(const SVScene& scene)
{
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    // The properties notice is sent between a finished and a begin notice, so this order matters
    // to observers that act on the pair. The info text is the scene's offset, not its index as in
    // the double-click notice.
    centre.PostNotification("Text finished editing");
    centre.PostNotificationWithInfo(SVScenePane::kScenePropertiesChanged, std::to_string(scene.GetOffset()),
                                    scene.GetScript());
    centre.PostNotification("Text begin editing");
}

} // namespace sv

SVScenePaneEditorMessageHandler::SVScenePaneEditorMessageHandler(SVScenePane& pane)
    : SVMessageHandler({"Edit Lose Focus", "Edit Escape Key Pressed", "Tab Key Received", "Edit Modified"}),
      mPane(pane)
{
}

void SVScenePaneEditorMessageHandler::HandleMessage(const SVMessage& message)
{
    const std::string name = message.GetName();
    if (name == "Edit Lose Focus" || name == "Edit Escape Key Pressed") {
        mPane.EndEditing();
    } else if (name == "Tab Key Received") {
        const auto* tab = dynamic_cast<const SVTabKeyMessage*>(&message);
        // Without Shift, or for a message of another type, the Tab counts as forward.
        const bool backward = tab && tab->IsShiftDown();
        // At the outer end of the walk the edit stays open and Tab merely scrolls the current
        // scene into view.
        if (backward ? !mPane.IsAtFirstField() : !mPane.IsAtLastField()) {
            // The field and scene are read before EndEditing, because afterwards the current area
            // is the inactive one and the field would be kNone.
            const int kind = mPane.GetEditingField();
            const int index = mPane.GetFirstSelectedIndex();
            mPane.EndEditing();
            if (backward)
                mPane.EditPreviousField(kind, index);
            else
                mPane.EditNextField(kind, index);
        }
        mPane.ScrollToItem(mPane.GetCurrentSceneIndex());
    } else if (name == "Edit Modified") {
        mPane.MarkModified();
    }
}

SVScenePane::SVScenePane(int displayMode, SVScript* script)
    : mFont(sv::GetDefaultSceneItemFontSpec()),
      mCurrentArea(std::make_shared<SVInactiveEditableArea>()),
      mDisplayMode(displayMode),
      mScript(script),
      mEditorHandler(*this)
{
}

SVScenePane::~SVScenePane()
{
    // Takes the pane out of the notification centre so that no notice is delivered to a destroyed
    // object.
    SVNotificationCenter::GetInstance().RemoveObserver(this, std::string());
}

void SVScenePane::SetDisplayMode(int mode)
{
    // The edit is committed while the old mode still applies, since the mode decides which fields
    // a pane shows and edits.
    EndEditing();
    mDisplayMode = mode;
    RefreshItems();
}

SVDisplayPane::RangeList SVScenePane::GetSelectedRanges() const
{
    RangeList ranges;
    for (const SVScene& scene : GetSelectedScenes()) {
        const int start = scene.GetRange().start;
        // A scene is given as an empty range at its start: one that runs from 120 to 300 yields
        // 120 to 120.
        ranges.emplace_back(start, start, false);
    }
    return ranges;
}

void SVScenePane::SelectRanges(const RangeList& ranges)
{
    // The old selection is cleared even when there is nothing to select, so an empty list means no
    // selection.
    UnselectAllScenes();
    if (ranges.empty() || !mScript)
        return;
    for (const SVGenericRange<int>& range : ranges)
        for (const SVScene& scene : mScript->GetScenesFromRange(SVRangeSpec(range)))
            AddSceneToSelection(mScript->FindSceneIndex(scene));
    ScrollToItem(mScript->GetSceneIndexAt(ranges.front().start));
}

SVScriptInterface* SVScenePane::GetScript()
{
    return mScript;
}

std::vector<SVScene> SVScenePane::GetSelectedScenes() const
{
    std::vector<SVScene> scenes;
    if (!mScript)
        return scenes;
    for (int index : GetSelectedSceneIndexes())
        scenes.push_back(mScript->GetScene(index));
    return scenes;
}

SVScene SVScenePane::GetSelectedScene() const
{
    const std::vector<SVScene> scenes = GetSelectedScenes();
    // With several scenes selected this answers the last in the list, while GetFirstSelectedIndex
    // answers the first.
    return scenes.empty() ? SVScene() : scenes.back();
}

void SVScenePane::RedrawScene(const SVScene& scene)
{
    if (!mScript)
        return;
    const int index = mScript->FindSceneIndex(scene);
    const SVGenericRect<int> cell = GetCellRect(index);
    // Draws through CreatePrintItem at the cell's size, so the scene is redrawn without reloading
    // the other items.
    DrawItem(CreateGraphics(), index, SVGenericDimension<int>(cell.width, cell.height), false);
}

int SVScenePane::GetSceneCount() const
{
    return mScript ? mScript->GetSceneCount() : 0;
}

void SVScenePane::MarkModified()
{
    // The flag stays set until EndEditing, which uses it to decide whether the scene's change has
    // to be announced.
    mModified = true;
    SVNotificationCenter::GetInstance().PostNotification("Doc Modified", mScript ? mScript->GetText() : nullptr);
}

void SVScenePane::ScrollToItem(int index)
{
    if (index == -1)
        return;
    const SVGenericRect<int> cell = GetCellRect(index);
    const SVGenericRect<int> visible = GetVisibleRect();
    // The cell has to fit entirely; one that is partly visible is scrolled as well.
    const bool inside = cell.x >= visible.x && cell.y >= visible.y && cell.x + cell.width <= visible.x + visible.width &&
                        cell.y + cell.height <= visible.y + visible.height;
    if (inside)
        return;
    // A cell cut off at the top is aligned with the top edge, one below the view with the bottom
    // edge plus the margin. With a view from 100 to 400 and a cell from 380 to 460, the new offset
    // is 160 plus the margin.
    if (cell.y + cell.height <= visible.y + visible.height)
        ScrollToOffset(cell.y);
    else
        ScrollToOffset(cell.y + cell.height + GetScrollMargin() - visible.height);
}

void SVScenePane::ScrollItemToTop(int index)
{
    ScrollToOffset(GetCellRect(index).y);
}

void SVScenePane::RevealItem(int index)
{
    const SVGenericRect<int> cell = GetCellRect(index);
    RevealOffset(cell.y, cell.height);
}

SVCommand SVScenePane::MakeCommand(int commandID)
{
    // A new command is made for each request, so its availability reflects the pane as it is now.
    // A pane without a factory answers an empty command.
    return mCommandFactory ? mCommandFactory->CreateCommand(commandID, this) : SVCommand();
}

bool SVScenePane::UpdateCommand(SVCommandUIObject& uiObject)
{
    return MakeCommand(uiObject.GetCommandID()).Update(uiObject);
}

bool SVScenePane::ExecuteCommand(int commandID)
{
    return MakeCommand(commandID).Execute();
}

SVGenericRect<int> SVScenePane::GetHeadingRect(int index)
{
    // The rectangle comes from an item built just for this question, then the pane may adjust it.
    // The rectangle queries below work the same way, without the adjustment.
    SVGenericRect<int> rect = CreateItem(index)->GetHeadingTextRect();
    AdjustHeadingRect(rect);
    return rect;
}

SVGenericRect<int> SVScenePane::GetSummaryRect(int index)
{
    return CreateItem(index)->GetBodyRect();
}

SVGenericRect<int> SVScenePane::GetTitleRect(int index)
{
    return CreateItem(index)->GetTitleRect();
}

SVGenericRect<int> SVScenePane::GetSummaryTextRect(int index)
{
    return CreateItem(index)->GetSummaryTextRect();
}

bool SVScenePane::IsEditing() const
{
    return mCurrentArea->GetKind() != sv::scenefield::kNone;
}

void SVScenePane::EndEditing()
{
    // The inactive area is put in place before the old one ends. Notices or messages that arrive
    // during the commit then find no edit running, and a nested EndEditing does not end the same
    // area twice.
    const std::shared_ptr<SVScenePaneArea> area = std::exchange(mCurrentArea, std::make_shared<SVInactiveEditableArea>());
    area->EndEditing();
    if (mModified) {
        // The notice names the first selected scene, so the selection must still be on the edited
        // scene here. That is why the Tab walk selects the next scene only after EndEditing.
        const std::vector<SVScene> scenes = GetSelectedScenes();
        if (!scenes.empty())
            sv::PostScenePropertiesChanged(scenes.front());
    }
    mModified = false;
}

int SVScenePane::GetEditingField() const
{
    return mCurrentArea->GetKind();
}

void SVScenePane::SetCurrentArea(std::shared_ptr<SVScenePaneArea> area)
{
    // A null area is replaced by an inactive one, which keeps mCurrentArea usable without checks.
    mCurrentArea = area ? std::move(area) : std::make_shared<SVInactiveEditableArea>();
}

void SVScenePane::EditSceneHeading(int index, const SVGenericPoint<int>& point)
{
    auto area = std::make_shared<SVSceneHeadingEditableArea>(*this, index, point);
    SetCurrentArea(area);
    area->BeginEditing();
}

void SVScenePane::Notify(const SVNotification& notification)
{
    const std::string name = notification.GetName();
    if (name == "Script Changed" || name == kScenePropertiesChanged || name == "Show/Hide Outline in Script") {
        OnScriptNotification(name);
    } else if (name == "Script Destroyed") {
        EndEditing();
    } else if (name == "Build Scene List") {
        if (mScript)
            mScript->BuildSceneList();
    } else if (name == kSceneDoubleClick && notification.GetSender() != this) {
        // Only a pane of the same script moves, and only to a scene it has.
        auto* sender = dynamic_cast<SVScriptScenePane*>(notification.GetSender());
        if (!sender || !mScript || sender->GetSceneScript() != mScript)
            return;
        const std::optional<int> index = ParseSceneIndex(notification.GetInfo());
        if (!index || *index < 0 || *index >= GetSceneCount())
            return;
        if (std::unique_ptr<SVPaneNavigator> navigator = SVPaneNavigator::Create(this))
            navigator->NavigateToScene(*index);
    }
}

void SVScenePane::ObserveScript(SVScript* script)
{
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    // These notices are taken only for this script. The double click is observed without a sender
    // filter because its sender is a pane, and Notify compares the scripts instead.
    for (const char* name : {"Script Changed", "Script Destroyed", kScenePropertiesChanged, "Build Scene List",
                             "Show/Hide Outline in Script"})
        centre.AddObserver(this, name, script);
    centre.AddObserver(this, kSceneDoubleClick);
    if (SVGalleyTextEdit* editor = GetEditor())
        editor->AddHandler(&mEditorHandler);
}

std::shared_ptr<SVScenePaneArea> SVScenePane::CreateAreaAt(int /*index*/, const SVGenericPoint<int>& /*point*/)
{
    return std::make_shared<SVInactiveEditableArea>();
}

bool SVScenePane::IsAtFirstField() const
{
    // The first stop is the heading of scene 0, whatever the second field of the pane is.
    return GetFirstSelectedIndex() == 0 && GetEditingField() == sv::scenefield::kHeading;
}

void SVScenePane::OnScriptNotification(const std::string& name)
{
    if (IsEditing()) {
        // A running edit is not disturbed by a reload. If its scene no longer exists, as with
        // scene 5 of a script now down to 5 scenes, the area is closed without a commit, because
        // there is nothing left to write to.
        if (GetCurrentSceneIndex() >= GetSceneCount()) {
            mCurrentArea->CloseWithoutCommit();
            mCurrentArea = std::make_shared<SVInactiveEditableArea>();
        }
        return;
    }
    // The indexes are copied before the reload, which may drop the selection, and are put back
    // only when the script itself changed.
    const std::list<int> selected = GetSelectedSceneIndexes();
    ReloadItems();
    if (name == "Script Changed")
        ReselectIndexes(selected);
}

void SVScenePane::SetFont(const SVFontSpec& font)
{
    // The font is stored before the refresh, since items are built with GetFont.
    mFont = font;
    RefreshItems();
}

void SVScenePane::SetFontAndStore(const SVFontSpec& font)
{
    // Goes through the virtual SetFont, so a derived pane can drop measurements that depend on the
    // old font before the items are refreshed.
    SetFont(font);
    if (SVSPText* text = mScript ? mScript->GetText() : nullptr)
        text->GetCardSettings().font = font;
}

SVScene SVScenePane::GetSceneAt(int index) const
{
    return mScript ? mScript->GetScene(index) : SVScene();
}

int SVScenePane::GetFirstSelectedIndex() const
{
    const std::list<int> selected = GetSelectedSceneIndexes();
    return selected.empty() ? -1 : selected.front();
}

bool SVScenePane::IsSceneSelected(int index) const
{
    const std::list<int> selected = GetSelectedSceneIndexes();
    return std::find(selected.begin(), selected.end(), index) != selected.end();
}

bool SVScenePane::IsLastSceneSelected() const
{
    return GetFirstSelectedIndex() == GetSceneCount() - 1;
}

bool SVScenePane::CanEditHeading(int index) const
{
    return !GetSceneAt(index).IsOmitted();
}

bool SVScenePane::IsReadOnly() const
{
    const SVSPText* text = mScript ? mScript->GetText() : nullptr;
    // A pane without a script or text counts as read-only, which keeps editing commands away from
    // it.
    return !text || text->IsReadOnly();
}

void SVScenePane::AddSceneToSelectionAndScroll(int index, bool scroll)
{
    if (scroll)
        ScrollToItem(index);
    AddSceneToSelection(index);
}

void SVScenePane::SelectScenesInRange(const SVRangeSpec& range)
{
    if (!mScript)
        return;
    UnselectAllScenes();
    const SVScript::SceneVector scenes = mScript->GetScenesFromRange(range);
    // Selects one continuous run from the first scene found to the last. If the range holds no
    // scene, the selection stays empty.
    if (!scenes.empty())
        SelectSceneRange(mScript->GetSceneIndexAt(scenes.front().GetRange().start),
                         mScript->GetSceneIndexAt(scenes.back().GetRange().start));
}

void SVScenePane::SyncSelectionFromText()
{
    SelectScenesInRange(SVSelectionRangeSpec());
}

void SVScenePane::SelectAllScenes()
{
    if (!mScript)
        return;
    SelectScenesInRange(SVDocumentRangeSpec());
    RefreshItems();
}

void SVScenePane::ReselectIndexes(const std::list<int>& indexes)
{
    UnselectAllScenes();
    const int count = GetSceneCount();
    if (count == 0)
        return;
    // Indexes past the end move to the last scene: with 3 scenes left, a selected index 4 becomes
    // 2.
    for (int index : indexes)
        AddSceneToSelection(std::min(index, count - 1));
}

void SVScenePane::CopySelectionFrom(const SVScenePane& other)
{
    UnselectAllScenes();
    // Indexes are taken over unchanged, without the limit that ReselectIndexes applies, so both
    // panes need to list the same scenes.
    for (int index : other.GetSelectedSceneIndexes())
        AddSceneToSelection(index);
}

void SVScenePane::DrawItem(const SVGraphics& graphics, int index, const SVGenericDimension<int>& size, bool flag)
{
    if (std::unique_ptr<SVSceneItemImp> item = CreatePrintItem(graphics, index, size, flag))
        item->Draw();
}

void SVScenePane::OnSceneDoubleClick()
{
    const int first = GetFirstSelectedIndex();
    if (first < 0)
        return;
    // The info is the index in decimal, which Notify reads back in other panes of the same script.
    // This pane skips its own notice by comparing the sender.
    PostSceneDoubleClick(std::to_string(first));
    EndEditing();
}

void SVScenePane::PostSceneDoubleClick(const std::string& info)
{
    SVNotificationCenter::GetInstance().PostNotificationWithInfo(kSceneDoubleClick, info, this);
}

SVContextMenuItem SVScenePane::TrackContextMenu(const SVGenericPoint<int>& point)
{
    SVContextMenu menu;
    const SVContextMenuItem chosen = menu.Track(point, BuildContextMenu());
    // An empty item tells the caller that the choice has been carried out here. Otherwise the
    // chosen item is returned, so that the caller can deal with it.
    if (chosen.GetCommandID() != 0 && ExecuteCommand(chosen.GetCommandID()))
        return SVContextMenuItem();
    return chosen;
}

void SVScenePane::AppendSceneColorItems(SVContextMenuItem::List& items)
{
    const std::vector<SVScene> selected = GetSelectedScenes();
    std::optional<SVColor> current;
    // A current color is passed on only for a single selected scene; with several there is no one
    // color to show.
    if (selected.size() == 1)
        current = selected.front().GetColor().GetColor();
    SVContextMenuItem::List colors = SVContextMenu::BuildColorItems(current ? &*current : nullptr, 0);
    for (const SVContextMenuItem::Ptr& item : colors) {
        // With nothing selected the colors are still listed, but disabled.
        if (selected.empty())
            item->SetEnabled(false);
        items.push_back(item);
    }
}

void SVScenePane::SetColorOfSelectedScenes(const SVColor& color)
{
    const std::vector<SVScene> selected = GetSelectedScenes();
    if (selected.empty() || !mScript)
        return;
    std::vector<SVScene> changing;
    for (const SVScene& scene : selected)
        if (scene.GetColor().GetColor() != color)
            changing.push_back(scene);
    // Scenes that already have the color are left out, and if none remains no undo step is
    // recorded. The undo step is announced before the colors change, while the scenes still have
    // their old ones.
    if (!changing.empty()) {
        const SVUndoRecordingScope step(mScript, kSceneColorActionID);
        mScript->NotifyUndoStep(kSceneColorActionID, &changing);
        for (const SVScene& scene : changing)
            scene.SetColor(SVNamedColor(color, std::string()));
    }
    // The panes and the boards follow the script's notice; the boards' scene cards the colour's.
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    // These notices go out for the whole selection, even when no scene needed a new color.
    centre.PostNotificationWithInfo(kScenePropertiesChanged, std::to_string(selected.front().GetOffset()), mScript);
    for (const SVScene& scene : selected)
        centre.PostNotificationWithInfo(kSceneColorChanged, std::to_string(scene.GetOffset()), mScript);
}

void SVScenePane::InsertNewScene()
{
    if (!mScript)
        return;
    int target = 0;
    {
        // The scope is opened before the edit ends, so the commit of that edit and the new scene
        // belong to the same undo step.
        const SVUndoRecordingScope step(mScript, kInsertSceneActionID);
        if (IsEditing())
            EndEditing();
        const int first = GetFirstSelectedIndex();
        const int count = GetSceneCount();
        // With no selection, or with the last scene selected, the new scene goes to the end;
        // otherwise it goes right after the first selected one. With 5 scenes, selected index 1
        // inserts at 2, while index 4 appends and the target becomes 5.
        if (first < 0 || first >= count - 1) {
            mScript->AppendScene();
            // The list is rebuilt at once because the scene count on the next line has to include
            // the new scene.
            mScript->ForceBuildSceneList();
            target = GetSceneCount() - 1;
        } else {
            target = first + 1;
            mScript->InsertScene(target);
            mScript->ForceBuildSceneList();
        }
        SelectScene(target);
    }
    ScrollToItem(target);
    ReloadItems();
}

void SVScenePane::DropScenes(const SVSceneCopyScrap& scrap)
{
    if (!mScript)
        return;
    SVScenePaneDrop(*this, *mScript).Drop(scrap, GetDropIndex());
}

void SVScenePane::PostScenePropertiesChanged(const SVScene& scene) const
{
    sv::PostScenePropertiesChanged(scene);
}

void SVScenePane::EditFieldAfter(int kind, int index, const SecondField& second)
{
    // The second field belongs to the same scene, so the selection does not need to move.
    if (kind == sv::scenefield::kHeading && second.shown) {
        second.edit(index);
        return;
    }
    // An omitted scene's heading is not edited: its second field is, or else the next heading
    // that can be.
    if (second.shown && index + 1 < GetSceneCount() && !CanEditHeading(index + 1)) {
        SelectScene(index + 1);
        second.edit(index + 1);
        return;
    }
    // Omitted scenes are skipped: without a second field, Tab from scene 1 with scene 2 omitted
    // lands on heading 3. If no later heading can be edited, nothing is opened.
    for (int next = index + 1; next < GetSceneCount(); ++next) {
        if (CanEditHeading(next)) {
            SelectScene(next);
            EditSceneHeading(next, {0, 0});
            return;
        }
    }
}

void SVScenePane::EditFieldBefore(int kind, int index, const SecondField& second)
{
    // From the second field the walk goes back to the same scene's heading, or, if that scene is
    // omitted, to the second field of the scene before.
    if (kind != sv::scenefield::kHeading) {
        if (CanEditHeading(index)) {
            EditSceneHeading(index, {0, 0});
        } else if (index > 0) {
            SelectScene(index - 1);
            second.edit(index - 1);
        }
        return;
    }
    // From a heading, the stop before is the previous scene's second field: heading 3 leads to the
    // second field of scene 2. That field can be edited even if the scene is omitted, so no
    // heading check is made.
    if (second.shown) {
        if (index < 1)
            return;
        SelectScene(index - 1);
        second.edit(index - 1);
        return;
    }
    // With headings as the only stops, the search runs backward past omitted scenes and opens
    // nothing if it reaches the start.
    for (int previous = index - 1; previous >= 0; --previous) {
        if (CanEditHeading(previous)) {
            SelectScene(previous);
            EditSceneHeading(previous, {0, 0});
            return;
        }
    }
}
