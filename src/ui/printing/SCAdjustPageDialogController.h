#pragma once

#include "model/pagination/locks/SVAdjustPageChooser.h"

#include <QObject>

#include <memory>
#include <string>
#include <vector>

class QDialog;
class QLabel;
class QListWidget;
class QPushButton;

// The dialog that asks which locked page should begin at the caret: one row per page label, in
// the order given, with a prompt, OK and Cancel. OK answers confirmed (0) with the selected row
// (-1 when no row is selected); Cancel, Escape or closing answers cancelled (1) with row -1.
// Its title and prompt can be set, so that other page questions over a list of labels can use it.
// RunModal shows it through the modal presenter; tests may instead open() the dialog and drive it.
class SCAdjustPageDialogController : public QObject {
    Q_OBJECT
public:
    static constexpr int kCancelled = 0;
    static constexpr int kConfirmed = 1;
    static constexpr char kTitle[] = "Adjust Locked Page";
    static constexpr char kPrompt[] = "Choose the page that should begin at the selection:";

    explicit SCAdjustPageDialogController(const std::vector<std::string>& labels);
    ~SCAdjustPageDialogController() override;
    SCAdjustPageDialogController(const SCAdjustPageDialogController&) = delete;
    SCAdjustPageDialogController& operator=(const SCAdjustPageDialogController&) = delete;

    void SetTitle(const std::string& title);
    void SetPrompt(const std::string& prompt);

    // Runs the dialog modally through the modal presenter and answers the writer's choice.
    SVAdjustPageChoice RunModal();
    // The choice as the dialog ended; cancelled with no row until OK.
    SVAdjustPageChoice GetUserChoice() const { return mChoice; }
    void Ok();
    void Cancel();

    QDialog& GetDialog() const { return *mDialog; }
    QListWidget* GetPageTableView() const { return mPageTableView; }
    QLabel* GetPromptLabel() const { return mPromptLabel; }
    QPushButton* GetOkButton() const { return mOkButton; }
    QPushButton* GetCancelButton() const { return mCancelButton; }

private:
    std::unique_ptr<QDialog> mDialog;
    QListWidget* mPageTableView = nullptr;
    QLabel* mPromptLabel = nullptr;
    QPushButton* mOkButton = nullptr;
    QPushButton* mCancelButton = nullptr;
    SVAdjustPageChoice mChoice;
};

// The adjust-page question answered by the dialog.
class SCAdjustPageChooser : public SVAdjustPageChooser {
public:
    SVAdjustPageChoice ChoosePage(const std::vector<std::string>& labels) override;
};

namespace sv::ui {
// Installs SCAdjustPageChooser as the script commands' adjust-page chooser.
void InstallAdjustPageChooser();
} // namespace sv::ui
