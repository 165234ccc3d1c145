#include "ui/app/recent/SVRecentScript.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

SVRecentScript::SVRecentScript(const std::string& path) : mPath(path) {
    const QFileInfo file(QString::fromStdString(path));
    mName = file.fileName().toStdString();
    const QDateTime modified = file.exists() ? file.lastModified() : QDateTime();
    if (modified.isValid())
        mDate = QLocale().toString(modified.date(), QLocale::ShortFormat).toStdString();
}
