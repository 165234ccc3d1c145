/*
 * Checks the bookmarks window from the pane's Edit Bookmarks command through to the paragraph data
 * it changes. Bookmarks are written straight into the script, the presenter's callback works the
 * window's list, field and buttons, and the script is read again after the command returns. That
 * shows which changes wait for OK and which are dropped by Cancel. The callback must be queued
 * before the command runs.
 */
#include "ui/dialogs/SCEditBookmarksDialog.h"
#include "ui/dialogs/SCEditBookmarksDialogController.h"

#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/runs/SVParDataInfo.h"
#include "model/scripttext/SVSPText.h"
#include "model/textcommands/SVScriptPaneCommandHandler.h"
#include "model/textpanes/TestTextPane.h"
#include "platform/SCAnsweringPresenter.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SCEditBookmarksDialogTest : public GalleyEngineFixture {
protected:
    SCEditBookmarksDialogTest() { sv::ui::InstallEditBookmarksDialogFactory(); }
    ~SCEditBookmarksDialogTest() override { SVEditBookmarksDialogFactory::Reset(); }

    // Reads the script's own data, not the window's list, so it shows what was really stored. The
    // paragraph index counts from zero and is turned into a text position, where the bookmark is
    // kept.
    std::string BookmarkAt(int paragraph)
    {
        return SVParDataInfo::GetParagraphDataString(*script.Text().GetScriptParagraphDataMgr(),
                                                     SVParDataInfo::kBookmark, script.ParagraphStart(paragraph));
    }
    void Mark(int paragraph, const std::string& name)
    {
        SVParDataInfo::SetParagraphData(*script.Text().GetScriptParagraphDataMgr(), SVParDataInfo::kBookmark, name,
                                        script.ParagraphStart(paragraph));
    }

    // The scene headings are paragraphs 0 and 2, the ones the tests mark.
    ScriptBuilder script{{{"SH", "INT. ONE"}, {"A", "a"}, {"SH", "INT. TWO"}, {"A", "b"}}};
    TestTextPane pane{script.Text()};
    SCScopedPresenter presenter;
};

} // namespace

// From the pane's command: the second bookmark is picked, renamed as the writer types and gone
// to; OK writes the new name into the script.
TEST_F(SCEditBookmarksDialogTest, TheCommandsWindowRenamesAndGoesToABookmark)
{
    Mark(0, "Start");
    Mark(2, "Middle");
    std::vector<std::string> rows;
    presenter.Then([&](QDialog& dialog) {
        auto& window = static_cast<SCEditBookmarksDialogController&>(dialog);
        QListWidget& table = *window.GetBookmarksTable();
        for (int row = 0; row < table.count(); ++row)
            rows.push_back(table.item(row)->text().toStdString());
        EXPECT_EQ(window.GetTitleField()->text(), "Start") << "the first row is selected";
        table.setCurrentRow(1);
        // Selecting the old name first makes the typing replace it; otherwise Turn would be added
        // to Middle.
        window.GetTitleField()->selectAll();
        QTest::keyClicks(window.GetTitleField(), "Turn");
        // The row follows the field while typing, before any button is pressed.
        EXPECT_EQ(table.item(1)->text(), "Turn");
        // Going to a bookmark leaves the window up, so OK can still be clicked after it.
        QTest::mouseClick(window.GetGotoButton(), Qt::LeftButton);
        QTest::mouseClick(window.GetOkButton(), Qt::LeftButton);
    });
    SVScriptPaneCommandHandler(&pane).EditBookmarks();
    EXPECT_EQ(presenter->titles, (std::vector<std::string>{SCEditBookmarksDialogController::kTitle}));
    EXPECT_EQ(rows, (std::vector<std::string>{"Start", "Middle"}));
    EXPECT_EQ(BookmarkAt(0), "Start");
    EXPECT_EQ(BookmarkAt(2), "Turn");
    // The selection starts at paragraph 2, where the second bookmark lies.
    EXPECT_EQ(script.Text().GetRange(sv::textinterface::range::SELECTION).start, script.ParagraphStart(2));
}

// Without bookmarks the list, the field and both buttons are off; Delete then Cancel keeps the
// script's bookmarks.
TEST_F(SCEditBookmarksDialogTest, NoBookmarksDisableTheWindowAndCancelKeepsDeletedOnes)
{
    {
        // Built directly while the script has no bookmarks, so it must come before Mark below. The
        // controller refers to the dialog object and, declared after it, is destroyed first.
        SCEditBookmarksDialog empty(pane);
        SCEditBookmarksDialogController window(empty, nullptr);
        for (QWidget* control : {static_cast<QWidget*>(window.GetBookmarksTable()),
                                 static_cast<QWidget*>(window.GetTitleField()),
                                 static_cast<QWidget*>(window.GetGotoButton()),
                                 static_cast<QWidget*>(window.GetDeleteButton())})
            EXPECT_FALSE(control->isEnabled());
    }
    Mark(2, "Middle");
    // Starts at -1, so a callback that never ran cannot be mistaken for an emptied list.
    int rowsLeft = -1;
    presenter.Then([&](QDialog& dialog) {
        auto& window = static_cast<SCEditBookmarksDialogController&>(dialog);
        QTest::mouseClick(window.GetDeleteButton(), Qt::LeftButton);
        rowsLeft = window.GetBookmarksTable()->count();
        // With its last row deleted the window turns the button off, just as when it opens without
        // bookmarks.
        EXPECT_FALSE(window.GetDeleteButton()->isEnabled());
        QTest::mouseClick(window.GetCancelButton(), Qt::LeftButton);
    });
    SVScriptPaneCommandHandler(&pane).EditBookmarks();
    EXPECT_EQ(rowsLeft, 0);
    // The deletion was made only in the window's list, and Cancel dropped it before it reached the
    // script.
    EXPECT_EQ(BookmarkAt(2), "Middle");
}
