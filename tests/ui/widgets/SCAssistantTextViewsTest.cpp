// The assistant's text views as the writer meets them: Ctrl+M and the hint.
#include "ui/widgets/SCMarkedTextPopoverVC.h"
#include "ui/widgets/SCMinimizableAppTextView.h"
#include "ui/widgets/SCPlaceholderTextView.h"

#include "AssistantWidgetsSupport.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>
#include "support/SVQtTry.h"

using namespace assistant_widgets;

namespace {

// A window with the view and a Ctrl+N shortcut of its own.
struct Window {
    explicit Window(QWidget* parent = nullptr) : window(parent) {
        if (parent)
            window.setWindowFlag(Qt::Tool);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(view);
        auto* action = new QAction(&window);
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
        QObject::connect(action, &QAction::triggered, [this] { ++newWindows; });
        window.addAction(action);
    }
    QWidget window;
    SCPlaceholderTextView* view = new SCPlaceholderTextView;
    int newWindows = 0;
};

QColor HintColour(const SCPlaceholderTextView& view) {
    return view.document()->begin().begin().fragment().charFormat().foreground().color();
}

} // namespace

TEST(AssistantTextViewsTest, CtrlMMinimisesTheAttachedWindowOrElseItsOwnAndOtherKeysPassOn) {
    QWidget main;
    Show(main, 300, 200);
    Window attached(&main);
    Show(attached.window, 200, 100);
    attached.view->setFocus();
    QTest::keyClick(attached.view, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY(main.isMinimized());
    EXPECT_FALSE(attached.window.isMinimized());
    main.showNormal();

    Window own;
    Show(own.window, 200, 100);
    QApplication::setActiveWindow(&own.window);
    own.view->setFocus();
    own.view->SetShouldShowPlaceholder(false);
    QTest::keyClick(own.view, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(own.newWindows, 1);
    EXPECT_EQ(own.view->toPlainText(), "");
    QTest::keyClick(own.view, Qt::Key_M, Qt::ControlModifier);
    QTRY_VERIFY(own.window.isMinimized());
    EXPECT_FALSE(main.isMinimized());
    // A plain "m" is typed.
    QTest::keyClick(own.view, Qt::Key_M);
    EXPECT_EQ(own.view->toPlainText(), "m");
}

TEST(AssistantTextViewsTest, TheHintShowsInThePlaceholderColourAndTypingReplacesItUntilTheLastCharacterGoes) {
    SCPlaceholderTextView view;
    Show(view, 300, 120);
    view.setFocus();
    const QColor placeholder = view.palette().color(QPalette::PlaceholderText);
    const QColor text = view.palette().color(QPalette::Text);
    ASSERT_NE(placeholder, text);
    view.SetPlaceholder("Ask anything");
    EXPECT_TRUE(view.IsShowingPlaceholder());
    EXPECT_FALSE(view.HasUserText());
    EXPECT_EQ(HintColour(view), placeholder);
    // While the hint shows, clicks, arrows and End keep the caret at its start.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(60, 10));
    QTest::keyClick(&view, Qt::Key_End);
    QTest::keyClick(&view, Qt::Key_Right);
    QTest::keyClick(&view, Qt::Key_Delete);
    QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(view.textCursor().position(), 0);
    EXPECT_FALSE(view.textCursor().hasSelection());
    EXPECT_EQ(view.toPlainText(), "Ask anything");
    // Backspace on the hint leaves it.
    QTest::keyClick(&view, Qt::Key_Backspace);
    EXPECT_TRUE(view.IsShowingPlaceholder());
    QTest::keyClicks(&view, "Hi");
    EXPECT_EQ(view.toPlainText(), "Hi");
    EXPECT_TRUE(view.HasUserText());
    // The typed text is in the text colour and the hint's 13-point bold.
    const QTextCharFormat typed = view.document()->begin().begin().fragment().charFormat();
    EXPECT_EQ(typed.foreground().color(), text);
    EXPECT_TRUE(typed.font().bold());
    EXPECT_DOUBLE_EQ(typed.font().pointSizeF(), 13);
    // Arrows move the caret in the writer's text.
    QTest::keyClick(&view, Qt::Key_Left);
    EXPECT_EQ(view.textCursor().position(), 1);
    QTest::keyClick(&view, Qt::Key_End);
    QTest::keyClick(&view, Qt::Key_Backspace);
    QTest::keyClick(&view, Qt::Key_Backspace);
    EXPECT_TRUE(view.IsShowingPlaceholder());
    EXPECT_EQ(view.toPlainText(), "Ask anything");
    EXPECT_EQ(HintColour(view), placeholder);
    // The picture shows the hint's ink, none of it as dark as the writer's text (the caret's column
    // at the start left out).
    const QImage picture = Picture(view);
    const QColor base = view.palette().color(QPalette::Base);
    const QRect hint = picture.rect().adjusted(8, 0, 0, 0);
    EXPECT_GT(CountPixels(picture, hint, [&](QColor c) { return !Near(c, base, 30); }), 50);
    EXPECT_EQ(CountPixels(picture, hint, [&](QColor c) { return c.lightness() < placeholder.lightness() - 30; }), 0);
}

TEST(AssistantTextViewsTest, SettingTheHintOrTurningItOffReplacesTheTextAndRestoresTheSavedAttributes) {
    SCPlaceholderTextView view;
    Show(view, 300, 120);
    view.setFocus();
    // Fresh, with an empty hint and no text, the view counts as showing it: clicks are dropped.
    EXPECT_TRUE(view.IsShowingPlaceholder());
    EXPECT_FALSE(view.HasUserText());
    QTextCharFormat italic;
    italic.setFontItalic(true);
    view.setCurrentCharFormat(italic);
    view.SetPlaceholder("Hint");
    EXPECT_TRUE(view.GetSavedTypingAttributes().fontItalic());
    // A new hint while one shows saves the hint's typing attributes.
    view.SetPlaceholder("Another");
    EXPECT_FALSE(view.GetSavedTypingAttributes().fontItalic());
    EXPECT_TRUE(view.GetSavedTypingAttributes().font().bold());
    // Setting the hint over the writer's text replaces it.
    QTest::keyClicks(&view, "draft");
    view.SetPlaceholder("Replaced");
    EXPECT_EQ(view.toPlainText(), "Replaced");
    // Turning the hint off while it shows empties the view.
    view.SetShouldShowPlaceholder(false);
    EXPECT_EQ(view.toPlainText(), "");
    EXPECT_EQ(view.currentCharFormat().font().bold(), view.GetSavedTypingAttributes().font().bold());
    // With the hint off a new hint leaves the view empty.
    view.SetPlaceholder("Quiet");
    EXPECT_EQ(view.toPlainText(), "");
    QTest::keyClicks(&view, "x");
    QTest::keyClick(&view, Qt::Key_Backspace);
    EXPECT_EQ(view.toPlainText(), "");
    // Typing exactly the hint counts as showing it.
    view.SetShouldShowPlaceholder(true);
    EXPECT_EQ(view.toPlainText(), "Quiet");
}

TEST(AssistantTextViewsTest, TheMarkedTextPopoverShowsItsLabelAndEscapeClosesIt) {
    SCMarkedTextPopoverVC popover;
    popover.GetTextLabel()->setText("kanji");
    popover.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popover));
    EXPECT_GT(CountPixels(Picture(popover), popover.rect(), [](QColor c) { return c.lightness() < 100; }), 5);
    QTest::keyClick(&popover, Qt::Key_Escape);
    EXPECT_FALSE(popover.isVisible());
}
