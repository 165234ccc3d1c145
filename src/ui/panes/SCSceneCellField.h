#pragma once

#include <QLineEdit>

#include <functional>

class SCSceneCellView;

// An editable one-line field of a scene cell (a heading, a title). It takes the focus only while
// its cell is selected, then tells its cell that its edit began; Tab and Shift+Tab go to the cell
// as the card notifications, not to the next widget.
class SCSceneCellField : public QLineEdit {
    Q_OBJECT
public:
    SCSceneCellField(SCSceneCellView& parentCell, const char* editBegan);
    SCSceneCellView& GetParentCell() const { return mParentCell; }
    // What ends the field's edit (it writes the field back): Return, and every loss of the
    // focus but to a pop-up.
    void SetEndEdit(std::function<void()> endEdit) { mEndEdit = std::move(endEdit); }

protected:
    // What is typed shows in capitals at once, the caret where it was.
    void TypeInCapitals();
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    SCSceneCellView& mParentCell;
    const char* mEditBegan;
    std::function<void()> mEndEdit;
};
