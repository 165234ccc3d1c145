#include "platform/app/SCCURL.h"

#include <QFileInfo>

SCCURL SCCURL::FromPath(const std::string& text, bool isDirectory) {
    if (text.rfind("file://", 0) == 0)
        return SCCURL(QUrl(QString::fromStdString(text)));
    QString path = QString::fromStdString(text);
    if (isDirectory && !path.endsWith('/'))
        path += '/';
    return SCCURL(QUrl::fromLocalFile(path));
}

SCCURL SCCURL::FromURLText(const std::string& text) {
    return SCCURL(QUrl::fromEncoded(QUrl::toPercentEncoding(QString::fromStdString(text), "!#$&'()*+,/:;=?@[]~%")));
}

std::string SCCURL::GetText() const {
    return mUrl.toString(QUrl::FullyEncoded).toStdString();
}

bool SCCURL::HasDirectoryPath() const {
    return !IsNull() && mUrl.path().endsWith('/');
}

bool SCCURL::IsReachable() const {
    return !IsNull() && mUrl.isLocalFile() && QFileInfo::exists(mUrl.toLocalFile());
}

std::string SCCURL::GetFileSystemPath() const {
    if (!mUrl.isLocalFile())
        return {};
    QString path = mUrl.toLocalFile();
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path.toStdString();
}

std::string SCCURL::GetLastPathComponent() const {
    QString path = mUrl.path();
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    const qsizetype slash = path.lastIndexOf('/');
    return (slash < 0 || path == "/" ? path : path.mid(slash + 1)).toStdString();
}

std::string SCCURL::GetParentPath() const {
    const std::string path = GetFileSystemPath();
    const std::string last = GetLastPathComponent();
    return path.size() >= last.size() ? path.substr(0, path.size() - last.size()) : std::string();
}

SCCURL SCCURL::AppendingComponent(const std::string& name) const {
    return SCCURL(QUrl::fromLocalFile(QString::fromStdString(GetFileSystemPath() + "/" + name)));
}
