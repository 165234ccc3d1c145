/*
 * Checks the functions that read and write the state, title and text of controls through their
 * common base types. Values are set through the helpers and read back either through them or from
 * the control itself, so both directions are covered.
 */
#include "platform/windows/SCControlText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>

#include <gtest/gtest.h>

TEST(SCControlTextTest, CheckBoxStates) {
    QCheckBox box;
    sv::platform::SetCheckBoxState(box, 1);
    EXPECT_TRUE(sv::platform::CheckBoxState(box));
    sv::platform::SetCheckBoxState(box, -1); // mixed needs a box that allows it: on
    EXPECT_EQ(box.checkState(), Qt::Checked);
    box.setTristate(true);
    sv::platform::SetCheckBoxState(box, -1);
    EXPECT_EQ(box.checkState(), Qt::PartiallyChecked);
    EXPECT_FALSE(sv::platform::CheckBoxState(box)) << "only on counts as on";
    sv::platform::SetCheckBoxState(box, 0);
    EXPECT_EQ(box.checkState(), Qt::Unchecked);

    // A checkable push button goes through the same functions as a check box.
    QPushButton toggle;
    toggle.setCheckable(true);
    sv::platform::SetCheckBoxState(toggle, 1);
    EXPECT_TRUE(sv::platform::CheckBoxState(toggle));
    sv::platform::SetStdStringTitle(toggle, "Caf\xc3\xa9");
    EXPECT_EQ(toggle.text(), QString::fromUtf8("Caf\xc3\xa9"));
}

TEST(SCControlTextTest, TextsOfTheCommonControls) {
    QLabel label;
    QPlainTextEdit notes;
    QComboBox names;
    // An editable box can hold a text that is not among its entries; this one has no entries.
    names.setEditable(true);
    QSpinBox pages;
    QWidget plain;
    // The casts give the list one element type, without which the loop could not deduce it.
    for (QWidget* control : {static_cast<QWidget*>(&label), static_cast<QWidget*>(&notes),
                             static_cast<QWidget*>(&names)}) {
        // Curly quotes as UTF-8 bytes, which must survive the way into the control and back.
        sv::platform::SetStdStringValue(*control, "\xe2\x80\x9cHOLLY\xe2\x80\x9d");
        EXPECT_EQ(sv::platform::StdStringValue(*control), "\xe2\x80\x9cHOLLY\xe2\x80\x9d");
    }
    sv::platform::SetStdStringValue(pages, "42");
    EXPECT_EQ(pages.value(), 42);
    sv::platform::SetStdStringValue(pages, "many"); // not a number: left as it is
    EXPECT_EQ(sv::platform::StdStringValue(pages), "42");
    // A bare widget has no text: setting one does nothing and reading gives "".
    sv::platform::SetStdStringValue(plain, "ignored");
    EXPECT_EQ(sv::platform::StdStringValue(plain), "");
}
