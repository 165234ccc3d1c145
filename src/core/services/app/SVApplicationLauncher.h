#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <string>

// Opens web pages, mail links, folders and the program's own documents in other applications.
// The platform layer installs its launcher in the singleton; without one nothing opens.
class SVApplicationLauncher : public SVAbstractSingleton<SVApplicationLauncher> {
public:
    // Opens the address with the user's default handler, only when IsURLAllowed accepts it.
    virtual void OpenURL(const std::string& url) = 0;
    // Opens the folder or document with its default application, only when IsOpenablePath
    // accepts it.
    virtual void OpenFile(const std::string& path) = 0;

    // True exactly when the whole address is "http://", "https://" or "mailto:" (lower case)
    // followed by at least one more character.
    static bool IsURLAllowed(const std::string& url);
    // True when the path names an existing folder, or a file of one of the program's own
    // document types (XML documents and templates, legacy documents and templates), links
    // followed. Anything else could be a program or a launcher that opening would run.
    static bool IsOpenablePath(const std::string& path);
};
