/*
 * Checks that the folder chooser opens on its starting folder and gives the chosen one through
 * GetDirectory. Run answers true for a cancelled dialog and false for a choice, so callers must
 * not read true as success.
 */
#include "platform/dialogs/SCChooseFolderDialog.h"

#include "core/files/SVDirectoryFactory.h"
#include "platform/SCAnsweringPresenter.h"
#include "platform/dialogs/SCDialogFactory.h"
#include "support/scoped/SVScopedTypingState.h"
#include "support/scoped/SVTempFolder.h"

#include <QDir>
#include <QFileDialog>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

TEST(SCChooseFolderDialogTest, OpensOnTheStartAndAnswersTheChosenFolder) {
    SVTempFolder temp;
    std::filesystem::create_directory(temp.File("Backups"));
    const SVDirectory start = SVDirectoryFactory::Instance().MakeDirectory(temp.GetPath());
    SVScopedTypingState typing;
    SCScopedPresenter presenter;
    SCDialogFactory factory;
    const std::unique_ptr<SVChooseDirectoryDialogImp> dialog = factory.NewChooseFolderDialog(start, "Backup folder");

    QString openedOn;
    presenter.Then([&](QDialog& shown) {
        auto& panel = static_cast<QFileDialog&>(shown);
        // Kept for the check after Run, when the panel has closed.
        openedOn = QDir(panel.directory()).absolutePath();
        EXPECT_EQ(panel.fileMode(), QFileDialog::Directory);
        panel.selectFile(QString::fromStdString(temp.File("Backups")));
        // Called through QDialog, where accept is public.
        static_cast<QDialog&>(panel).accept();
    });
    EXPECT_FALSE(dialog->Run());
    // The temporary folder may lie behind a symbolic link, so the path is resolved before
    // comparing.
    EXPECT_EQ(openedOn.toStdString(), std::filesystem::canonical(temp.GetPath()).string());
    // Both sides are resolved, so two spellings of one folder compare as equal.
    EXPECT_EQ(std::filesystem::canonical(dialog->GetDirectory().GetPath()),
              std::filesystem::canonical(temp.File("Backups")));
    EXPECT_EQ(presenter->modalWhileShown, (std::vector<bool>{true}));
}

TEST(SCChooseFolderDialogTest, CancelAnswersTrueAndKeepsTheStartingFolder) {
    SVTempFolder temp;
    const SVDirectory start = SVDirectoryFactory::Instance().MakeDirectory(temp.GetPath());
    SCScopedPresenter presenter;
    SCChooseFolderDialog dialog(start, "Backup folder");
    presenter.Then([](QDialog& shown) { shown.reject(); });
    EXPECT_TRUE(dialog.Run());
    // The start folder remains after a cancel, so only Run's result tells a cancel from choosing
    // that same folder.
    EXPECT_EQ(dialog.GetDirectory().GetPath(), start.GetPath());
    EXPECT_EQ(dialog.GetCaption(), "Backup folder");
}
