#include "platform/app/SCTrash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>

namespace {

constexpr char kNoTrashFolder[] = "The Trash folder could not be made.";

// Whether the trash Qt uses for the file is a folder. A file on another device than the home goes
// to that device's own trash, which Qt makes or finds itself; one on the home's device goes to
// "Trash" in the data folder, which must be a folder or be made here.
bool HasHomeTrash(const QString& path) {
    if (QStorageInfo(QFileInfo(path).absolutePath()) != QStorageInfo(QDir::home()))
        return true;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        return false;
    const QString trash = data + QStringLiteral("/Trash");
    if (QFileInfo(trash).isDir())
        return true;
    return !QFileInfo::exists(trash) && QDir().mkpath(trash + QStringLiteral("/files")) &&
           QDir().mkpath(trash + QStringLiteral("/info"));
}

} // namespace

bool sv::platform::MoveToTrash(const std::string& path, std::string& error) {
    const QString file = QString::fromStdString(path);
    if (!HasHomeTrash(file)) {
        error = kNoTrashFolder;
        return false;
    }
    QFile moved(file);
    if (moved.moveToTrash())
        return true;
    error = moved.errorString().toStdString();
    return false;
}
