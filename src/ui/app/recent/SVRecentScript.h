#pragma once

#include <string>

// One entry of the recent-documents list as the on-launch table shows it: the file's name (its
// last path component, extension included), its path, and its content-modification date as a
// short date without time in the current locale (empty when the date cannot be read).
class SVRecentScript {
public:
    explicit SVRecentScript(const std::string& path);
    virtual ~SVRecentScript() = default;

    std::string GetName() const { return mName; }
    std::string GetPath() const { return mPath; }
    std::string GetDate() const { return mDate; }

private:
    std::string mName;
    std::string mPath;
    std::string mDate;
};
