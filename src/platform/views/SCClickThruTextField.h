#pragma once

#include <QLineEdit>

// A text field that never takes the mouse: presses, moves and clicks go to the widgets behind it
// (a label over a board lets the board be clicked).
class SCClickThruTextField : public QLineEdit {
    Q_OBJECT
public:
    explicit SCClickThruTextField(QWidget* parent = nullptr);
    explicit SCClickThruTextField(const QString& text, QWidget* parent = nullptr);
};
