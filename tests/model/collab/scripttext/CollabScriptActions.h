#pragma once

#include <string>

class SVSPText;

// What a writer does in its copy, as its window would do it.
namespace collab_actions {

// Puts the caret (or a selection) into the text.
void Select(SVSPText& text, int start, int end);
void Select(SVSPText& text, int at);
// Types the characters one key at a time at the selection.
void Type(SVSPText& text, const std::string& characters);
// A named key ("Enter", "Tab", "Delete") at the selection.
void Press(SVSPText& text, const std::string& key);

} // namespace collab_actions
