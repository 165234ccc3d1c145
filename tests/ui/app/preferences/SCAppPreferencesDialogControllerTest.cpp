/*
 * Operates the preferences window as a user would, with clicks, typed text and the OK and Cancel
 * buttons, then checks the settings behind it rather than the fields. Edits stay in the window
 * until OK, which stores them if they are valid; Cancel drops them. The fixture sets up the owners
 * of those settings first and opens the window over them, so a test that needs another starting
 * state has to build a second window.
 */
#include "ui/app/preferences/SCAppPreferencesDialogController.h"

#include "core/services/app/SVAutoSaveMgr.h"
#include "core/services/documents/SVDocumentBackup.h"
#include "model/dialogs/PreferencesFormFixture.h"
#include "model/spelling/autocorrect/SVAutocorrections.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The window over the owners of a fresh home, shown as the writer sees it.
class SCAppPreferencesDialogControllerTest : public testing::Test {
protected:
    SCAppPreferencesDialogControllerTest() {
        window = std::make_unique<SCAppPreferencesDialogController>("Preferences...", nullptr);
        window->show();
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window.get());
    }
    template <class T>
    T* Find(const char* name) const {
        // Looks the child up by both type and object name. A missing one is recorded as a failure
        // with its name, but the test goes on and gets null.
        T* child = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    QPushButton* Button(QDialogButtonBox::StandardButton which) const {
        return Find<QDialogButtonBox>("buttons")->button(which);
    }
    // Reads the autocorrect database, not the form, so it shows what has really been stored. A
    // misspelling without an entry gives an empty string.
    std::string StoredCorrection(const std::string& misspelling) const {
        return SVAutocorrectDatabaseMgr::GetInstance().GetAutocorrection(misspelling);
    }
    // Types into the autocorrect cell being edited and ends the edit with Return.
    void TypeIntoEditedCell(QTableView* table, const QString& text) const {
        // The table creates its editor inside the viewport when editing starts, so the helper
        // polls for up to five seconds. Only a visible field counts, as the editor of an earlier
        // cell may still exist while hidden.
        QLineEdit* editor = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            for (QLineEdit* field : table->viewport()->findChildren<QLineEdit*>())
                if (field->isVisible())
                    editor = field;
            return editor != nullptr;
        }, 5000));
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }

    // Declared before the window, so the settings' owners exist when the window is built and are
    // destroyed after it.
    PreferencesFormFixture owners;
    std::unique_ptr<SCAppPreferencesDialogController> window;
};

TEST_F(SCAppPreferencesDialogControllerTest, OkChangesTheThemeTheAutosaveAndAnAutocorrection) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Preferences"));
    Find<QComboBox>("modePreferencePopUp")->setCurrentText(QStringLiteral("Night Mode"));
    // A click toggles the box, so the test relies on autosave being on at first and expects it off
    // after OK.
    QTest::mouseClick(Find<QCheckBox>("saveEveryCheckbox"), Qt::LeftButton);
    auto* table = Find<QTableView>("autocorrectionsView");
    Find<QComboBox>("minutesPopUp")->setCurrentText(QStringLiteral("30"));
    // The autocorrect table is on the third tab. Its page has to be in front, or the cell editor
    // would not be visible and TypeIntoEditedCell would wait in vain.
    window->findChild<QTabWidget*>(QStringLiteral("tabView"))->setCurrentIndex(2);
    QTest::mouseClick(Find<QPushButton>("addNewCorrection"), Qt::LeftButton);
    TypeIntoEditedCell(table, QStringLiteral("wrold"));
    QTest::mouseClick(Find<QPushButton>("addNewCorrection"), Qt::LeftButton); // on to the correction
    TypeIntoEditedCell(table, QStringLiteral("world"));
    EXPECT_EQ(StoredCorrection("wrold"), "") << "nothing stored before OK";

    QTest::mouseClick(Button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(SVThemes::GetInstance()->GetCurrentThemeName(), "Night Mode");
    EXPECT_FALSE(owners.app.GetAutoSaveMgr()->IsEnabled());
    EXPECT_EQ(StoredCorrection("wrold"), "world");
}

TEST_F(SCAppPreferencesDialogControllerTest, CancelChangesNothing) {
    const std::string firstMisspelling = window->GetForm().GetCellText(0, 0);
    const std::string firstCorrection = StoredCorrection(firstMisspelling);
    Find<QComboBox>("modePreferencePopUp")->setCurrentText(QStringLiteral("Night Mode"));
    QTest::mouseClick(Find<QCheckBox>("saveEveryCheckbox"), Qt::LeftButton);
    window->findChild<QTabWidget*>(QStringLiteral("tabView"))->setCurrentIndex(2);
    auto* table = Find<QTableView>("autocorrectionsView");
    // Removal works on the current row, so the first one is selected; another misspelling in cell
    // 0, 0 afterwards proves that the form did change before Cancel.
    table->setCurrentIndex(table->model()->index(0, 0));
    QTest::mouseClick(Find<QPushButton>("removeCorrection"), Qt::LeftButton);
    EXPECT_NE(window->GetForm().GetCellText(0, 0), firstMisspelling);

    QTest::mouseClick(Button(QDialogButtonBox::Cancel), Qt::LeftButton);
    EXPECT_EQ(window->result(), QDialog::Rejected);
    // Destroying the window before the checks also covers anything that might be stored as it goes
    // away.
    window.reset();
    EXPECT_NE(SVThemes::GetInstance()->GetCurrentThemeName(), "Night Mode");
    EXPECT_TRUE(owners.app.GetAutoSaveMgr()->IsEnabled());
    EXPECT_EQ(StoredCorrection(firstMisspelling), firstCorrection);
}

TEST_F(SCAppPreferencesDialogControllerTest, ABackupCountOutOfRangeKeepsTheWindowOpenAndTheFolderComesFromTheChooser) {
    auto* path = Find<QLineEdit>("filePathField");
    EXPECT_TRUE(path->isReadOnly()) << "typed folders are never stored";
    const std::string chosen = owners.home.GetHome();
    // The chooser is shared by the class rather than held by one window, and this one refers to a
    // local string, so it is cleared as soon as the click has used it.
    SCAppPreferencesDialogController::SetFolderChooser(
        [&chosen](QWidget*, const std::string& title, const std::string&) {
            EXPECT_EQ(title, "Backup directory:");
            return chosen;
        });
    QTest::mouseClick(Find<QPushButton>("selectNewFolderButton"), Qt::LeftButton);
    SCAppPreferencesDialogController::SetFolderChooser(nullptr);
    // The field shows the folder with a slash added at its end: a choice of "/a" appears as "/a/".
    EXPECT_EQ(path->text().toStdString(), chosen + "/");

    auto* count = Find<QLineEdit>("fileCountField");
    count->setText(QStringLiteral("10001"));
    QTest::mouseClick(Button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_TRUE(window->isVisible());
    // One above the limit is refused and the earlier count of 1000 stays in force. The limit
    // itself, 10000, is accepted below, and the same OK stores the folder.
    EXPECT_EQ(sv::backup::GetMaxBackups(), 1000);
    count->setText(QStringLiteral("10000"));
    QTest::mouseClick(Button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(sv::backup::GetMaxBackups(), 10000);
    EXPECT_EQ(sv::backup::GetBackupFolder().GetPath(), chosen + "/");
}

TEST_F(SCAppPreferencesDialogControllerTest, ASessionDisablesTheWritersFields) {
    owners.StartSession();
    // The session is looked at when a window is built: this one, made after the start, has the
    // writer's fields disabled, while the fixture's earlier window keeps them enabled.
    SCAppPreferencesDialogController during("Preferences...", nullptr);
    EXPECT_FALSE(during.findChild<QLineEdit*>(QStringLiteral("writerNameTextField"))->isEnabled());
    EXPECT_FALSE(during.findChild<QComboBox*>(QStringLiteral("writerColorPopUp"))->isEnabled());
    EXPECT_TRUE(Find<QLineEdit>("writerNameTextField")->isEnabled()) << "opened before the session";
}

// Both spellings of the ellipsis are covered, three dots and the single character, given here as
// its three UTF-8 bytes. Text after it goes too, so "Prefs… now" becomes "Prefs", while the very
// short "A..." is kept whole.
TEST(SCAppPreferencesTitleTest, TheCommandsEllipsisIsCutFromTheTitle) {
    for (const auto& [title, shown] : {std::pair{"Preferences...", "Preferences"}, std::pair{"Prefs\xE2\x80\xA6 now", "Prefs"},
                                       std::pair{"A...", "A..."}, std::pair{"Settings", "Settings"}})
        EXPECT_EQ(SCAppPreferencesDialogController::TitleWithoutEllipsis(title), shown) << title;
}

} // namespace
