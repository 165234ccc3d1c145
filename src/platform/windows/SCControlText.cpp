/*
 * Reads and writes the text and check state of widgets whose type is found at run time.
 * StdStringValue and SetStdStringValue try the types in the same order and stop at the first
 * match. They differ for spin boxes: any kind can be read, but only a QSpinBox is written.
 */
#include "platform/windows/SCControlText.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>

namespace sv::platform {

bool CheckBoxState(const QAbstractButton& button) {
    // isChecked() is also true for a partially checked box, so the full state is compared and a
    // mixed box counts as off.
    if (const auto* box = qobject_cast<const QCheckBox*>(&button))
        return box->checkState() == Qt::Checked;
    return button.isChecked();
}

void SetCheckBoxState(QAbstractButton& button, int state) {
    if (auto* box = qobject_cast<QCheckBox*>(&button)) {
        // Setting PartiallyChecked would turn a two-state box into a three-state one, so there -1
        // falls through to checked.
        if (state == -1 && box->isTristate())
            box->setCheckState(Qt::PartiallyChecked);
        else
            box->setCheckState(state == 0 ? Qt::Unchecked : Qt::Checked);
        return;
    }
    button.setChecked(state != 0);
}

void SetStdStringTitle(QAbstractButton& button, const std::string& title) {
    button.setText(QString::fromStdString(title));
}

std::string StdStringValue(const QWidget& control) {
    QString text;
    // A label gives its text as it was set, markup included, whereas a rich text edit gives plain
    // text.
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        text = label->text();
    else if (const auto* edit = qobject_cast<const QLineEdit*>(&control))
        text = edit->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        text = button->text();
    else if (const auto* rich = qobject_cast<const QTextEdit*>(&control))
        text = rich->toPlainText();
    else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(&control))
        text = plain->toPlainText();
    else if (const auto* combo = qobject_cast<const QComboBox*>(&control))
        text = combo->currentText();
    else if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(&control))
        text = spin->text();
    return text.toStdString();
}

void SetStdStringValue(QWidget& control, const std::string& utf8) {
    const QString text = QString::fromStdString(utf8);
    if (auto* label = qobject_cast<QLabel*>(&control))
        label->setText(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(&control))
        edit->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(&control))
        button->setText(text);
    else if (auto* rich = qobject_cast<QTextEdit*>(&control))
        rich->setPlainText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(&control))
        plain->setPlainText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(&control)) {
        // An editable box takes any text; a fixed one only selects an entry with that text and
        // otherwise keeps its current one.
        if (combo->isEditable())
            combo->setEditText(text);
        else
            combo->setCurrentText(text);
    } else if (auto* spin = qobject_cast<QSpinBox*>(&control)) {
        // Text that is not a whole number, such as "12 pt", leaves the value alone; a number
        // outside the spin box's range is limited to it.
        bool ok = false;
        const int value = text.toInt(&ok);
        if (ok)
            spin->setValue(value);
    }
}

} // namespace sv::platform
