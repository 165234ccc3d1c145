#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>

// Resources by four-character type and number, in place of a resource file: a folder with one
// sub-folder per type and one file per resource named by its decimal number
// ("Scrivora.rsrc/TEXT/128"). A resource file over a path that is not a folder holds nothing.
class SCResourceFile {
public:
    static constexpr const char* kApplicationFileName = "Scrivora.rsrc";

    SCResourceFile() = default;
    explicit SCResourceFile(const QString& folder);
    // The application's own: "Scrivora.rsrc" among the main bundle's resources.
    static SCResourceFile Application();

    bool IsValid() const { return !mFolder.isEmpty(); }
    QString GetPath() const { return mFolder; }
    // The bytes of the resource; nothing when the file has none of that type and number, or for a
    // type that is not four printable characters without a "/".
    std::optional<QByteArray> GetResource(const std::string& type, int number) const;

private:
    QString mFolder;
};
