#pragma once

#include <string>

class QAbstractButton;
class QWidget;

// The text and check state of controls in the program's string type (UTF-8).
namespace sv::platform {

// Whether a check box is on.
bool CheckBoxState(const QAbstractButton& button);
// 1 on, 0 off, -1 mixed (for a check box that allows it); other values count as on.
void SetCheckBoxState(QAbstractButton& button, int state);
void SetStdStringTitle(QAbstractButton& button, const std::string& title);
// The text a control shows or holds: a label's, a line edit's, a button's, a text edit's plain
// text, a combo box's current text, a spin box's text; empty for any other widget.
std::string StdStringValue(const QWidget& control);
// Sets that text; other widgets are left as they are.
void SetStdStringValue(QWidget& control, const std::string& text);

} // namespace sv::platform
