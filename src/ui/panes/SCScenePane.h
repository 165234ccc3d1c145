#pragma once

#include "core/geometry/SVGenericRect.h"
#include "core/graphics/SVGraphics.h"

#include <list>
#include <memory>

class QWidget;
class SCCollectionView;
class SCScenePaneEdit;
class SCScenePaneViewController;
class SVScenePane;
class SVScript;

// The platform half of a scene pane: it joins the scene pane (SVScenePane) to the controller of
// its grid and answers the pane's view operations from the grid. It also keeps which field the
// pane's own field editor edits (the scene field kinds; none while nothing is edited) and
// whether the pane's document is protected. The pane kinds (outline, index cards) derive from it
// and from their scene pane, and make the controller. Main thread only.
class SCScenePane {
public:
    // The scroll margin of the pane's grids.
    static constexpr int kScrollMargin = 2;

    SCScenePane();
    SCScenePane(const SCScenePane&) = delete;
    SCScenePane& operator=(const SCScenePane&) = delete;
    virtual ~SCScenePane();

    // Nothing here; the outline prints its outline.
    virtual void Print() {}
    // The grid takes its window's focus; whether it has it then.
    bool Activate();
    void ClearReadOnly() { mReadOnly = false; }
    bool IsPaneReadOnly() const { return mReadOnly; }
    // Nothing here; the index cards commit their current editable area.
    virtual void CommitEdit() {}
    // Whether the focus is the grid or a widget inside it.
    bool HasFocusInGrid() const;
    void PostSelectedSceneChanged();
    // Brings the grid's window forward; a field of another widget loses the focus.
    void BringWindowToFront();

    // The field the field editor edits; setting one other than none puts the pane's edit state
    // in step.
    int GetEditingFieldKind() const { return mEditingField; }
    void SetEditingField(int kind);

    // The pane's field editor; none here.
    virtual SCScenePaneEdit* GetPaneEdit() { return nullptr; }
    // The field of the kind (a scene field kind) on cell i; null when the cell is not on screen or
    // has no such field.
    virtual const QWidget* FieldWidget(int /*index*/, int /*kind*/) const { return nullptr; }
    // The rectangle of that field in window coordinates; empty when it is not shown.
    SVGenericRect<int> FieldRectInWindow(int index, int kind) const { return WindowRectOf(FieldWidget(index, kind)); }

    SVScenePane* GetScenePane() const { return mScenePane; }
    SCScenePaneViewController* GetController() const { return mController.get(); }
    SCCollectionView* GetCollectionView() const;

    // ---- the scene pane's view operations, from the grid ----
    int ColumnCount() const;
    void ReloadCells();
    void SelectRange(int first, int last);
    void UnselectAll();
    int CurrentSceneIndex() const;
    std::list<int> SelectedSceneIndexes() const;
    SVGenericRect<int> VisibleRect() const;
    SVGenericRect<int> CellRect(int index) const;
    void ScrollTo(int y);
    void ScrollByOffset(int dy);
    int ScrollValue() const;
    void ScrollToCell(int index);
    void ScrollCellToTop(int index);
    int CellHeight() const;
    void AddToSelection(int index);
    void RemoveFromSelection(int index);
    void SelectOne(int index);
    void ExtendTo(int index);
    int DropIndex() const;
    void SetDrop(int index);
    // A field's rectangle in its window's coordinates; empty for a field not shown.
    static SVGenericRect<int> WindowRectOf(const QWidget* field);
    // A graphics for measuring, without a drawing surface.
    static SVGraphics MeasuringGraphics();
    // Notices of the script: a rebuild, or a refresh while a field is edited or for a scene's
    // properties; "Script Changed" keeps the selected indexes.
    void ScriptNotification(const std::string& name);

protected:
    void SetScenePane(SVScenePane* pane) { mScenePane = pane; }
    void SetController(std::unique_ptr<SCScenePaneViewController> controller);
    // Copies the protection of the script's document.
    void AttachReadOnly(const SVScript* script);

private:
    int mEditingField;
    SVScenePane* mScenePane = nullptr;
    std::unique_ptr<SCScenePaneViewController> mController;
    bool mReadOnly = false;
};
