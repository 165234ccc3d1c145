#pragma once

#include <string>
#include <vector>

// A fresh folder under the temporary folder, removed with everything in it at the end.
class SVTempFolder {
public:
    SVTempFolder();
    ~SVTempFolder();
    SVTempFolder(const SVTempFolder&) = delete;
    SVTempFolder& operator=(const SVTempFolder&) = delete;

    const std::string& GetPath() const { return mPath; }
    std::string File(const std::string& name) const { return mPath + "/" + name; }

private:
    std::string mPath;
};

// The names of the entries of a folder, sorted.
std::vector<std::string> SVFolderEntryNames(const std::string& folder);
