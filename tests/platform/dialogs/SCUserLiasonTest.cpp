/*
 * Takes the macro prompt through its life: hidden before it exists, shown, shown again with other
 * text, and hidden twice. Its label is made only by the first show, so GetMacroPrompt is null
 * until then.
 */
#include "platform/dialogs/SCUserLiason.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

TEST(SCUserLiason, TheMacroPromptOpensBelowItsRectangleAndHidesOnlyWhenShown) {
    SCUserLiason liaison;
    // Hiding a prompt that was never shown does nothing.
    liaison.HideMacroPrompt();
    EXPECT_EQ(liaison.GetMacroPrompt(), nullptr);
    EXPECT_FALSE(liaison.IsMacroPromptShown());

    QWidget view;
    view.setGeometry(100, 80, 400, 300);
    view.show();
    view.activateWindow();
    view.setFocus();

    liaison.ShowMacroPrompt("INTERIOR", SVGenericRect<int>(20, 30, 2, 12));
    ASSERT_NE(liaison.GetMacroPrompt(), nullptr);
    EXPECT_TRUE(liaison.IsMacroPromptShown());
    EXPECT_EQ(liaison.GetMacroPrompt()->text(), "INTERIOR");
    // The place is the rectangle's left and bottom edges, 20 and 30 + 12 = 42, taken in the focus
    // widget's coordinates. Where the platform gives no widget the focus, the same numbers count
    // as screen coordinates.
    const QPoint expected = QApplication::focusWidget() ? QApplication::focusWidget()->mapToGlobal(QPoint(20, 42))
                                                        : QPoint(20, 42);
    EXPECT_EQ(liaison.GetMacroPrompt()->pos(), expected);
    // The popup never takes the focus from the text.
    EXPECT_FALSE(liaison.GetMacroPrompt()->hasFocus());

    // A second prompt replaces the first.
    liaison.ShowMacroPrompt("EXTERIOR", SVGenericRect<int>(20, 30, 2, 12));
    EXPECT_EQ(liaison.GetMacroPrompt()->text(), "EXTERIOR");

    liaison.HideMacroPrompt();
    EXPECT_FALSE(liaison.IsMacroPromptShown());
    liaison.HideMacroPrompt();
    EXPECT_FALSE(liaison.IsMacroPromptShown());
}
