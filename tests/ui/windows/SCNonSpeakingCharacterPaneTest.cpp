// Insert Non-Speaking Character in a script's window: the pane the writer works in shows the
// script again as soon as the name is given.
#include "ui/documents/DocumentWindowsTest.h"

#include "model/ScriptBuilder.h"
#include "model/documents/SVSPDocument.h"
#include "model/documents/SVSPXMLDocument.h"
#include "model/script/SVScript.h"
#include "model/textcommands/SVScriptPaneCommandFactory.h"
#include "model/textpanes/SCScriptDisplay.h"
#include "platform/documents/SCNSDocument.h"
#include "support/SVShortcutClick.h"
#include "support/recording/SVRecordingCommandUIObject.h"
#include "ui/textview/SCScriptGalleyTextView.h"

#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using SCNonSpeakingCharacterPaneTest = DocumentWindowsTest;

// The dark pixels of the view as the writer sees it: the letters of the script.
int InkOf(QWidget& view) {
    const QImage image = view.grab().toImage();
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += qGray(image.pixel(x, y)) < 96;
    return ink;
}

TEST_F(SCNonSpeakingCharacterPaneTest, ThePaneStillShowsTheScriptAfterTheName) {
    // The script panes' commands as the program installs them.
    const SCScriptDisplay::CommandFactoryMaker before = SCScriptDisplay::SetCommandFactoryMaker(nullptr);
    SVScriptPaneCommandFactory::InstallInScriptPanes();
    const std::shared_ptr<void> restore(nullptr, [before](void*) { SCScriptDisplay::SetCommandFactoryMaker(before); });
    SVSPDocument written;
    written.SetScript(ScriptBuilder({{"SH", "EXT. PIER - DAY"}, {"A", "The gulls wait on the pier while the boats come in."},
                                     {"C", "JOHN"}, {"D", "Here they come."}})
                          .ReleaseScript());
    SCNSDocument* document = OpenActive("Pilot.svx", SVSPXMLDocument(written).SaveToString());
    ASSERT_NE(document, nullptr);
    auto* view = qobject_cast<SCScriptGalleyTextView*>(QApplication::focusWidget());
    ASSERT_NE(view, nullptr);
    ClickShortcut(view, Qt::Key_Home, Qt::ControlModifier);
    Settle();
    const int ink = InkOf(*view);
    ASSERT_GT(ink, 200);
    presenter.Then([view](QDialog& dialog) {
        // While the question is up the window below is drawn again, as the desktop asks.
        view->repaint();
        auto* field = dialog.findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        field->setText(QStringLiteral("GUARD"));
        EXPECT_TRUE(sv::test::ClickButtonTitled(dialog, QStringLiteral("OK")));
    });
    std::shared_ptr<SVRecordingCommandUIObject> item;
    SVCommandUIObject sender = SVRecordingCommandUIObject::Make(1211, item);
    EXPECT_TRUE(view->PerformAction("insertNonSpeakingCharacter:", sender));
    Settle();
    EXPECT_EQ(presenter->unanswered, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return InkOf(*view) > ink * 9 / 10; }, 3000))
        << InkOf(*view) << " dark pixels against " << ink;
}

} // namespace
