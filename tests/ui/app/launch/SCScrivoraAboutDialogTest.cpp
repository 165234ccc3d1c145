/*
 * Shows the about box, both directly and through the application's "about" action, and reads back
 * what the user would find in it. FieldText reads one named label, AccessibleTexts gathers what
 * the accessibility tree exposes, and ShownAboutBox finds the box that the application put up
 * itself, to which the test holds no pointer. The last test must mark launching as finished before
 * it sends the action, and marks it unfinished again at its end because the application object is
 * shared with other tests.
 */
#include "ui/app/launch/SCScrivoraAboutDialog.h"

#include "platform/commands/SCCommandRegistry.h"
#include "platform/commands/SCMenuCommandUIObject.h"
#include "platform/commands/SCResponder.h"
#include "support/fakes/SVFakeApp.h"
#include "support/scoped/SVScopedPreferences.h"
#include "ui/app/launch/SCScrivoraApplication.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// A missing label gives an empty string, so the comparison with the expected text fails with a
// readable message instead of a null dereference.
QString FieldText(const QWidget& dialog, const char* name) {
    const auto* label = dialog.findChild<QLabel*>(QString::fromUtf8(name));
    return label ? label->text() : QString();
}

// Whether the centres of the two rectangles lie within a pixel of each other.
bool Centred(const QRect& inner, const QRect& outer) {
    // QRect::center works in whole pixels, so exact equality would be too strict. An area 100 wide
    // from x 0 has its centre at 49, while a box 31 wide at x 35 has it at 50: an offset of 1,
    // which still passes.
    const QPoint offset = inner.center() - outer.center();
    return std::abs(offset.x()) <= 1 && std::abs(offset.y()) <= 1;
}

// Every name and text the accessibility tree below the object exposes, one a line.
QString AccessibleTexts(QAccessibleInterface* node) {
    if (!node)
        return {};
    QString texts = node->text(QAccessible::Name) + QLatin1Char('\n');
    // Text held in a document is exposed through the text interface rather than as a name, so
    // reading names alone would miss it.
    if (QAccessibleTextInterface* text = node->textInterface())
        texts += text->text(0, text->characterCount()) + QLatin1Char('\n');
    for (int i = 0; i < node->childCount(); ++i)
        texts += AccessibleTexts(node->child(i));
    return texts;
}

// Visibility is part of the test because a closed box can stay among the top-level widgets. The
// result is null once the box is hidden, even if the object still exists.
SCScrivoraAboutDialog* ShownAboutBox() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* about = qobject_cast<SCScrivoraAboutDialog*>(widget); about && about->isVisible())
            return about;
    return nullptr;
}

} // namespace

TEST(SCScrivoraAboutDialogTest, TheBoxShowsTheVersionAndYearCentredOverItsWindowOrTheScreen) {
    QWidget window;
    window.setGeometry(60, 80, 900, 700);
    window.show();
    for (const bool overWindow : {true, false}) {
        SCScrivoraAboutDialog about;
        EXPECT_EQ(FieldText(about, "version"), QStringLiteral("13.3.4 Build 117"));
        EXPECT_EQ(FieldText(about, "year"), QStringLiteral("2023"));
        about.ShowCentred(overWindow ? &window : nullptr);
        ASSERT_TRUE(about.isVisible());
        const QRect area = overWindow ? window.frameGeometry() : QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_TRUE(Centred(about.frameGeometry(), area)) << overWindow;
    }
}

TEST(SCScrivoraAboutDialogTest, EscapeAndOkCloseTheBox) {
    for (const bool escape : {true, false}) {
        SCScrivoraAboutDialog about;
        about.ShowCentred(nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
        if (escape) {
            QTest::keyClick(&about, Qt::Key_Escape);
        } else {
            auto* buttons = about.findChild<QDialogButtonBox*>();
            ASSERT_NE(buttons, nullptr);
            QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        }
        EXPECT_FALSE(about.isVisible()) << escape;
    }
}

TEST(SCScrivoraAboutDialogTest, TheVersionYearAndAcknowledgmentsAreReachableByAssistiveTools) {
    SCScrivoraAboutDialog about;
    about.ShowCentred(nullptr);
    const QString texts = AccessibleTexts(QAccessible::queryAccessibleInterface(&about));
    for (const char* expected : {"13.3.4 Build 117", "2023", "HarfBuzz", "SQLite: Public domain", "Courier Prime"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected << "\n" << texts.toStdString();
}

TEST(SCScrivoraAboutDialogTest, HelpAboutShowsOneBoxAgainAndAgain) {
    SCScrivoraApplication& application = *SCScrivoraApplication::Instance();
    SVScopedPreferences preferences;
    SVFakeApp app;
    application.SetDidFinishLaunching(true);
    QAction item;
    item.setData(90113);
    item.setProperty(SCCommandRegistry::kActionProperty, QStringLiteral("about"));
    SVCommandUIObject sender(std::make_shared<SCMenuCommandUIObject>(&item));
    SCResponder& responder = application.GetResponder();
    EXPECT_TRUE(responder.ValidateUserInterfaceItem(sender));
    ASSERT_TRUE(responder.PerformAction("about", sender));
    SCScrivoraAboutDialog* first = ShownAboutBox();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(FieldText(*first, "version"), QStringLiteral("13.3.4 Build 117"));
    first->close();
    EXPECT_EQ(ShownAboutBox(), nullptr);
    ASSERT_TRUE(responder.PerformAction("about", sender));
    // Comparing with the first pointer shows that closing only hides the box and that the second
    // action shows the same object again.
    EXPECT_EQ(ShownAboutBox(), first);
    first->close();
    application.SetDidFinishLaunching(false);
}
