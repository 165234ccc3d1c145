#pragma once

#include <string>

// The text of a string of the older format. Such files hold UTF-8 or, from older systems, Mac OS
// Roman: a string that is valid UTF-8 is taken as it is, any other is decoded from Mac OS Roman
// (ICU's "macintosh" converter), so what comes out is always valid UTF-8. The decision is made
// once for the whole string. A NUL byte ends nothing and is dropped.
std::string LegacyStringToUTF8(const std::string& bytes);
