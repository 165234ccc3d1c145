#include "platform/dialogs/SCSaveAsDialogBase.h"

#include "core/files/SVFileSpec.h"
#include "core/kernel/SVException.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/documents/SVDocument.h"
#include "platform/loop/SCModalPresenter.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>

#include <algorithm>
#include <exception>
#include <utility>

namespace {

bool HasExtension(const QString& name, const QString& extension) {
    return extension.isEmpty() || name.endsWith(QLatin1Char('.') + extension, Qt::CaseInsensitive);
}

// Qt's save dialog that adds the chosen format's extension to a name without it before the
// dialog's own acceptance (which asks before replacing an existing file) takes the name.
class SavePanel : public QFileDialog {
public:
    SavePanel(QStringList filters, QStringList extensions)
        : mFilters(std::move(filters)), mExtensions(std::move(extensions)) {
        setOption(QFileDialog::DontUseNativeDialog);
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
        setNameFilters(mFilters);
        setDefaultSuffix(ChosenExtension());
        connect(this, &QFileDialog::filterSelected, this, [this] { setDefaultSuffix(ChosenExtension()); });
    }

    // The index of the chosen filter; 0 when none is chosen.
    int ChosenFormat() const { return static_cast<int>(std::max<qsizetype>(mFilters.indexOf(selectedNameFilter()), 0)); }

    QString ChosenExtension() const {
        const int chosen = ChosenFormat();
        return chosen < mExtensions.size() ? mExtensions[chosen] : QString();
    }

    void accept() override {
        const QStringList files = selectedFiles();
        if (files.size() == 1) {
            const QString& path = files.front();
            const QString extension = ChosenExtension();
            if (!QFileInfo(path).isDir() && !QFileInfo(path).fileName().isEmpty() && !HasExtension(path, extension))
                selectFile(path + QLatin1Char('.') + extension);
        }
        QFileDialog::accept();
    }

private:
    QStringList mFilters;
    QStringList mExtensions;
};

} // namespace

SCSaveAsDialogBase::SCSaveAsDialogBase(SVDocument* document, std::vector<std::string> descriptions,
                                       std::vector<std::string> extensions, std::string title,
                                       std::string defaultName)
    : mDocument(document), mDescriptions(std::move(descriptions)), mExtensions(std::move(extensions)),
      mTitle(std::move(title)), mDefaultName(std::move(defaultName)) {}

std::string SCSaveAsDialogBase::GetDefaultExtension() const {
    return mExtensions.empty() ? std::string() : mExtensions.front();
}

QStringList SCSaveAsDialogBase::NameFilters() const {
    QStringList filters;
    for (std::size_t i = 0; i < mExtensions.size(); ++i) {
        const QString pattern = QStringLiteral("*.") + QString::fromStdString(mExtensions[i]);
        const std::string& description = i < mDescriptions.size() ? mDescriptions[i] : std::string();
        filters.append(description.empty() ? pattern
                                           : QString::fromStdString(description) + QStringLiteral(" (") + pattern +
                                                 QLatin1Char(')'));
    }
    return filters;
}

std::string SCSaveAsDialogBase::GetProposedName() const {
    std::string name = mDefaultName.empty() && mDocument ? mDocument->GetName() : mDefaultName;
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
    for (const std::string& extension : mExtensions)
        extensions.append(QString::fromStdString(extension));
    SavePanel panel(NameFilters(), extensions);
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
    if (flag == 0 && mDocument)
        mDocument->SetTextFlag(true);
    try {
        Save(SVFileSpec(files.front().toStdString()));
    } catch (...) {
        ReportCurrentException("Saving failed");
        return 0;
    }
    return 1;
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
