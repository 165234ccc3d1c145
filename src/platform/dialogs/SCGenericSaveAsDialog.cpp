/*
 * Asks for a path to save to and keeps it in mChosen, which stays empty unless Run returns true.
 * The file types and the proposed name shape the panel, so they have to be set before Run; the
 * file specs are read after it.
 */
#include "platform/dialogs/SCGenericSaveAsDialog.h"

#include "platform/loop/SCModalPresenter.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include <utility>

// The first initializer reads the extension that the last one moves away, so mProposedName must be
// declared before mExtension.
SCGenericSaveAsDialog::SCGenericSaveAsDialog(std::string proposedName, std::string extension)
    : mProposedName(extension.empty() ? std::move(proposedName)
                                      : NameWithExtension(proposedName, extension)),
      mExtension(std::move(extension)) {}

bool SCGenericSaveAsDialog::Run() {
    mChosen.clear();
    QFileDialog panel;
    panel.setOption(QFileDialog::DontUseNativeDialog);
    panel.setAcceptMode(QFileDialog::AcceptSave);
    panel.setFileMode(QFileDialog::AnyFile);
    panel.setWindowTitle(QString::fromUtf8(kTitle));
    if (!mTypeNames.empty()) {
        QStringList filters;
        for (const std::string& name : mTypeNames)
            filters << QString::fromStdString(name);
        panel.setNameFilters(filters);
        panel.selectNameFilter(filters.front());
    }
    if (!mProposedName.empty())
        panel.selectFile(QString::fromStdString(mProposedName));
    if (sv::platform::RunModal(panel) != QDialog::Accepted)
        return false;
    const QStringList files = panel.selectedFiles();
    if (files.isEmpty() || files.front().isEmpty())
        return false;
    const std::string chosen = files.front().toStdString();
    if (!mExtension.empty()) {
        const std::string extended = PathWithExtension(chosen, mExtension);
        const QFileInfo target(QString::fromStdString(extended));
        // The panel asks about replacing only the name it was given. If "notes" becomes
        // "notes.txt", that other file needs its own question. The link test catches a link whose
        // target is gone, for which exists() is false.
        if (extended != chosen && (target.exists() || target.isSymLink())) {
            QMessageBox question(QMessageBox::Warning, QString::fromUtf8(kTitle),
                                 QString::fromUtf8(kReplacePrefix) + target.fileName() +
                                     QString::fromUtf8(kReplaceSuffix),
                                 QMessageBox::Yes | QMessageBox::No);
            // Keeps a file name that looks like markup from being rendered as such.
            question.setTextFormat(Qt::PlainText);
            question.setDefaultButton(QMessageBox::No);
            if (sv::platform::RunModal(question) != QMessageBox::Yes)
                return false;
        }
    }
    mChosen = chosen;
    return true;
}

// "Text|*.txt|All|*|" gives "Text" and "All". An empty description is skipped but still counts as
// a turn, and a last piece without its "|" is ignored.
void SCGenericSaveAsDialog::SetFileTypes(const std::string& types) {
    mTypeNames.clear();
    // Descriptions and patterns alternate, each ended by "|".
    std::size_t start = 0;
    bool description = true;
    for (std::size_t end = types.find('|'); end != std::string::npos; end = types.find('|', start)) {
        if (description && end > start)
            mTypeNames.push_back(types.substr(start, end - start));
        description = !description;
        start = end + 1;
    }
}

SVFileSpec SCGenericSaveAsDialog::GetFileSpec() const { return SVFileSpec(mChosen); }

SVFileSpec SCGenericSaveAsDialog::GetFileSpec(const std::string& extension) const {
    // Without a choice the spec is empty, rather than a path made of the extension alone.
    return mChosen.empty() ? SVFileSpec() : SVFileSpec(PathWithExtension(mChosen, extension));
}
