/*
 * Runs the page-choice dialog modally, with a scripted presenter acting as the writer, and checks
 * the response code and row index that come back. The presenter must be given its answer before
 * Run is called. That answer fills a Seen record while the dialog is up, and the test compares the
 * record once Run has returned.
 */
#include "platform/SCAnsweringPresenter.h"

#include "ui/revisions/SCRelockPageDialog.h"

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::vector<std::string> kPages = {"3", "3A", "4"};

// What the dialog showed while it was up.
struct Seen {
    std::vector<std::string> rows;
    std::string prompt;
    Qt::WindowModality modality = Qt::NonModal;
    // QPointer turns null when the dialog is destroyed, so the release can be checked after the
    // run without touching a dead pointer.
    QPointer<QDialog> dialog;
};

// The presenter's answer: reads the dialog, chooses the row (-1: none) and clicks the button.
SCAnsweringPresenter::Answer Choose(Seen& seen, int row, const char* button) {
    // seen is held by reference, so the record has to outlive the run.
    return [&seen, row, button](QDialog& dialog) {
        seen.dialog = &dialog;
        seen.modality = dialog.windowModality();
        if (const auto* prompt = dialog.findChild<QLabel*>())
            seen.prompt = prompt->text().toStdString();
        auto* list = dialog.findChild<QListWidget*>();
        // A failed ASSERT here leaves just this answer, not the calling test.
        ASSERT_NE(list, nullptr);
        for (int k = 0; k < list->count(); ++k)
            seen.rows.push_back(list->item(k)->text().toStdString());
        if (row >= 0)
            list->setCurrentRow(row);
        EXPECT_TRUE(sv::test::ClickButtonTitled(dialog, QString::fromLatin1(button)));
    };
}

TEST(SCRelockPageDialogTest, RunAnswersTheWritersChoiceFromAnApplicationModalDialogThatItThenReleases) {
    struct Case {
        const char* what;
        int row;
        const char* button;
        SVAdjustPageChoice expected;
    };
    // Response 0 is OK and 1 is Cancel. Cancelling with row 2 selected still gives index -1, so a
    // cancelled choice leaks no row.
    const Case cases[] = {
        {"a page", 1, "OK", {0, 1}},
        {"no page", -1, "OK", {0, -1}},
        {"cancel", 2, "Cancel", {1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SCScopedPresenter presenter;
        Seen seen;
        presenter.Then(Choose(seen, c.row, c.button));
        SCRelockPageDialog relock;
        const SVAdjustPageChoice choice = relock.Run(kPages);
        EXPECT_EQ(choice.mDialogResponse, c.expected.mDialogResponse);
        EXPECT_EQ(choice.mIndex, c.expected.mIndex);
        EXPECT_EQ(presenter->titles, std::vector<std::string>{SCRelockPageDialog::kTitle});
        EXPECT_EQ(presenter->modalWhileShown, std::vector<bool>{true});
        EXPECT_EQ(seen.rows, kPages);
        EXPECT_EQ(seen.prompt, SCRelockPageDialog::kPrompt);
        EXPECT_EQ(seen.modality, Qt::ApplicationModal);
        EXPECT_TRUE(seen.dialog.isNull()) << "the dialog is released after the run";
    }
}

TEST(SCRelockPageDialogTest, ADialogLeftUnansweredIsCancelled) {
    SCScopedPresenter presenter;
    const SVAdjustPageChoice choice = SCRelockPageDialog().Run(kPages);
    EXPECT_EQ(presenter->unanswered, 1);
    EXPECT_EQ(choice.mDialogResponse, 1);
    EXPECT_EQ(choice.mIndex, -1);
}

} // namespace
