#pragma once

#include "ui/panes/SCScenePaneEdit.h"

class SCIndexCardCellView;

// The index card pane's field editor over the cards' heading (field 0) and summary (field 1).
// A card that is not on screen answers an empty text and takes nothing.
class SCIndexCardPaneEdit : public SCScenePaneEdit {
public:
    std::string GetTextUTF8() const override;
    // The field takes the text and writes it back; the edit state stays as it was.
    void SetText(const std::string& text) override;
    // A summary edit puts the caret into the card's summary.
    void BeginEdit(SCScenePane& pane, int sceneIndex) override;
    QLineEdit* HeadingField() const override;

private:
    SCIndexCardCellView* Card() const;
};
