#include "platform/app/SCApplicationLauncher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QString>
#include <QUrl>

#include <memory>
#include <utility>

SCApplicationLauncher::SCApplicationLauncher()
    : SCApplicationLauncher([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {}

SCApplicationLauncher::SCApplicationLauncher(Opener opener) : mOpener(std::move(opener)) {}

void SCApplicationLauncher::OpenURL(const std::string& url) {
    if (!IsLaunchableURL(url) || !mOpener)
        return;
    const QUrl address(QString::fromStdString(url));
    if (address.isValid())
        mOpener(address);
}

void SCApplicationLauncher::OpenPath(const std::string& path) {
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
