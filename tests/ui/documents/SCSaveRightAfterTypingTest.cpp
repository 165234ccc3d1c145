// A save right after typing leaves the document saved: whatever the program does with the typing
// afterwards (its idle work) is no change of the writer's, and closing asks nothing.
#include "ui/documents/DocumentWindowsTest.h"

#include "platform/documents/SCNSDocument.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

using SCSaveRightAfterTypingTest = DocumentWindowsTest;

TEST_F(SCSaveRightAfterTypingTest, TheSavedDocumentStaysUnmodified) {
    SCNSDocument* document = OpenScript("Pilot.svx", "The gulls wait on the pier.");
    ASSERT_NE(document, nullptr);
    QWidget* view = QApplication::focusWidget();
    ASSERT_NE(view, nullptr);
    for (const char* keys : {"x", " and more words"}) {
        SCOPED_TRACE(keys);
        QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(view, QString::fromLatin1(keys));
        ASSERT_TRUE(document->IsDocumentEdited());
        ASSERT_TRUE(document->SaveDocument());
        EXPECT_FALSE(document->IsDocumentEdited());
        // The program's work after the typing runs within a second; none of it marks the save.
        EXPECT_FALSE(QTest::qWaitFor([&] { return document->IsDocumentEdited(); }, 1500));
    }
}

} // namespace
