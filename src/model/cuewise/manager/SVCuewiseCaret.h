#pragma once

#include "core/geometry/SVGenericRange.h"

#include <string>

class SVSPText;

// Where the caret of a script text stands, as the Cuewise sessions and the manager read it: the
// start of the selection, its paragraph without the end mark, and the offset in that paragraph
// (UTF-16 units).
namespace sv::cuewise {

int CaretOf(const SVSPText& text);
SVGenericRange<int> CaretParagraphOf(const SVSPText& text);
int CaretOffsetOf(const SVSPText& text);
// The caret paragraph's text without its end mark, in UTF-8.
std::string CaretParagraphText8(const SVSPText& text);
// Puts the caret at the position, without redrawing.
void PutCaret(SVSPText& text, int position);
// Posts "Text Changed" with the text as sender.
void PostTextChanged(SVSPText& text);

} // namespace sv::cuewise
