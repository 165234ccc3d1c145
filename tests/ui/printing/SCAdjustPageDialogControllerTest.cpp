#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/pagination/locks/SVLockedPageMgr.h"
#include "model/documents/SVSPCommandHndlr.h"
#include "ui/printing/PageDialogsTestSupport.h"
#include "ui/printing/SCAdjustPageDialogController.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kLockPages = 2500;
constexpr int kAdjustCurrentLockedPage = 2504;

const std::vector<std::string> kLabels = {"2", "3", "4"};

// Four scenes of about forty lines each: a script of several pages.
std::vector<ScriptRow> LongScenes()
{
    std::vector<ScriptRow> rows;
    for (int scene = 1; scene <= 4; ++scene) {
        rows.push_back({"SH", "INT. ROOM " + std::to_string(scene) + " - DAY"});
        for (int paragraph = 0; paragraph < 4; ++paragraph) {
            std::string action = "She paces";
            for (int word = 0; word < 90; ++word)
                action += " slowly";
            rows.push_back({"A", action + "."});
        }
    }
    return rows;
}

} // namespace

// The list shows one row per label in order; OK answers confirmed with the selected row, or with
// no row; Cancel and Escape answer cancelled with no row, whatever was selected.
TEST(SCAdjustPageDialogControllerTest, TheListAnswersTheChosenRowNoneOrCancelled)
{
    struct Case {
        const char* what;
        int select;   // -1: none
        bool confirm; // OK, else Cancel
        bool escape;
        SVAdjustPageChoice expected;
    };
    const Case cases[] = {
        {"a row", 1, true, false, {0, 1}},
        {"the first row", 0, true, false, {0, 0}},
        {"none", -1, true, false, {0, -1}},
        {"cancel", 2, false, false, {1, -1}},
        {"escape", 2, false, true, {1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SCAdjustPageDialogController dialog(kLabels);
        dialog.GetDialog().open();
        QListWidget* list = dialog.GetPageTableView();
        ASSERT_EQ(list->count(), 3);
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(list->item(row)->text().toStdString(), kLabels[row]);
        EXPECT_TRUE(list->selectedItems().isEmpty());
        if (c.select >= 0)
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(c.select)).center());
        if (c.escape)
            QTest::keyClick(&dialog.GetDialog(), Qt::Key_Escape);
        else
            (c.confirm ? dialog.GetOkButton() : dialog.GetCancelButton())->click();
        EXPECT_FALSE(dialog.GetDialog().isVisible());
        EXPECT_EQ(dialog.GetUserChoice().mDialogResponse, c.expected.mDialogResponse);
        EXPECT_EQ(dialog.GetUserChoice().mIndex, c.expected.mIndex);
    }
}

// Another page question can reuse the dialog with its own title and prompt; run modally, it
// answers what the writer chose and starts each run afresh.
TEST(SCAdjustPageDialogControllerTest, TitlePromptAndModalRun)
{
    SCScopedPresenter presenter;
    SCAdjustPageDialogController dialog(kLabels);
    dialog.SetTitle("Relock Page");
    dialog.SetPrompt("Choose a page:");
    EXPECT_EQ(dialog.GetPromptLabel()->text(), QStringLiteral("Choose a page:"));
    presenter.Then([&dialog](QDialog&) {
        dialog.GetPageTableView()->setCurrentRow(2);
        dialog.GetOkButton()->click();
    });
    const SVAdjustPageChoice chosen = dialog.RunModal();
    EXPECT_EQ(chosen.mDialogResponse, 0);
    EXPECT_EQ(chosen.mIndex, 2);
    EXPECT_EQ(presenter->titles, (std::vector<std::string>{"Relock Page"}));
    // Unanswered, the presenter rejects it: cancelled.
    const SVAdjustPageChoice unanswered = dialog.RunModal();
    EXPECT_EQ(unanswered.mDialogResponse, 1);
    EXPECT_EQ(unanswered.mIndex, -1);
}

namespace {

// A locked script in its window, the adjust-page chooser of the program installed.
class SCAdjustLockedPageTest : public PageDialogsTest {
protected:
    SCAdjustLockedPageTest()
    {
        sv::ui::InstallAdjustPageChooser();
        OpenRows(LongScenes());
        Text().SetPageView();
        // No to the question whether revision mode should start.
        dialogs->answer = 0;
        EXPECT_TRUE(road.PerformCommandWithID(kLockPages));
        Settle();
    }
    ~SCAdjustLockedPageTest() override { SVSPCommandHndlr::SetAdjustPageChooserMaker(nullptr); }

    // The start of the paragraph after the one that opens the page.
    int SecondParagraphOfPage(int page) const
    {
        const int start = Text().GetRange(SVPageRangeSpec(page)).start;
        return Text().GetRange(SVParagraphRangeSpec(SVRangeSpec(start))).end;
    }
    std::string LabelAt(int offset) const { return Text().GetPageLabelAt(SVPositionSpec(offset), 0); }
    // Runs Adjust Current Locked Page at the offset: Yes to the question (an alert), then the row to choose
    // (-1: none) and OK, or Cancel; the rows the list showed are kept.
    void Adjust(int offset, int row, bool confirm = true)
    {
        Activate();
        Text().SetSelection(SVRangeSpec(offset, offset), false);
        dialogs->answer = SVSPCommandHndlr::kConfirm;
        presenter.Then([this, row, confirm](QDialog& dialog) {
            auto* list = dialog.findChild<QListWidget*>();
            ASSERT_NE(list, nullptr);
            shown.clear();
            for (int k = 0; k < list->count(); ++k)
                shown.push_back(list->item(k)->text().toStdString());
            if (row >= 0)
                list->setCurrentRow(row);
            EXPECT_TRUE(sv::test::ClickButtonTitled(dialog, confirm ? QStringLiteral("OK") : QStringLiteral("Cancel")));
        });
        ASSERT_TRUE(road.PerformCommandWithID(kAdjustCurrentLockedPage));
        Settle();
    }

    std::vector<std::string> shown;
};

} // namespace

// Adjust Current Locked Page shows the labels from the caret's page to the next locked page;
// choosing the next one moves that page's start to the caret's paragraph, and the label follows.
// No row, Cancel, or the first page (which always starts the text) move nothing.
TEST_F(SCAdjustLockedPageTest, ChoosingTheNextPageMovesItsLabelToTheCaret)
{
    ASSERT_GE(Text().CountPages(0), 3);
    ASSERT_TRUE(Text().HasLockedPages());
    const int caret = SecondParagraphOfPage(1);
    ASSERT_EQ(LabelAt(caret), "2");

    struct Case {
        const char* what;
        int page;
        int row;
        bool confirm;
    };
    const Case unchanged[] = {
        {"no row", 1, -1, true},
        {"cancel", 1, 1, false},
        {"the first page", 0, 0, true},
    };
    for (const Case& c : unchanged) {
        SCOPED_TRACE(c.what);
        const std::vector<SVPageRun> before = Text().GetLockedPageMgr().GetRuns();
        Adjust(SecondParagraphOfPage(c.page), c.row, c.confirm);
        EXPECT_EQ(shown, (c.page == 0 ? std::vector<std::string>{"1", "2"} : std::vector<std::string>{"2", "3"}));
        const std::vector<SVPageRun>& after = Text().GetLockedPageMgr().GetRuns();
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t k = 0; k < after.size(); ++k)
            EXPECT_EQ(after[k].GetStart(), before[k].GetStart()) << k;
        EXPECT_EQ(LabelAt(caret), "2");
    }

    Adjust(caret, 1);
    EXPECT_EQ(shown, (std::vector<std::string>{"2", "3"}));
    EXPECT_EQ(Text().GetLockedPageMgr().GetRuns()[2].GetStart(), caret);
    EXPECT_EQ(LabelAt(caret), "3");
    EXPECT_EQ(LabelAt(caret - 1), "2");
    EXPECT_TRUE(document->IsDocumentEdited());
}
