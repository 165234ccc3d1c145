#pragma once

#include "core/services/dialogs/SVChooseDialog.h"

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

// The choose-file dialog over QFileDialog: one existing file, of the given extensions ("*.svx
// *.svxt", script documents and templates, when none are given), with the title and the prompt
// as the label of the confirm button. Runs through the modal presenter.
class SCChooseDialog : public SVChooseDialog {
public:
    SCChooseDialog(const std::string& title, const std::string& prompt, const std::vector<std::string>& extensions);

    bool Run() override;
    std::shared_ptr<SVFileSpec> GetFile() const override { return mFile; }

    // The dialog's name filter for the extensions.
    static QString NameFilter(const std::vector<std::string>& extensions);

private:
    QString mTitle;
    QString mPrompt;
    std::vector<std::string> mExtensions;
    std::shared_ptr<SVFileSpec> mFile;
};
