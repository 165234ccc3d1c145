#pragma once

#include <functional>
#include <map>
#include <memory>

class SVGalleyUndo;
class SVSPText;

// The maker of a script text's undo step for an action code, and a table of them by code.
using SVSPTextUndoMaker = std::function<std::unique_ptr<SVGalleyUndo>(SVSPText& text, int code)>;
using SVSPTextUndoMakers = std::map<int, SVSPTextUndoMaker>;
