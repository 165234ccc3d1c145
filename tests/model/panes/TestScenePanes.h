/*
 * Lets tests run the real card and outline pane code without a window. The template answers the
 * panes' platform calls from plain public fields: a test sets the fields, calls the pane, then
 * reads back the selection, scroll offset or counters. The two concrete panes add their own cell
 * geometry. The fixture builds the scripts they show and directs the undo steps of all of them to
 * one manager, which has to outlive the scripts.
 */
#pragma once

#include "model/ScriptBuilder.h"
#include "model/fields/TestSceneEditor.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "support/recording/SVRecordingGraphicsImp.h"

#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoable.h"
#include "model/fields/SVGalleyTextEdit.h"
#include "model/panes/SVIndexCardPane.h"
#include "model/panes/SVOutlinePane.h"
#include "model/panes/items/SVSceneItemImp.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scriptundo/SVScenePropertyUndoObject.h"

#include <algorithm>
#include <list>
#include <memory>
#include <string>
#include <vector>

// What the platform gives a scene pane, headless: cells in a grid of a column count and a cell
// size, the selection in selection order (the last added has the focus), a scrolled visible
// rectangle, a drop index, the real field editor and measuring graphics that record.
template <class Pane>
class HeadlessScenePane : public Pane {
public:
    explicit HeadlessScenePane(SVScript* script) : Pane(script) { this->ObserveScript(script); }
    // The handler is taken off in the destructor body, while both the editor field and the base
    // pane still exist; the fields are destroyed next and the base last.
    ~HeadlessScenePane() override { this->GetEditor()->RemoveHandler(&this->GetEditorHandler()); }

    int GetColumnCount() const override { return columns; }
    void ReloadItems() override { ++reloads; }
    void SelectSceneRange(int first, int last) override
    {
        // Adds to the selection without clearing it: with 2 selected, the range 1 to 3 gives 2, 1,
        // 3 and scene 3 becomes current. A range whose first exceeds its last adds nothing.
        for (int index = first; index <= last; ++index)
            AddSceneToSelection(index);
    }
    void UnselectAllScenes() override { selection.clear(); }
    int GetCurrentSceneIndex() const override { return selection.empty() ? -1 : selection.back(); }
    std::list<int> GetSelectedSceneIndexes() const override { return selection; }
    SVGenericRect<int> GetVisibleRect() const override { return {0, scrollTop, columns * cell.width, viewHeight}; }
    SVGenericRect<int> GetCellRect(int index) const override
    {
        // Cells fill row by row. With two columns of 200 by 120, index 3 is in column 1 of row 1,
        // at x 200 and y 120. The column count must not be zero.
        return {(index % columns) * cell.width, (index / columns) * cell.height, cell.width, cell.height};
    }
    // Offsets are stored as given, with no clamping to the content, so a test sees exactly what
    // the pane asked for.
    void ScrollToOffset(int y) override { scrollTop = y; }
    void ScrollBy(int dy) override { scrollTop += dy; }
    SVGalleyTextEdit* GetEditor() override { return &editor; }
    SVGenericPoint<int> GetEndPoint() const override { return {0, 0}; }
    void AddSceneToSelection(int index) override
    {
        // Negative indexes and duplicates are ignored, and a scene already selected keeps its
        // place instead of becoming current. There is no upper limit, so keeping to the scene
        // count is up to the caller.
        if (index >= 0 && std::find(selection.begin(), selection.end(), index) == selection.end())
            selection.push_back(index);
    }
    void RemoveSceneFromSelection(int index) override { selection.remove(index); }
    void SelectScene(int index) override
    {
        selection.clear();
        AddSceneToSelection(index);
    }
    void ExtendSelection(int index) override
    {
        // The scene selected first is the anchor and stays in front, since additions go to the
        // back. Extending from 1 to 3 gives 1, 2, 3; extending to 2 afterwards removes nothing.
        const int anchor = selection.empty() ? index : selection.front();
        SelectSceneRange(std::min(anchor, index), std::max(anchor, index));
    }
    int GetDropIndex() const override { return dropIndex; }
    void SetDropIndex(int index) override { dropIndex = index; }
    // Each graphics object wraps the same recorder, so drawing from separate calls ends up in one
    // log.
    SVGraphics CreateGraphics() override { return SVGraphics(graphics); }
    void RefreshItems() override { ++refreshes; }
    int GetScrollMargin() const override { return 2; }
    bool HasFocus() const override { return focused; }

    int columns = 1;
    SVGenericDimension<int> cell{200, 120};
    int viewHeight = 240;
    int scrollTop = 0;
    int dropIndex = -1;
    bool focused = true;
    int reloads = 0;
    int refreshes = 0;
    std::list<int> selection;
    TestSceneEditor editor;
    std::shared_ptr<SVRecordingGraphicsImp> graphics = std::make_shared<SVRecordingGraphicsImp>();
};

class TestCardPane : public HeadlessScenePane<SVIndexCardPane> {
public:
    using HeadlessScenePane::HeadlessScenePane;
    // Card size and grid cell are one field, so changing the cell moves and resizes the cards
    // together.
    SVGenericDimension<int> GetCardSize() const override { return cell; }
    void SetColumnCount(int count) override { columns = count; }
    int GetCardsAcross() const override { return columns; }
    // Takes 5 off each side: a 200 by 120 rectangle at the origin becomes 190 by 110 at 5, 5.
    void AdjustSummaryRect(SVGenericRect<int>& rect) override { rect = {rect.x + 5, rect.y + 5, rect.width - 10, rect.height - 10}; }
};

class TestOutlinePane : public HeadlessScenePane<SVOutlinePane> {
public:
    using HeadlessScenePane::HeadlessScenePane;
    // The rows are as high as the pane's row height.
    SVGenericRect<int> GetCellRect(int index) const override
    {
        // The height comes from the pane's own calculation, and the cast allows that call from
        // this const override. The column count plays no part: at a height of 60, row 2 starts at
        // y 120.
        const int height = const_cast<TestOutlinePane*>(this)->GetRowHeight();
        return {0, index * height, cell.width, height};
    }
    // Only logs the requested heights; the cells don't read them.
    void SetRowHeight(int height) override { rowHeights.push_back(height); }
    std::vector<int> rowHeights;
};

// A script of N scenes "INT. ROOM i" with one action each, recording undo in its own manager,
// with the scene-property steps installed.
class ScenePaneFixture : public GalleyEngineFixture {
protected:
    struct UndoOwner : SVUndoable {
        // The manager is mutable because this const method has to hand out a pointer that can
        // change it.
        SVUndoMgr* GetUndoMgr() const override { return &manager; }
        mutable SVUndoMgr manager;
    };

    static std::vector<ScriptRow> Scenes(int count)
    {
        std::vector<ScriptRow> rows;
        for (int scene = 0; scene < count; ++scene) {
            // Each scene takes two rows, so the heading of scene i is row 2 * i, and a count of
            // zero gives no rows.
            rows.push_back({"SH", "INT. ROOM " + std::to_string(scene)});
            rows.push_back({"A", "Action " + std::to_string(scene) + "."});
        }
        return rows;
    }
    // The script's text records into the owner's manager until the script goes.
    struct ScriptReleaser {
        void operator()(ScriptBuilder* built) const
        {
            // Has to come before the delete, as the text is reached through the builder.
            built->Text().SetOwnerUndoMgr(nullptr);
            delete built;
        }
    };
    using ScriptPtr = std::unique_ptr<ScriptBuilder, ScriptReleaser>;

    ScriptPtr MakeScript(const std::vector<ScriptRow>& rows)
    {
        ScriptPtr built(new ScriptBuilder(rows, &owner));
        built->Script().SetScriptLoaded();
        built->Text().SetOwnerUndoMgr(&owner.manager);
        SVScenePropertyUndoObject::Install(built->Script());
        // Building the list here lets a test ask for scenes by index straight away.
        built->Script().ForceBuildSceneList();
        return built;
    }
    // The headings of the script's scenes, in order.
    static std::vector<std::string> Headings(SVScript& script)
    {
        // Picks up edits made since the last build, so callers needn't rebuild first.
        script.ForceBuildSceneList();
        std::vector<std::string> headings;
        for (int index = 0; index < script.GetSceneCount(); ++index)
            headings.push_back(script.GetScene(index).GetHeadingText());
        return headings;
    }

    // As a base class member it is destroyed after the scripts held by derived fixtures, so their
    // releasers run while the manager still exists.
    UndoOwner owner;
};
