/*
 * Asks for a folder, with mFolder as both the starting point and the result, so a further Run
 * opens on the folder chosen last.
 */
#include "platform/dialogs/SCChooseFolderDialog.h"

#include "core/files/SVDirectoryFactory.h"
#include "platform/loop/SCModalPresenter.h"

#include <QFileDialog>
#include <QStringList>

SCChooseFolderDialog::SCChooseFolderDialog(const SVDirectory& start, std::string caption)
    : mCaption(std::move(caption)), mFolder(start) {}

bool SCChooseFolderDialog::Run() {
    QFileDialog panel;
    panel.setFileMode(QFileDialog::Directory);
    panel.setOption(QFileDialog::ShowDirsOnly, true);
    panel.setAcceptMode(QFileDialog::AcceptOpen);
    // An empty path leaves the choice of starting folder to Qt.
    const std::string start = mFolder.GetPath();
    if (!start.empty())
        panel.setDirectory(QString::fromStdString(start));
    const bool chosen = sv::platform::RunModal(panel) == QDialog::Accepted;
    const QStringList files = panel.selectedFiles();
    // The list alone cannot show a cancel, since in folder mode Qt reports the current folder when
    // nothing is selected. True means cancelled here, the reverse of SCChooseDialog::Run.
    if (!chosen || files.isEmpty())
        return true;
    mFolder = SVDirectoryFactory::Instance().MakeDirectory(files.front().toStdString());
    return false;
}
