#include "platform/app/SCResourceFile.h"

#include "platform/app/SCCBundle.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

bool IsResourceType(const std::string& type) {
    return type.size() == 4 && std::all_of(type.begin(), type.end(), [](char c) { return c >= 0x20 && c < 0x7F && c != '/'; });
}

} // namespace

SCResourceFile::SCResourceFile(const QString& folder) {
    const QFileInfo info(folder);
    if (!folder.isEmpty() && info.isDir())
        mFolder = info.absoluteFilePath();
}

SCResourceFile SCResourceFile::Application() {
    const QUrl url = SCCBundle().CopyResourceURL(kApplicationFileName, QString());
    return url.isEmpty() ? SCResourceFile() : SCResourceFile(url.toLocalFile());
}

std::optional<QByteArray> SCResourceFile::GetResource(const std::string& type, int number) const {
    if (!IsValid() || !IsResourceType(type))
        return std::nullopt;
    QFile file(mFolder + '/' + QString::fromLatin1(type.data(), 4) + '/' + QString::number(number));
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}
