#pragma once

#include <string>

namespace sv::dialogs {

// Whether the letter at the UTF-16 index starts a sentence and is to be capitalised as the writer
// types it: a letter at the start of the text, or one after ".", "?" or "!" followed by at least
// one white space, with quotes, brackets and other signs allowed in between. Any letter or digit
// on the way back answers no, as do a non-letter at the index, an index past the text, and white
// space with no sentence end before it. The walk steps over whole code points.
bool IsMakeUpper(const std::u16string& text, int index);

} // namespace sv::dialogs
