#pragma once

#include "model/fields/SVEdit.h"

class QLineEdit;
class SCScenePane;
class SCSceneCellView;

// The field editor of a scene pane over its cells' own fields: it remembers which scene and
// which field are edited and puts the keyboard focus into that field. The pane kinds give the
// text of their fields. Main thread only.
class SCScenePaneEdit : public SVEdit {
public:
    SCScenePaneEdit() = default;

    bool IsEditable() const override { return true; }
    // Scrolls scene i into view and selects it alone, takes the pane's edited field as the edit's
    // field, and gives a heading the focus.
    virtual void BeginEdit(SCScenePane& pane, int sceneIndex);
    // The grid takes the focus from the edited cell's field (which ends its edit); the edit
    // state becomes none.
    virtual void EndEdit();
    // The heading field of the edited scene's cell; null when the cell is not on screen.
    virtual QLineEdit* HeadingField() const = 0;

    SCScenePane* GetPane() const { return mPane; }
    int GetSceneIndex() const { return mSceneIndex; }
    int GetEditState() const { return mEditState; }
    int GetEditField() const { return mEditField; }

protected:
    // The cell of the edited scene; null when it is not on screen.
    SCSceneCellView* EditedCell() const;
    // Gives the field of the cell the keyboard focus, its window in front.
    static void FocusField(QLineEdit* field);

private:
    SCScenePane* mPane = nullptr;
    int mSceneIndex = 0;
    int mEditState = 2;
    int mEditField = 2;
};
