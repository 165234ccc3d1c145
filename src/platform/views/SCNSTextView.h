#pragma once

#include <QTextEdit>

namespace sv::platform {
// Posted (without a sender) when a text field of the program takes or leaves the keyboard focus.
inline constexpr char kTextBeginEditing[] = "Text begin editing";
inline constexpr char kTextFinishedEditing[] = "Text finished editing";
} // namespace sv::platform

// The field editor of the program's windows: plain text that ends editing on Tab, Return and
// Enter instead of taking them (they go on to the window, so its default button still answers),
// without a context menu, and telling the notification centre when it takes and leaves the focus.
class SCNSTextView : public QTextEdit {
    Q_OBJECT
public:
    explicit SCNSTextView(QWidget* parent = nullptr);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
