#pragma once

#include <QLineEdit>

#include <functional>

class SCOutlineCellView;

// The editable one-line fields of an outline row, the heading and the title. Each takes the focus
// only while its row is selected, then tells its row that its edit began; Tab and Shift+Tab go
// to the row as the card notifications, not to the next widget.
class SCOutlineRowField : public QLineEdit {
    Q_OBJECT
public:
    SCOutlineRowField(SCOutlineCellView& parentCell, const char* editBegan);
    SCOutlineCellView& GetParentCell() const { return mParentCell; }
    // What ends the field's edit (it writes the field back): Return, and every loss of the
    // focus but to a pop-up.
    void SetEndEdit(std::function<void()> endEdit) { mEndEdit = std::move(endEdit); }

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    SCOutlineCellView& mParentCell;
    const char* mEditBegan;
    std::function<void()> mEndEdit;
};

// The heading: what is typed shows in capitals at once, the caret where it was.
class SCOutlineSceneHeadingTextField : public SCOutlineRowField {
    Q_OBJECT
public:
    explicit SCOutlineSceneHeadingTextField(SCOutlineCellView& parentCell);
};

class SCOutlineTitleTextField : public SCOutlineRowField {
    Q_OBJECT
public:
    explicit SCOutlineTitleTextField(SCOutlineCellView& parentCell);
};
