#pragma once

class SVElement;
class SVSPText;

// The element of the paragraph that holds the offset (clamped to the text), read from the
// paragraph's own format: what GetElementPtrAt answers for that offset, without gathering the
// formats of a range. Null when the paragraph's style is no element of the script.
const SVElement* ParagraphElementAt(const SVSPText& text, int offset);

// The class type of that element, 0 without one.
int ParagraphElementTypeAt(const SVSPText& text, int offset);
