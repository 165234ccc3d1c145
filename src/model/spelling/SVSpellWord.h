#pragma once

#include <string>

// A word of a text as the spell manager reads it: UTF-8 with its accents stripped, where it lies
// (UTF-16 units: start, one past its last character) and whether the text ended before it. The
// all-zero record means there is no text.
struct SVSpellWord {
    std::string text;
    int start = 0;
    int end = 0;
    bool endOfText = false;
};
