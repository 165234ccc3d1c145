// A save right after typing leaves the document saved: whatever the program does with the typing
// afterwards (its idle work) is no change of the writer's, and closing asks nothing.
#include "ui/documents/DocumentWindowsTest.h"

#include "model/ScriptBuilder.h"
#include "model/documents/SVSPDocument.h"
#include "model/documents/SVSPXMLDocument.h"
#include "platform/documents/SCNSDocument.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

using SCSaveRightAfterTypingTest = DocumentWindowsTest;

TEST_F(SCSaveRightAfterTypingTest, TheSavedDocumentStaysUnmodified) {
    // Speeches the program marks as continued on its own, and pages of them.
    std::vector<ScriptRow> rows{{"SH", "EXT. PIER - DAY"}};
    for (int i = 0; i < 12; ++i) {
        rows.push_back({"C", "JOHN"});
        rows.push_back({"D", "The boats are late again today."});
        rows.push_back({"A", "The gulls wait on the pier."});
    }
    SVSPDocument written;
    written.SetScript(ScriptBuilder(rows).ReleaseScript());
    SCNSDocument* document = OpenActive("Pilot.svx", SVSPXMLDocument(written).SaveToString());
    ASSERT_NE(document, nullptr);
    QWidget* view = QApplication::focusWidget();
    ASSERT_NE(view, nullptr);
    QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(view, Qt::Key_Down);
    for (const char* keys : {"x", " and more words", "\rMARY\rWait.\r"}) {
        SCOPED_TRACE(keys);
        QTest::keyClicks(view, QString::fromLatin1(keys));
        ASSERT_TRUE(document->IsDocumentEdited());
        ASSERT_TRUE(document->SaveDocument());
        EXPECT_FALSE(document->IsDocumentEdited());
        // The program's work after the typing runs within a second; none of it marks the save.
        EXPECT_FALSE(QTest::qWaitFor([&] { return document->IsDocumentEdited(); }, 1500));
    }
}

} // namespace
