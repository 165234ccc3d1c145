#include "platform/app/SCApplicationLauncher.h"

#include "core/services/dialogs/SVDialogFactory.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QString>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// Addresses are ASCII: a byte above 0x7F (a look-alike host name, an unescaped accented path)
// opens nothing, before any URL is made of the text.
bool IsAsciiAddress(const std::string& text) {
    return std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) > 0x7F; });
}

} // namespace

SCApplicationLauncher::SCApplicationLauncher()
    : SCApplicationLauncher([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {}

SCApplicationLauncher::SCApplicationLauncher(Opener opener) : mOpener(std::move(opener)) {}

void SCApplicationLauncher::OpenURL(const std::string& url) {
    if (!IsURLAllowed(url) || !IsAsciiAddress(url) || !mOpener)
        return;
    const QUrl address(QString::fromStdString(url));
    // Without a browser (or a mail program) the desktop opens nothing: the writer is told, with
    // the address to open elsewhere.
    if (address.isValid() && !mOpener(address))
        ShowAlert(kNotOpenedMessage, std::string(kNotOpenedInformative) + url, kAlertOK);
}

void SCApplicationLauncher::OpenFile(const std::string& text) {
    // A file address stands for its local path, which must pass the same test.
    std::string path = text;
    if (QString::fromStdString(text).startsWith(QLatin1String("file://"))) {
        const QUrl address(QString::fromStdString(text));
        if (!address.isValid() || !address.isLocalFile())
            return;
        path = address.toLocalFile().toStdString();
    }
    if (!IsOpenablePath(path) || !mOpener)
        return;
    // The place that was checked, links resolved.
    const QString target = QFileInfo(QString::fromStdString(path)).canonicalFilePath();
    if (!target.isEmpty())
        mOpener(QUrl::fromLocalFile(target));
}

void sv::platform::InstallApplicationLauncher() {
    SVApplicationLauncher::SetCreator([] { return std::make_unique<SCApplicationLauncher>(); });
}
