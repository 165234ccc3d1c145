#pragma once

#include "core/geometry/SVGenericRect.h"
#include "model/script/SVScript.h"
#include "ui/panes/SCScenePane.h"
#include "ui/panes/SCScenePaneEdit.h"
#include "ui/panes/SCScenePaneViewController.h"

#include <list>
#include <string>

class QWidget;
class SVGalleyTextEdit;

// A scene pane of the model (the outline, the index cards) joined with the platform half of every
// scene pane: the model's view operations answered from the grid, the field editor begun on a
// scene's field. The pane kinds derive from it and make their controller.
template <class Pane>
class SCScenePaneOf : public SCScenePane, public Pane {
public:
    explicit SCScenePaneOf(SVScript* script) : Pane(script) { SetScenePane(this); }

    // ---- the display pane ----
    void Activate() override { SCScenePane::Activate(); }
    bool HasFocus() const override { return HasFocusInGrid(); }

    // ---- the scene pane ----
    int GetColumnCount() const override { return ColumnCount(); }
    int GetCellHeight() const override { return CellHeight(); }
    void ReloadItems() override { ReloadCells(); }
    void SelectSceneRange(int first, int last) override { SelectRange(first, last); }
    void UnselectAllScenes() override { UnselectAll(); }
    int GetCurrentSceneIndex() const override { return CurrentSceneIndex(); }
    std::list<int> GetSelectedSceneIndexes() const override { return SelectedSceneIndexes(); }
    SVGenericRect<int> GetVisibleRect() const override { return VisibleRect(); }
    SVGenericRect<int> GetCellRect(int index) const override { return CellRect(index); }
    void ScrollToOffset(int y) override { ScrollTo(y); }
    void ScrollBy(int dy) override { ScrollByOffset(dy); }
    void ScrollToItem(int index) override { ScrollToCell(index); }
    void ScrollItemToTop(int index) override { ScrollCellToTop(index); }
    void RevealItem(int index) override { ScrollToCell(index); }
    // The cells' fields are no text-edit control of the pane.
    SVGalleyTextEdit* GetEditor() override { return nullptr; }
    void AddSceneToSelection(int index) override { AddToSelection(index); }
    void RemoveSceneFromSelection(int index) override { RemoveFromSelection(index); }
    void SelectScene(int index) override { SelectOne(index); }
    void ExtendSelection(int index) override { ExtendTo(index); }
    int GetDropIndex() const override { return DropIndex(); }
    void SetDropIndex(int index) override { SetDrop(index); }
    SVGraphics CreateGraphics() override { return MeasuringGraphics(); }
    void RefreshItems() override
    {
        if (SCScenePaneViewController* controller = GetController())
            controller->RefreshCells();
    }
    int GetScrollMargin() const override { return kScrollMargin; }
    int GetFirstVisibleSceneIndex() const override
    {
        return GetController() ? GetController()->FirstVisibleSceneIndex() : -1;
    }
    void OnScriptNotification(const std::string& name) override { ScriptNotification(name); }
    SVGenericRect<int> GetHeadingRect(int index) override { return FieldRectInWindow(index, 0); }
    void EditSceneHeading(int index, const SVGenericPoint<int>& /*point*/) override { BeginFieldEdit(0, index); }

protected:
    // The rest of the set-up, once the controller is made: the pane hears the script, takes its
    // protection and its selected scenes, and the grid is filled.
    void CompleteSetUp(SVScript* script)
    {
        this->ObserveScript(script);
        AttachReadOnly(script);
        if (script) {
            script->ForceBuildSceneList();
            this->SyncSelectionFromText();
        }
        GetController()->RebuildCells();
    }
    // The field of the kind edited on scene i through the pane's field editor.
    void BeginFieldEdit(int kind, int index)
    {
        SCScenePaneEdit* editor = GetPaneEdit();
        if (!editor || index < 0 || index >= this->GetSceneCount())
            return;
        SetEditingField(kind);
        editor->BeginEdit(*this, index);
    }
    // What the destructor of a pane kind does first: the field's edit ends, then the controller
    // goes.
    void EndFieldEditAndController()
    {
        if (SCScenePaneViewController* controller = GetController())
            controller->EndEditing();
        if (SCScenePaneEdit* editor = GetPaneEdit())
            editor->EndEdit();
        SetEditingField(2);
        SetController(nullptr);
    }
};
