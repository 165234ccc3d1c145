#pragma once

#include <locale.h>

namespace sv {

// The "C" locale as a locale object, made once. Stored and wire forms of numbers are read and
// written in it, whatever locale the process runs in.
locale_t ClassicLocale();

// Switches the calling thread to the classic locale for the scope's lifetime (other threads and
// the process locale are untouched), so that the C library's formatting and parsing write and
// read "." as the decimal point.
class SVClassicLocaleScope {
public:
    SVClassicLocaleScope();
    ~SVClassicLocaleScope();
    SVClassicLocaleScope(const SVClassicLocaleScope&) = delete;
    SVClassicLocaleScope& operator=(const SVClassicLocaleScope&) = delete;

private:
    locale_t mPrevious;
};

} // namespace sv
