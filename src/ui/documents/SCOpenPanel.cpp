/*
 * Turns a list of extensions into one Qt name filter and runs a file dialog with it, returning the
 * picked paths as plain strings.
 */
#include "ui/documents/SCOpenPanel.h"

#include "platform/loop/SCModalPresenter.h"

#include <QDialog>
#include <QFileDialog>
#include <QStringList>

namespace sv::ui {

std::string OpenPanelFilter(const std::vector<std::string>& extensions) {
    std::string patterns;
    for (const std::string& extension : extensions) {
        if (extension.empty())
            continue;
        // Testing the collected text rather than the position keeps a skipped empty entry from
        // leaving a stray space: {"", ".svx", "svr"} gives "*.svx *.svr".
        if (!patterns.empty())
            patterns += ' ';
        patterns += '*';
        patterns += extension.front() == '.' ? extension : "." + extension;
    }
    return "Scrivora Documents (" + patterns + ")";
}

std::vector<std::string> RunOpenPanel(QWidget* parent, const std::vector<std::string>& extensions) {
    QFileDialog panel(parent, QStringLiteral("Open"));
    panel.setObjectName(QStringLiteral("openPanel"));
    panel.setAcceptMode(QFileDialog::AcceptOpen);
    panel.setFileMode(QFileDialog::ExistingFiles);
    panel.setNameFilter(QString::fromStdString(OpenPanelFilter(extensions)));
    // The program's own dialog, the same on every desktop (and one that a test can drive).
    panel.setOption(QFileDialog::DontUseNativeDialog);
    std::vector<std::string> paths;
    // The selection is read only after acceptance, because a cancelled dialog can still have files
    // selected.
    if (sv::platform::RunModal(panel) != QDialog::Accepted)
        return paths;
    for (const QString& file : panel.selectedFiles())
        paths.push_back(file.toStdString());
    return paths;
}

} // namespace sv::ui
