#include "platform/prefs/SCSettingsFile.h"

#include "core/kernel/SVException.h"

#include <QSettings>
#include <QString>
#include <QVariant>

namespace {

// "%" is escaped too, so that the escaping can be told from a key that holds "%2F" itself.
QString EscapedKey(const std::string& key) {
    QString escaped;
    for (const QChar c : QString::fromStdString(key)) {
        if (c == u'%')
            escaped += QStringLiteral("%25");
        else if (c == u'/')
            escaped += QStringLiteral("%2F");
        else if (c == u'\\')
            escaped += QStringLiteral("%5C");
        else
            escaped += c;
    }
    return escaped;
}

// The key EscapedKey made the stored key of.
std::string UnescapedKey(const QString& stored) {
    QString key = stored;
    key.replace(QStringLiteral("%2F"), QStringLiteral("/"));
    key.replace(QStringLiteral("%5C"), QStringLiteral("\\"));
    key.replace(QStringLiteral("%25"), QStringLiteral("%"));
    return key.toStdString();
}

} // namespace

SCSettingsFile::SCSettingsFile(std::string path)
    : mPath(std::move(path)),
      mSettings(std::make_unique<QSettings>(QString::fromStdString(mPath), QSettings::IniFormat)) {}

SCSettingsFile::~SCSettingsFile() = default;

QVariant SCSettingsFile::Value(const std::string& key) const { return mSettings->value(EscapedKey(key)); }

bool SCSettingsFile::Contains(const std::string& key) const { return mSettings->contains(EscapedKey(key)); }

void SCSettingsFile::SetValue(const std::string& key, const QVariant& value) {
    mSettings->setValue(EscapedKey(key), value);
    Sync();
}

void SCSettingsFile::Remove(const std::string& key) {
    const QString escaped = EscapedKey(key);
    if (!mSettings->contains(escaped))
        return;
    mSettings->remove(escaped);
    Sync();
}

std::vector<std::string> SCSettingsFile::Keys() const {
    std::vector<std::string> keys;
    for (const QString& stored : mSettings->childKeys())
        keys.push_back(UnescapedKey(stored));
    return keys;
}

// A format error only says that the file read held lines QSettings skipped; the write itself
// replaced the file. An access error means the write did not happen.
void SCSettingsFile::Sync() {
    mSettings->sync();
    if (mSettings->status() == QSettings::AccessError)
        throw SVException("Unable to save the preferences to " + mPath, static_cast<int>(mSettings->status()));
}
