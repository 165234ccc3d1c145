#pragma once

#include <QLineEdit>

// The text field of the navigator's editable fields: taking the focus posts "Text begin
// editing" and losing it "Text finished editing" (without a sender, before the field's own
// handling), which the navigator window takes for the start and the end of an edit in one of its
// fields; while it is edited it draws a focus ring around itself.
class SCNavigatorTextField : public QLineEdit {
    Q_OBJECT
public:
    static constexpr char kBeginEditing[] = "Text begin editing";
    static constexpr char kFinishedEditing[] = "Text finished editing";

    explicit SCNavigatorTextField(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
