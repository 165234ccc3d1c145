#pragma once

#include <memory>
#include <string>
#include <vector>

class QSettings;
class QVariant;

// One INI settings file, the store behind the preferences. Keys are the program's keys as they
// stand: "/" and "\" (which QSettings would take for group separators) are escaped, so that
// every key is one flat entry. Each write is synchronised before it returns.
//
// An instance is used by one thread at a time; instances for the same file may live on several
// threads at once (QSettings coordinates them).
class SCSettingsFile {
public:
    explicit SCSettingsFile(std::string path);
    ~SCSettingsFile();
    SCSettingsFile(const SCSettingsFile&) = delete;
    SCSettingsFile& operator=(const SCSettingsFile&) = delete;

    const std::string& GetPath() const { return mPath; }

    // An invalid QVariant when the key is absent.
    QVariant Value(const std::string& key) const;
    bool Contains(const std::string& key) const;
    // Store and synchronise; throws SVException (the QSettings status as its code) when the file
    // cannot be written. A damaged file is read as far as it goes and replaced by the write.
    void SetValue(const std::string& key, const QVariant& value);
    void Remove(const std::string& key);
    // Every key of the file, unescaped.
    std::vector<std::string> Keys() const;

private:
    void Sync();

    std::string mPath;
    std::unique_ptr<QSettings> mSettings;
};
