#pragma once

#include "model/panes/SVOutlinePane.h"
#include "ui/panes/SCOutlinePaneEdit.h"
#include "ui/panes/SCScenePaneOf.h"

class SCCollectionView;
class SVDocument;

// The outline pane over Qt: the outline of Scene panes' model over an outline grid. Headings and
// titles are edited in the rows' own fields through its field editor; it prints the outline with
// the outline printer. Always one column.
class SCOutlinePane : public SCScenePaneOf<SVOutlinePane> {
public:
    // The pane of the script over the grid; the document gives the printer its name and settings.
    SCOutlinePane(SCCollectionView& collectionView, SVScript* script, SVDocument* document = nullptr);
    ~SCOutlinePane() override;

    void Print() override;
    SCScenePaneEdit* GetPaneEdit() override { return &mFieldEditor; }
    const QWidget* FieldWidget(int index, int kind) const override;

    // ---- the scene pane ----
    SVGenericPoint<int> GetEndPoint() const override;
    SVGenericRect<int> GetTitleRect(int index) override { return FieldRectInWindow(index, 3); }
    void EditSceneTitle(int index, const SVGenericPoint<int>& point) override;
    // The rows are rebuilt with the new set of lines.
    void OnFieldVisibilityChanged() override;
    void SetRowHeight(int /*height*/) override {}

    SVDocument* GetDocument() const { return mDocument; }

private:
    SCOutlinePaneEdit mFieldEditor;
    SVDocument* mDocument;
};
