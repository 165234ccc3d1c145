#pragma once

#include <ostream>

class SVSPText;

// The canonical form of a script text's paragraphs that the collaboration tests compare between
// copies: per paragraph its element's abbreviation, its text, its tracked changes by writer and
// its alternates' count, one line each.
void DumpParagraphs(SVSPText& text, std::ostream& out);
