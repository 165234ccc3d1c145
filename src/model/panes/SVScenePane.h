#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRect.h"
#include "core/graphics/SVGraphics.h"
#include "core/services/commands/SVCommand.h"
#include "core/services/display/SVContextMenuItem.h"
#include "core/services/display/SVDisplayPane.h"
#include "core/services/notify/SVMessageHandler.h"
#include "core/services/notify/SVObserver.h"
#include "core/text/formats/SVFontSpec.h"
#include "model/textpanes/SVScriptScenePane.h"

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

class SVColor;
class SVGalleyTextEdit;
class SVRangeSpec;
class SVScene;
class SVSceneCopyScrap;
class SVSceneItemImp;
class SVScenePane;
class SVScenePaneArea;
class SVScenePaneCommandFactory;
class SVScript;

// Routes the in-place editor's messages to its scene pane: losing the focus and Escape end the
// edit, Tab moves to the next or previous field, a modification marks the pane modified.
class SVScenePaneEditorMessageHandler : public SVMessageHandler {
public:
    explicit SVScenePaneEditorMessageHandler(SVScenePane& pane);
    void HandleMessage(const SVMessage& message) override;

private:
    SVScenePane& mPane;
};

// The base of the panes that show a script's scenes as items (index cards, outline rows) instead
// of text. Item i is always scene i of the script's scene list; the pane keeps no items and no
// copy of the list, only the selection (in the platform's view), the pane font, the field being
// edited in place and the command factory. What needs the platform's view (cells, scrolling,
// selection display, the editor control, measuring graphics) is pure virtual. Main thread only.
class SVScenePane : public SVDisplayPane, public SVScriptScenePane, public SVObserver {
public:
    static constexpr char kSceneDoubleClick[] = "scene double click";
    static constexpr char kScenePropertiesChanged[] = "scene properties changed";
    static constexpr char kSceneColorChanged[] = "Scene Color Changed";
    static constexpr int kInsertSceneActionID = 1002;
    static constexpr int kDropScenesActionID = 1003;
    static constexpr int kSceneColorActionID = 1019;

    SVScenePane(int displayMode, SVScript* script);
    SVScenePane(const SVScenePane&) = delete;
    SVScenePane& operator=(const SVScenePane&) = delete;
    ~SVScenePane() override;

    // ---- display pane ----
    void SetDisplayMode(int mode) override;
    int GetDisplayMode() const override { return mDisplayMode; }
    // One caret at the start of each selected scene, in selection order.
    RangeList GetSelectedRanges() const override;
    // Selects every scene the ranges overlap and scrolls to the scene of the first range's start.
    void SelectRanges(const RangeList& ranges) override;

    // ---- script pane ----
    SVScriptInterface* GetScript() override;
    SVScript* GetSceneScript() const override { return mScript; }
    // The script's scene for each selected index, in selection order.
    std::vector<SVScene> GetSelectedScenes() const override;
    // The last of GetSelectedScenes; an empty scene when none.
    SVScene GetSelectedScene() const override;
    // Draws a print item of the scene into the pane's measuring graphics, at the cell's size.
    void RedrawScene(const SVScene& scene) override;
    NoteState GetNoteState() const override { return mNoteState; }
    void SetNoteState(const NoteState& state) override { mNoteState = state; }
    NavigatorSceneIndex GetNavigatorSceneIndex() const override { return mNavigatorSceneIndex; }
    void SetNavigatorSceneIndex(const NavigatorSceneIndex& index) override { mNavigatorSceneIndex = index; }

    // ---- the pane's own operations ----
    // 3 for the index card pane, 2 for the outline pane.
    virtual int GetScenePaneKind() const { return 0; }
    int GetSceneCount() const;
    virtual int GetFirstVisibleSceneIndex() const { return -1; }
    virtual int GetColumnCount() const = 0;
    virtual int GetCellHeight() const { return GetCellRect(0).height; }
    // Rebuilds the cells from the scene list, keeping the keyboard focus on the same cell.
    virtual void ReloadItems() = 0;
    virtual void SelectSceneRange(int first, int last) = 0;
    virtual void UnselectAllScenes() = 0;
    // Sets modified and posts "Doc Modified" from the script text.
    virtual void MarkModified();
    // The scene that has the selection focus; -1 when none.
    virtual int GetCurrentSceneIndex() const = 0;
    // In selection order.
    virtual std::list<int> GetSelectedSceneIndexes() const = 0;
    virtual SVGenericRect<int> GetVisibleRect() const = 0;
    virtual SVGenericRect<int> GetCellRect(int index) const = 0;
    virtual void ScrollToOffset(int y) = 0;
    virtual void RevealOffset(int /*y*/, int /*height*/) {}
    virtual void ScrollBy(int dy) = 0;
    virtual int GetVisibleTop() const { return GetVisibleRect().y; }
    // Scrolls the least that shows the cell whole; nothing for -1.
    virtual void ScrollToItem(int index);
    virtual void ScrollItemToTop(int index);
    virtual void RevealItem(int index);
    // The text-edit control of the in-place edits.
    virtual SVGalleyTextEdit* GetEditor() = 0;
    virtual bool UpdateCommand(SVCommandUIObject& uiObject);
    // Whether the command of the id ran (false for an unknown id).
    virtual bool ExecuteCommand(int commandID);
    virtual SVGenericRect<int> GetHeadingRect(int index);
    virtual SVGenericRect<int> GetSummaryRect(int index);
    virtual SVGenericRect<int> GetTitleRect(int index);
    virtual SVGenericRect<int> GetSummaryTextRect(int index);
    virtual SVGenericPoint<int> GetEndPoint() const = 0;
    virtual bool IsTitleShown() const = 0;
    virtual bool IsSummaryShown() const = 0;
    virtual bool IsActionShown() const = 0;
    bool IsEditing() const;
    // Ends the in-place edit: the area commits and closes; a modified edit posts the
    // scene-property notifications.
    virtual void EndEditing();
    int GetEditingField() const;
    virtual void AdjustEditorRect(SVGenericRect<int>& /*rect*/) {}
    virtual SVGenericPoint<int> MapEditorPoint(const SVGenericPoint<int>& point) { return point; }
    virtual void EditSceneHeading(int index, const SVGenericPoint<int>& point);
    virtual void AdjustHeadingRect(SVGenericRect<int>& /*rect*/) {}
    void Notify(const SVNotification& notification) override;
    // Registers for the script's notifications and "scene double click", and the editor handler
    // with the editor.
    virtual void ObserveScript(SVScript* script);
    virtual SVContextMenuItem::List BuildContextMenu() = 0;
    virtual void AddSceneToSelection(int index) = 0;
    virtual void RemoveSceneFromSelection(int index) = 0;
    // Selects the scene alone.
    virtual void SelectScene(int index) = 0;
    virtual void ExtendSelection(int index) = 0;
    virtual std::shared_ptr<SVSceneItemImp> CreateItem(int index) = 0;
    virtual std::unique_ptr<SVSceneItemImp> CreatePrintItem(const SVGraphics& graphics, int index,
                                                            const SVGenericDimension<int>& size, bool flag) = 0;
    virtual int GetDropIndex() const = 0;
    virtual void SetDropIndex(int index) = 0;
    virtual SVGraphics CreateGraphics() = 0;
    virtual void RefreshItems() = 0;
    virtual std::shared_ptr<SVScenePaneArea> CreateAreaAt(int index, const SVGenericPoint<int>& point);
    virtual bool IsAtLastField() const = 0;
    virtual void EditNextField(int kind, int index) = 0;
    virtual bool IsAtFirstField() const;
    virtual void EditPreviousField(int kind, int index) = 0;
    virtual int GetScrollMargin() const = 0;
    // Reloads the items after a script change; the selection keeps its indexes on "Script
    // Changed". While editing, an edit whose scene is gone closes without committing.
    virtual void OnScriptNotification(const std::string& name);

    // ---- non-virtual ----
    SVFontSpec GetFont() const { return mFont; }
    virtual void SetFont(const SVFontSpec& font);
    void SetFontAndStore(const SVFontSpec& font);
    void SetScript(SVScript* script) { mScript = script; }
    SVScene GetSceneAt(int index) const;
    int GetFirstSelectedIndex() const;
    bool IsSceneSelected(int index) const;
    bool IsLastSceneSelected() const;
    bool CanEditHeading(int index) const;
    // Whether the script forbids editing: no script, or a read-only script text.
    bool IsReadOnly() const;
    void AddSceneToSelectionAndScroll(int index, bool scroll);
    void SelectScenesInRange(const SVRangeSpec& range);
    void SyncSelectionFromText();
    void SelectAllScenes();
    // The remembered indexes again, each clamped to the last scene.
    void ReselectIndexes(const std::list<int>& indexes);
    void CopySelectionFrom(const SVScenePane& other);
    void DrawItem(const SVGraphics& graphics, int index, const SVGenericDimension<int>& size, bool flag);
    void OnSceneDoubleClick();
    void PostSceneDoubleClick(const std::string& info);
    // Runs the chosen entry's command; answers the entry when the pane did not run it.
    SVContextMenuItem TrackContextMenu(const SVGenericPoint<int>& point);
    void AppendSceneColorItems(SVContextMenuItem::List& items);
    void SetColorOfSelectedScenes(const SVColor& color);
    void InsertNewScene();
    void DropScenes(const SVSceneCopyScrap& scrap);
    // The current area (an inactive one while nothing is edited); the in-place edits replace it.
    const std::shared_ptr<SVScenePaneArea>& GetCurrentArea() const { return mCurrentArea; }
    void SetCurrentArea(std::shared_ptr<SVScenePaneArea> area);
    bool IsModified() const { return mModified; }
    SVScenePaneEditorMessageHandler& GetEditorHandler() { return mEditorHandler; }

protected:
    // The Tab walk over the heading and one second field of each scene (the summary of a card,
    // the title of a row), passing over the headings of omitted scenes. `secondShown` tells
    // whether the second field takes part; `editSecond` starts editing it.
    struct SecondField {
        bool shown;
        std::function<void(int index)> edit;
    };
    void EditFieldAfter(int kind, int index, const SecondField& second);
    void EditFieldBefore(int kind, int index, const SecondField& second);
    void SetCommandFactory(std::shared_ptr<SVScenePaneCommandFactory> factory) { mCommandFactory = std::move(factory); }
    SVCommand MakeCommand(int commandID);
    // Posts "Text finished editing", the scene-property notice for the scene, "Text begin editing".
    void PostScenePropertiesChanged(const SVScene& scene) const;

private:
    SVFontSpec mFont;
    std::shared_ptr<SVScenePaneArea> mCurrentArea;
    std::shared_ptr<SVScenePaneCommandFactory> mCommandFactory;
    int mDisplayMode;
    SVScript* mScript;
    bool mModified = false;
    SVScenePaneEditorMessageHandler mEditorHandler;
    NoteState mNoteState;
    NavigatorSceneIndex mNavigatorSceneIndex{-1, 0};
};

namespace sv {
// Posts "Text finished editing", "scene properties changed" with the scene's heading offset from
// the script, then "Text begin editing": what every edit of a scene property tells the views.
void PostScenePropertiesChanged(const SVScene& scene);
} // namespace sv
