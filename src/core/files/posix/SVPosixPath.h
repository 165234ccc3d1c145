#pragma once

#include <string>

// Path text helpers of the POSIX file-system classes. Paths are UTF-8 bytes as the kernel takes
// them; no character conversion happens.
namespace sv::posix {

// The path made absolute against the current folder, without trailing "/" (except "/" itself);
// the empty text stays empty.
std::string MakeAbsolute(const std::string& path);
std::string LastComponent(const std::string& path); // empty for "/" and ""
std::string ParentPath(const std::string& path);    // "/" for "/x"; empty for ""
// folder + "/" + name; empty when either is empty.
std::string Join(const std::string& folder, const std::string& name);
// A name that is one entry of a folder: not empty, not "." or "..", without "/" or NUL.
bool IsEntryName(const std::string& name);
// The platform's error number as a status: errno, or EIO when errno says nothing.
int CurrentError();

} // namespace sv::posix
