#pragma once

#include <QUrl>

#include <string>

// A location as a URL value, with the path helpers the file code needs. Copies are values.
class SCCURL {
public:
    SCCURL() = default;
    explicit SCCURL(QUrl url) : mUrl(std::move(url)) {}

    // Text beginning with "file://" is URL text; any other text a file-system path (a folder
    // with the flag).
    static SCCURL FromPath(const std::string& text, bool isDirectory = false);
    // ASCII URL text, percent escapes added where needed.
    static SCCURL FromURLText(const std::string& text);

    bool IsNull() const { return mUrl.isEmpty(); }
    const QUrl& GetURL() const { return mUrl; }
    // The URL's text; empty for a null URL.
    std::string GetText() const;
    // The path ends as a folder's ("/").
    bool HasDirectoryPath() const;
    // A local file or folder that exists.
    bool IsReachable() const;
    // The local path; empty for a URL that is not a local file.
    std::string GetFileSystemPath() const;
    std::string GetLastPathComponent() const;
    // The path less its last component (the separator stays).
    std::string GetParentPath() const;
    // path + "/" + name, not a folder.
    SCCURL AppendingComponent(const std::string& name) const;

private:
    QUrl mUrl;
};
