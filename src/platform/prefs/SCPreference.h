#pragma once

#include "core/services/prefs/SVPreferenceImp.h"

#include <memory>
#include <mutex>
#include <string>

class QByteArray;
class SCSettingsFile;
class QVariant;

// The preference store over the INI settings file (SCSettingsFile). Stored forms:
//   text, folder and file paths  a string (UTF-8)
//   bool                         a boolean (the INI file keeps "true" or "false")
//   32-bit and 64-bit "as data"  4 or 8 bytes of data, big-endian
//   colour                       its hex text "#RRRRGGGGBBBB" (no alpha)
//   rectangle                    a QRect
//   dictionary                   a QVariantMap of strings
//   window frame                 a text of eight integers (see SetWindowFrame)
// A value of another kind than the getter reads, or data too short for its integer, counts as
// absent. The handle may be shared between threads: each operation takes its lock.
class SCPreference : public SVPreferenceImp {
public:
    explicit SCPreference(std::string settingsPath);
    ~SCPreference() override;

    void GetDirectory(const std::string& key, SVDirectorySpec& value) const override;
    void GetFileSpec(const std::string& key, SVFileSpec& value) const override;
    bool GetBool(const std::string& key, bool& value) const override;
    void GetColor(const std::string& key, SVColor& value) const override;
    void GetRect(const std::string& key, Rect& value) const override;
    void GetInt(const std::string& key, std::int32_t& value) const override;
    void GetString(const std::string& key, std::string& value) const override;
    void GetDictionary(const std::string& key, Dictionary& value) const override;
    void GetLongAsData(const std::string& key, std::int64_t& value) const override;
    void GetIntFromData(const std::string& key, std::int32_t& value) const override;
    bool HasKey(const std::string& key) const override;

    void SetString(const std::string& key, const std::string& value) override;
    void SetDirectory(const std::string& key, const SVDirectorySpec& value) override;
    void SetFileSpec(const std::string& key, const SVFileSpec& value) override;
    void SetBool(const std::string& key, bool value) override;
    void SetColor(const std::string& key, const SVColor& value) override;
    void SetRect(const std::string& key, const Rect& value) override;
    void SetIntAsData(const std::string& key, std::int32_t value) override;
    void SetDictionary(const std::string& key, const Dictionary& value) override;
    void SetLongAsData(const std::string& key, std::int64_t value) override;

    // The frame is written as x, the top edge measured upwards from the bottom of the desktop
    // (the bounds of all screens), width and height, then the same four numbers of the screen
    // that holds the frame's origin (else the first screen), each followed by a blank. Reading
    // takes the first four back; a frame that meets no screen now is moved onto the first one.
    void GetWindowFrame(const std::string& key, Rect& value) const override;
    void SetWindowFrame(const std::string& key, const Rect& value) override;

    void Remove(const std::string& key) override;
    std::vector<std::string> GetKeys() const override;

    // The raw stored value (invalid when absent), and storing one (synchronised).
    QVariant CopyValue(const std::string& key) const;
    void SetValue(const std::string& key, const QVariant& value);

    // A lasting reference to a file, as data to keep under a key: here the file's path. Throws
    // SVException "File to save to preferences does not exist" (code ENOENT) for a missing file.
    static QByteArray MakeAliasData(const SVFileSpec& file);
    // The file referred to by the alias data under the key: 0 and the file when it still exists,
    // else ENOENT with file left as it is.
    int ResolveAliasData(const std::string& key, SVFileSpec& file) const;

private:
    QVariant Value(const std::string& key) const;
    bool GetText(const std::string& key, std::string& value) const;
    void Store(const std::string& key, const QVariant& value);

    mutable std::mutex mMutex;
    std::unique_ptr<SCSettingsFile> mFile;
};
