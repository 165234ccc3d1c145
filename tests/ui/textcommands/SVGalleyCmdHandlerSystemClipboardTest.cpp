// Copy, cut and paste of the text command handler through the system clipboard (Qt's, offscreen):
// what the handler puts there another program reads as plain text, and what comes back from
// there, whole, damaged or another program's, is pasted or refused without harm.

#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/textcommands/TextCommandTestSupport.h"
#include "ui/QtClipboardScope.h"

#include "model/textcommands/SVGalleyCmdHandler.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <string>

using textcommandtest::UndoableScript;

namespace {

const QString kScrapType = QStringLiteral("application/x-example-scrivora-scrap-galley");

class SVGalleyCmdHandlerSystemClipboardTest : public GalleyEngineFixture {
protected:
    QtClipboardScope clipboard;
};

} // namespace

// A copy reaches the system clipboard as the scrap and as plain text; pasting it into another
// script is one undo step that brings the copied words.
TEST_F(SVGalleyCmdHandlerSystemClipboardTest, ACopyPastesIntoAnotherScriptInOneStep)
{
    UndoableScript source({{"A", "Thunder rolls."}});
    source.Select(0, 7);
    ASSERT_TRUE(SVGalleyCmdHandler(&source.Text()).Copy());
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasFormat(kScrapType));
    EXPECT_EQ(QtClipboardScope::Text(), QStringLiteral("Thunder"));
    EXPECT_EQ(source.Plain(), "Thunder rolls.");

    UndoableScript target({{"A", "Rain."}});
    target.Select(5, 5);
    SVGalleyCmdHandler handler(&target.Text());
    EXPECT_EQ(handler.Paste().start, 5);
    // A word copied from between blanks lands apart from the sentence before it.
    EXPECT_EQ(target.Plain(), "Rain. Thunder");
    EXPECT_EQ(target.Undo().GetUndoCount(), 1u);
    target.Undo().Undo();
    EXPECT_EQ(target.Plain(), "Rain.");
}

// A cut leaves its words on the system clipboard and takes them from the text in one step.
TEST_F(SVGalleyCmdHandlerSystemClipboardTest, ACutLeavesItsWordsOnTheClipboard)
{
    UndoableScript script({{"A", "Rain falls hard."}});
    script.Select(5, 10);
    SVGalleyCmdHandler(&script.Text()).Cut();
    EXPECT_EQ(script.Plain(), "Rain hard.");
    EXPECT_EQ(QtClipboardScope::Text(), QStringLiteral("falls"));
    EXPECT_EQ(script.Undo().GetUndoCount(), 1u);
    script.Undo().Undo();
    EXPECT_EQ(script.Plain(), "Rain falls hard.");

    // Pasted back where it came from, the text reads as before the cut.
    script.Select(5, 10);
    SVGalleyCmdHandler(&script.Text()).Cut();
    script.Select(5, 5);
    SVGalleyCmdHandler(&script.Text()).Paste();
    EXPECT_EQ(script.Plain(), "Rain falls hard.");
}

// Another program's text is pasted as plain text; a scrap cut short on the clipboard is an error
// that leaves the text as it was; an empty clipboard pastes nothing.
TEST_F(SVGalleyCmdHandlerSystemClipboardTest, ForeignTextPastesAndADamagedScrapChangesNothing)
{
    UndoableScript script({{"A", "Rain."}});
    SVGalleyCmdHandler handler(&script.Text());
    QGuiApplication::clipboard()->setText(QStringLiteral("Wind "));
    script.Select(0, 0);
    handler.Paste();
    EXPECT_EQ(script.Plain(), "Wind Rain.");

    script.Select(0, 4);
    ASSERT_TRUE(handler.Copy());
    const QByteArray whole = QGuiApplication::clipboard()->mimeData()->data(kScrapType);
    ASSERT_GT(whole.size(), 2);
    auto damaged = std::make_unique<QMimeData>();
    damaged->setData(kScrapType, whole.left(whole.size() / 2));
    QGuiApplication::clipboard()->setMimeData(damaged.release());
    script.Select(10, 10);
    const std::string before = script.Plain();
    EXPECT_THROW(handler.Paste(), std::exception);
    EXPECT_EQ(script.Plain(), before);

    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(handler.Paste().start, 0x7fffffff);
    EXPECT_EQ(script.Plain(), before);
}
