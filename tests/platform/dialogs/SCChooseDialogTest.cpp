/*
 * Drives the file chooser and the colour dialog through SCScopedPresenter, which passes each
 * dialog to a prepared answer. The first test follows the filter, title and button text into the
 * Qt panel and the chosen path back out. A cancelled dialog has to leave no trace: GetFile stays
 * null and a colour passed by reference keeps its value.
 */
#include "core/files/SVFileSpec.h"
#include "core/services/dialogs/SVChooseDialog.h"
#include "platform/SCAnsweringPresenter.h"
#include "platform/dialogs/SCChooseDialog.h"
#include "platform/dialogs/SCCommonDialogFactory.h"
#include "platform/display/SCColorMenuMgr.h"
#include "support/scoped/SVScopedTypingState.h"
#include "support/scoped/SVTempFolder.h"

#include <QColorDialog>
#include <QFileDialog>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

TEST(SCChooseDialogTest, OffersScriptsAndTemplatesUnlessGivenExtensions) {
    // An empty list falls back to the script and template extensions.
    EXPECT_EQ(SCChooseDialog::NameFilter({}), QStringLiteral("*.svx *.svxt"));
    EXPECT_EQ(SCChooseDialog::NameFilter({"png", "jpg"}), QStringLiteral("*.png *.jpg"));

    SVScopedTypingState typing;
    SCScopedPresenter presenter;
    SVTempFolder folder;
    const std::string script = folder.GetPath() + "/Pilot.svx";
    // The stream is a temporary, so the file is written and closed before the dialog looks for it.
    std::ofstream(script) << "x";
    SCCommonDialogFactory factory;
    std::unique_ptr<SVChooseDialog> dialog = factory.NewChooseDialog("Choose Template", "Open");
    ASSERT_NE(dialog, nullptr);
    QStringList filters;
    QString prompt;
    presenter.Then([&](QDialog& shown) {
        auto& panel = dynamic_cast<QFileDialog&>(shown);
        // Copied while the panel is open, since the checks run after Run has returned.
        filters = panel.nameFilters();
        prompt = panel.labelText(QFileDialog::Accept);
        panel.setDirectory(QString::fromStdString(folder.GetPath()));
        panel.selectFile(QString::fromStdString(script));
        // QFileDialog makes accept protected; through QDialog it is public and, being virtual,
        // still reaches the panel's own version.
        static_cast<QDialog&>(panel).accept();
    });
    ASSERT_TRUE(dialog->Run());
    EXPECT_EQ(presenter->titles.back(), "Choose Template");
    EXPECT_EQ(filters, QStringList{QStringLiteral("*.svx *.svxt")});
    EXPECT_EQ(prompt, QStringLiteral("Open"));
    ASSERT_NE(dialog->GetFile(), nullptr);
    EXPECT_EQ(dialog->GetFile()->GetPath(), script);

    // Cancelled (the presenter rejects a dialog it has no answer for): no file.
    std::unique_ptr<SVChooseDialog> cancelled = factory.NewChooseDialog("Insert Image", "Insert", {"png"});
    EXPECT_FALSE(cancelled->Run());
    EXPECT_EQ(cancelled->GetFile(), nullptr);
}

TEST(SCChooseDialogTest, TheColourDialogRunsThroughThePresenter) {
    SVScopedTypingState typing;
    SCScopedPresenter presenter;
    presenter.Then([](QDialog& shown) {
        // Casting to a reference throws if another kind of dialog is shown.
        auto& dialog = dynamic_cast<QColorDialog&>(shown);
        dialog.setCurrentColor(QColor(1, 2, 3));
        dialog.accept();
    });
    QColor chosen;
    EXPECT_TRUE(SCColorMenuMgr::RunColorDialog(QColor(Qt::red), chosen));
    EXPECT_EQ(chosen, QColor(1, 2, 3));
    // Closing the dialog cancels: the colour stays.
    SCColorMenuMgr manager;
    // Mint differs from the red the dialog is given, so any write to the result would show.
    SVColor result = SVColor::Mint();
    EXPECT_FALSE(manager.GetCustomColorFromDialog(SVColor::Red(), result));
    EXPECT_EQ(result, SVColor::Mint());
}
