#pragma once

#include <string>
#include <string_view>

// The XML character filter. XML 1.0 allows tab, line feed, carriage return, U+0020 to U+D7FF,
// U+E000 to U+FFFD and U+10000 to U+10FFFF; everything else is removed before a text enters a
// tree, and everything a parse brings in is made to follow the same rule.
//
// The filter reads UTF-8 and also takes surrogates written as three-byte sequences (what a
// UTF-16 text cut inside a pair converts to): a high surrogate followed by a low one becomes the
// character they encode; an unpaired surrogate is dropped on its own, and the unit after it is
// kept or dropped by its own value. Bytes that are no UTF-8 become U+FFFD, one for each maximal
// ill-formed sequence. Nothing depends on the process locale.

// True when the text is well-formed UTF-8 made only of characters XML allows (the fast test that
// lets most texts pass unchanged; ASCII is checked eight bytes at a time).
bool SVXMLIsCleanText(std::string_view text);

// The filter itself, always decoding: the slow path of SVXMLSanitizeText.
std::string SVXMLFilterCharacters(std::string_view text);

// The text as the filter leaves it: unchanged when it is clean, else filtered.
std::string SVXMLSanitizeText(std::string_view text);

// Each UTF-16 unit of the (UTF-8) text cut to its low byte: the narrow form of attribute values.
std::string SVXMLNarrowText(std::string_view text);
