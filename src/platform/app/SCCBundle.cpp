/*
 * Turns resource names into file URLs under one root folder, which the constructors check once and
 * leave empty when it is not a directory. With an empty root the lookups return empty values. The
 * free functions at the end compare file extensions without regard to ASCII case.
 */
#include "platform/app/SCCBundle.h"

#include "core/files/SVDirectoryFactory.h"
#include "core/files/SVDirectorySpecImp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QString WithoutTrailingSlash(QString path) {
    // Stops at one character so that "/" stays the root: "/a//" becomes "/a" and "//" becomes "/".
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}

QString MainResourceRoot() {
    auto& factory = SVDirectoryFactory::GetInstance();
    if (!factory)
        return {};
    const auto folder = factory->GetApplicationResourcesFolder();
    return folder ? WithoutTrailingSlash(QString::fromStdString(folder->GetPath())) : QString();
}

} // namespace

SCCBundle::SCCBundle() : mRoot(MainResourceRoot()) {
    if (!QFileInfo(mRoot).isDir())
        mRoot.clear();
}

SCCBundle::SCCBundle(const std::string& path) {
    const QString root = WithoutTrailingSlash(QString::fromStdString(path));
    // Made absolute so that a later change of the working directory does not move the bundle.
    if (!root.isEmpty() && QFileInfo(root).isDir())
        mRoot = QFileInfo(root).absoluteFilePath();
}

std::string SCCBundle::GetIdentifier() const {
    return IsValid() ? kIdentifier : std::string();
}

QUrl SCCBundle::CopyBundleURL() const {
    // The trailing slash lets QUrl::resolved add relative names below the root instead of
    // replacing its last folder.
    return IsValid() ? QUrl::fromLocalFile(mRoot + '/') : QUrl();
}

QUrl SCCBundle::CopyExecutableURL() const {
    if (!IsValid() || !QCoreApplication::instance())
        return {};
    return QUrl::fromLocalFile(QCoreApplication::applicationFilePath());
}

QUrl SCCBundle::CopyResourceURL(const QString& name, const QString& type, const QString& subFolder) const {
    // The sub-folder is split so that only a whole ".." part is refused: "a/../b" fails, "a..b"
    // passes.
    if (!IsValid() || name.isEmpty() || name.contains('/') || name == ".." || subFolder.split('/').contains(".."))
        return {};
    QString path = mRoot;
    if (!subFolder.isEmpty())
        path += '/' + subFolder;
    path += '/' + name;
    if (!type.isEmpty())
        path += '.' + type;
    return QFileInfo::exists(path) ? QUrl::fromLocalFile(path) : QUrl();
}

QList<QUrl> SCCBundle::CopyResourceURLsOfType(const QString& type, const QString& subFolder) const {
    QList<QUrl> urls;
    if (!IsValid() || subFolder.split('/').contains(".."))
        return urls;
    QDir folder(subFolder.isEmpty() ? mRoot : mRoot + '/' + subFolder);
    // Without QDir::CaseSensitive the name filter ignores case, so the type "png" also finds
    // "A.PNG".
    const QStringList names = folder.entryList({"*." + type}, QDir::Files, QDir::Name);
    for (const QString& name : names)
        urls.push_back(QUrl::fromLocalFile(folder.filePath(name)));
    return urls;
}

QUrl SCCBundle::GetResourceFileURL(const QString& name, const QString& extension, const QString& folder) const {
    if (!IsValid())
        return {};
    return QUrl::fromLocalFile(mRoot + '/' + folder + '/' + name + '.' + extension);
}

namespace sv::platform {

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Bytes outside A-Z compare as they are, so accented UTF-8 letters must match exactly and
        // the locale plays no part.
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

int GetImageKindForExtension(const std::string& extension) {
    return EqualsIgnoringCase(extension, "jpg") || EqualsIgnoringCase(extension, "jpeg") ? 1 : 0;
}

} // namespace sv::platform
