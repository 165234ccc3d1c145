#pragma once

#include "ui/panes/SCScenePaneEdit.h"

class SCOutlineCellView;

// The outline's field editor over the rows' heading (field 0) and title (field 3).
class SCOutlinePaneEdit : public SCScenePaneEdit {
public:
    std::string GetTextUTF8() const override;
    // The field takes the text and writes it back; the edit state stays as it was.
    void SetText(const std::string& text) override;
    void BeginEdit(SCScenePane& pane, int sceneIndex) override;
    QLineEdit* HeadingField() const override;

private:
    SCOutlineCellView* Row() const;
};
