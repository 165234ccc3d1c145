#include "platform/dialogs/SCSaveAsDialogBase.h"

#include "core/files/SVFileSpec.h"
#include "core/kernel/SVException.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/documents/SVDocument.h"
#include "core/strings/SVStringID.h"
#include "core/strings/SVStringLookup.h"
#include "platform/loop/SCModalPresenter.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>

#include <algorithm>
#include <exception>
#include <utility>

namespace {

// "Core" strings of the refused names.
constexpr std::size_t kSlashText = 95;
constexpr std::size_t kOpenDocumentText = 96;
constexpr std::size_t kOpenDocumentInformative = 97;

bool HasExtension(const QString& name, const QString& extension) {
    return extension.isEmpty() || name.endsWith(QLatin1Char('.') + extension, Qt::CaseInsensitive);
}

// The path as files are compared: the file's own path with its links resolved when it exists,
// else the cleaned absolute path.
QString ComparablePath(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// The file name of the first open document other than the one being saved whose file is at the
// path; empty when none.
std::string OpenDocumentAt(const QString& path, const SVDocument* saved) {
    const QString wanted = ComparablePath(path);
    for (const SVDocument* document : SVDocument::GetDocuments()) {
        if (document == saved)
            continue;
        const SVFileSpec spec = document->GetFileSpec();
        if (!spec.IsEmpty() && ComparablePath(QString::fromStdString(spec.GetPath())) == wanted)
            return spec.GetName();
    }
    return std::string();
}

// Qt's save dialog that refuses a name with "/" and the file of another open document, keeps the
// chosen format's extension on the name, and adds it to a name without it, before the dialog's
// own acceptance (which asks before replacing an existing file) takes the name.
class SavePanel : public QFileDialog {
public:
    SavePanel(QStringList filters, QStringList extensions, const SVDocument* document)
        : mFilters(std::move(filters)), mExtensions(std::move(extensions)), mDocument(document) {
        setOption(QFileDialog::DontUseNativeDialog);
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
        setNameFilters(mFilters);
        setDefaultSuffix(ChosenExtension());
        connect(this, &QFileDialog::filterSelected, this, [this] { FormatChosen(); });
    }

    // The index of the chosen filter; 0 when none is chosen (and when the filter lists every
    // extension at once).
    int ChosenFormat() const {
        if (mFilters.size() != mExtensions.size())
            return 0;
        return static_cast<int>(std::max<qsizetype>(mFilters.indexOf(selectedNameFilter()), 0));
    }

    QString ChosenExtension() const {
        const int chosen = ChosenFormat();
        return chosen < mExtensions.size() ? mExtensions[chosen] : QString();
    }

    void accept() override {
        QLineEdit* field = NameField();
        const QString typed = field ? field->text() : QString();
        if (typed.contains(QLatin1Char('/')) && !typed.startsWith(QLatin1Char('/')) &&
            !typed.startsWith(QLatin1Char('~'))) {
            SCSaveAsDialogBase::AlertSlash();
            return;
        }
        // One file is saved: where the list's selection and the typed name make several (the
        // list selects the file the name starts to match), the first.
        const QStringList files = selectedFiles();
        if (!files.isEmpty()) {
            QString path = files.front();
            const QString extension = ChosenExtension();
            if (!QFileInfo(path).isDir() && !QFileInfo(path).fileName().isEmpty() && !HasExtension(path, extension))
                path += QLatin1Char('.') + extension;
            if (files != QStringList{path})
                selectFile(path);
            const std::string open = QFileInfo(path).isDir() ? std::string() : OpenDocumentAt(path, mDocument);
            if (!open.empty()) {
                SCSaveAsDialogBase::AlertOpenDocument(open);
                ForgetListSelection();
                return;
            }
        }
        QFileDialog::accept();
    }

private:
    // The file the list shows selected for a refused name would be taken again for the next name
    // typed: the list's selection goes, the typed name stays.
    void ForgetListSelection() {
        QLineEdit* field = NameField();
        const QString typed = field ? field->text() : QString();
        for (QAbstractItemView* list : findChildren<QAbstractItemView*>())
            list->clearSelection();
        if (field)
            field->setText(typed);
    }

    QLineEdit* NameField() const { return findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }

    // The chosen format's extension replaces another offered format's on the typed name.
    void FormatChosen() {
        const QString extension = ChosenExtension();
        setDefaultSuffix(extension);
        QLineEdit* field = NameField();
        if (!field || extension.isEmpty())
            return;
        const QString typed = field->text();
        for (const QString& other : mExtensions) {
            const QString suffix = QLatin1Char('.') + other;
            if (other != extension && typed.endsWith(suffix, Qt::CaseInsensitive) && typed.size() > suffix.size()) {
                field->setText(typed.left(typed.size() - suffix.size()) + QLatin1Char('.') + extension);
                return;
            }
        }
    }

    QStringList mFilters;
    QStringList mExtensions;
    const SVDocument* mDocument;
};

} // namespace

SCSaveAsDialogBase::SCSaveAsDialogBase(SVDocument* document, std::vector<std::string> descriptions,
                                       std::vector<std::string> extensions, std::string title,
                                       std::string defaultName)
    : SVSaveAsDialogImp(document, std::move(descriptions), std::move(extensions)), mTitle(std::move(title)),
      mDefaultName(std::move(defaultName)) {}

std::string SCSaveAsDialogBase::GetDefaultExtension() const {
    return GetExtensions().empty() ? std::string() : GetExtensions().front();
}

QStringList SCSaveAsDialogBase::NameFilters() const {
    const std::vector<std::string>& extensions = GetExtensions();
    QStringList filters;
    if (!HasMatchingFormats()) {
        // No choice of format: one filter of every extension.
        QStringList patterns;
        for (const std::string& extension : extensions)
            patterns.append(QStringLiteral("*.") + QString::fromStdString(extension));
        if (!patterns.isEmpty())
            filters.append(patterns.join(QLatin1Char(' ')));
        return filters;
    }
    for (std::size_t i = 0; i < extensions.size(); ++i) {
        const QString pattern = QStringLiteral("*.") + QString::fromStdString(extensions[i]);
        const std::string& description = GetDescriptions()[i];
        filters.append(description.empty() ? pattern
                                           : QString::fromStdString(description) + QStringLiteral(" (") + pattern +
                                                 QLatin1Char(')'));
    }
    return filters;
}

std::string SCSaveAsDialogBase::GetProposedName() const {
    std::string name = mDefaultName.empty() && GetDocument() ? GetDocument()->GetName() : mDefaultName;
    if (name.empty())
        return name;
    const QString extension = QString::fromStdString(GetDefaultExtension());
    if (!HasExtension(QString::fromStdString(name), extension))
        name += "." + extension.toStdString();
    return name;
}

void SCSaveAsDialogBase::AddAccessory(QFileDialog& panel, QWidget* accessory) {
    if (auto* grid = qobject_cast<QGridLayout*>(panel.layout()))
        grid->addWidget(accessory, grid->rowCount(), 0, 1, grid->columnCount());
    else if (panel.layout())
        panel.layout()->addWidget(accessory);
}

void SCSaveAsDialogBase::ConfigurePanel(QFileDialog&) {}

int SCSaveAsDialogBase::Run(int flag) {
    QStringList extensions;
    for (const std::string& extension : GetExtensions())
        extensions.append(QString::fromStdString(extension));
    SavePanel panel(NameFilters(), extensions, GetDocument());
    if (!mTitle.empty())
        panel.setWindowTitle(QString::fromStdString(mTitle));
    const std::string proposed = GetProposedName();
    if (!proposed.empty())
        panel.selectFile(QString::fromStdString(proposed));
    ConfigurePanel(panel);
    if (sv::platform::RunModal(panel) != QDialog::Accepted)
        return 0;
    const QStringList files = panel.selectedFiles();
    if (files.isEmpty() || files.front().isEmpty())
        return 0;
    mChosenFormat = panel.ChosenFormat();
    // An export leaves the document's text-engine flag alone; a save of the document itself sets it.
    if (flag == 0 && GetDocument())
        GetDocument()->SetTextFlag(true);
    try {
        Save(SVFileSpec(files.front().toStdString()));
    } catch (...) {
        ReportCurrentException("Saving failed");
        return 0;
    }
    return 1;
}

void SCSaveAsDialogBase::AlertSlash() {
    ShowAlert(sv::GetString(sv::strings::kCore[kSlashText]), std::string(), kAlertOK);
}

void SCSaveAsDialogBase::AlertOpenDocument(const std::string& fileName) {
    // The text is a C format with one "%s".
    std::string message = sv::GetString(sv::strings::kCore[kOpenDocumentText]);
    for (std::size_t at = message.find("%s"); at != std::string::npos; at = message.find("%s", at + fileName.size())) {
        message.replace(at, 2, fileName);
    }
    ShowAlert(message, sv::GetString(sv::strings::kCore[kOpenDocumentInformative]), kAlertOK);
}

void SCSaveAsDialogBase::SaveTelling(const std::string& message, const std::string& declined,
                                     const std::function<bool()>& write) {
    bool written = false;
    try {
        written = write();
    } catch (const std::exception& e) {
        ShowAlert(message, e.what(), kAlertOK);
        throw;
    }
    if (!written) {
        ShowAlert(message, declined, kAlertOK);
        throw SVFileException(declined);
    }
}
