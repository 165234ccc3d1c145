#pragma once

#include "core/files/SVFileSpecImp.h"

#include <string>

class SVDirectorySpec;

// A file location as an absolute path; the empty path names nothing.
class SVPosixFileSpec : public SVFileSpecImp {
public:
    // A "file:" URL (local, percent-decoded) gives its path; a URL of another host, or one that
    // decodes to a NUL byte, names nothing. Every other text is a path, made absolute.
    explicit SVPosixFileSpec(const std::string& pathOrURL);
    // The entry of that name when the folder exists; otherwise nothing.
    SVPosixFileSpec(const SVDirectorySpec& folder, const std::string& name);

    SVDirectorySpec GetDirectory() const override;
    std::string GetName() const override;
    std::string GetPath() const override { return mPath; }
    bool Exists() const override; // something is there (a dangling link is nothing)
    // Locked means the owner may not write: the owner-write permission bit is clear. Setting the
    // flag clears or sets that bit. Both throw SVFileException with errno on failure.
    bool IsLocked() const override;
    void SetLocked(bool locked) override;
    bool IsEqual(const SVFileSpecImp& other) const override; // the paths as stored
    // Removes a file or a link; never a folder.
    bool Delete() override;

    // A text starting with "file:/" (any letter case) is a file URL.
    static bool IsFileURL(const std::string& text);
    // The local path of a file URL; empty when it names another host or decodes to a NUL byte.
    static std::string PathFromFileURL(const std::string& url);

private:
    std::string mPath;
};
