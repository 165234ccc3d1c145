#pragma once

#include <string>

// The fixed names of board list-item kinds and of mouse buttons, as boards and the mouse layer
// store and compare them.
namespace sv {

// "Beat" (2), "Scene" (5), "Structure" (6), "PeerLink" (9); the empty text for any other code.
std::string BoardItemKindName(int kind);
// The code of an exact, case-sensitive name; 1 for any other text.
int BoardItemKindFromName(const std::string& name);

// "LeftButton" (0), "RightButton", "MiddleButton", "ScrollUp", "ScrollDown", "ContextualMenu"
// (5); the empty text for any other code.
std::string MouseButtonName(int button);
// The code of an exact name; 0 for any other text.
int MouseButtonFromName(const std::string& name);

} // namespace sv
