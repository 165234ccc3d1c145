#pragma once

#include <cstdint>
#include <string>

// One line of plain text as the plain-text import measures it.
struct SVTextImportLine {
    std::string text;            // trimmed of tabs, returns and spaces; scene numbers removed
    std::int32_t length = 0;     // of the text, in characters
    std::int32_t indentation = 0; // spaces and tabs before the first printable character
    std::int32_t words = 0;       // maximal runs of characters that are no delimiters
    bool capitals = true;
    bool hasOpenParenthesis = false;
    bool startsWithParenthesis = false;
    bool hasCloseParenthesis = false;
    bool endsWithParenthesis = false;
    bool endsWithPunctuation = false;
    bool firstWordCapitals = false;
    bool lastCapital = false;
    bool firstCapital = false;
    bool hasSceneNumber = false;
    bool sceneNumberAtBothEnds = false;
    std::string sceneNumber;
    std::int32_t blankLinesBefore = 0;
    bool dual = false;
    bool joined = false;
    std::uint8_t element = 0; // the element's class type; 0 while undecided
    std::int32_t column = 0;  // of a dual dialogue: 0 left, 1 right
    std::string raw;          // the line as read, before trimming

    bool Is(const char* whole) const { return text == whole; }
    bool StartsWith(const std::string& prefix) const { return text.compare(0, prefix.size(), prefix) == 0; }
    bool EndsWith(const std::string& suffix) const {
        return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
    }
    bool Contains(const std::string& part) const { return text.find(part) != std::string::npos; }
    bool Indented() const { return indentation > 0; }
};
