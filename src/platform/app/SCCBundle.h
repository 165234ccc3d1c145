#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <string>

// The application's installed layout in place of a bundle: the resource root (share/scrivora
// beside the program's folder, or what the standard-folder factory names) and the program file.
// A bundle made from a path that is not a folder is not valid and answers empty values.
class SCCBundle {
public:
    static constexpr const char* kIdentifier = "example.scrivora";

    // The main bundle: the application's resource root.
    SCCBundle();
    // The bundle whose resources are the folder at the path.
    explicit SCCBundle(const std::string& path);

    bool IsValid() const { return !mRoot.isEmpty(); }
    std::string GetIdentifier() const;
    // The resource root, without a trailing "/".
    QString GetBundlePath() const { return mRoot; }
    QUrl CopyBundleURL() const;
    QUrl CopyResourcesFolderURL() const { return CopyBundleURL(); }
    // The running program.
    QUrl CopyExecutableURL() const;
    // The resource "name.type" in the sub-folder (none when empty); an empty URL when missing.
    QUrl CopyResourceURL(const QString& name, const QString& type, const QString& subFolder = {}) const;
    // Every resource with the extension in the sub-folder, sorted by name.
    QList<QUrl> CopyResourceURLsOfType(const QString& type, const QString& subFolder = {}) const;
    // bundle path + "/" + folder + "/" + name + "." + extension, whether it exists or not.
    QUrl GetResourceFileURL(const QString& name, const QString& extension, const QString& folder) const;

private:
    QString mRoot;
};

namespace sv::platform {
// Same length and equal but for ASCII letter case.
bool EqualsIgnoringCase(const std::string& a, const std::string& b);
// 1 for "jpg" and "jpeg", 0 (PNG) for anything else, ignoring case.
int GetImageKindForExtension(const std::string& extension);
} // namespace sv::platform
