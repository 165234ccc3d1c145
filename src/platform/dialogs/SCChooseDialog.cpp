/*
 * Asks for one existing file and keeps it as a file spec. The constructor only stores the texts
 * and extensions; Run builds a new panel from them each time and sets the file that GetFile
 * returns.
 */
#include "platform/dialogs/SCChooseDialog.h"

#include "core/files/SVFileSpec.h"
#include "platform/loop/SCModalPresenter.h"

#include <QFileDialog>

SCChooseDialog::SCChooseDialog(const std::string& title, const std::string& prompt,
                               const std::vector<std::string>& extensions)
    : mTitle(QString::fromStdString(title)), mPrompt(QString::fromStdString(prompt)), mExtensions(extensions) {}

// The extensions come without a dot: "txt" and "md" give "*.txt *.md", one filter that accepts
// both.
QString SCChooseDialog::NameFilter(const std::vector<std::string>& extensions) {
    if (extensions.empty())
        return QStringLiteral("*.svx *.svxt");
    QStringList patterns;
    for (const std::string& extension : extensions)
        patterns.append(QStringLiteral("*.") + QString::fromStdString(extension));
    return patterns.join(QLatin1Char(' '));
}

bool SCChooseDialog::Run() {
    QFileDialog panel;
    panel.setWindowTitle(mTitle);
    panel.setFileMode(QFileDialog::ExistingFile);
    panel.setAcceptMode(QFileDialog::AcceptOpen);
    // An empty prompt leaves the button with Qt's own label.
    if (!mPrompt.isEmpty())
        panel.setLabelText(QFileDialog::Accept, mPrompt);
    panel.setNameFilter(NameFilter(mExtensions));
    const bool confirmed = sv::platform::RunModal(panel) == QDialog::Accepted;
    const QStringList files = panel.selectedFiles();
    // Leaving here does not touch mFile, so after a cancelled second run GetFile still gives the
    // file of the first.
    if (!confirmed || files.isEmpty())
        return false;
    mFile = std::make_shared<SVFileSpec>(files.front().toStdString());
    return true;
}
