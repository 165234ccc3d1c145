#pragma once

#include "core/geometry/SVGenericRect.h"

#include <functional>

class SVDisplayBoard;
class SVGraphics;
class SVItem;

// What a drawing pass of a board may be given beside the board and the graphics.
struct SCBoardDrawOptions {
    // Draws an item in place of the item itself (a snapshot of its editor, say); answers whether
    // it did. Without one, or when it answers false, the item draws itself.
    using ItemPainter = std::function<bool(SVItem& item, SVGraphics& graphics, const SVGenericRect<int>& rect)>;
    ItemPainter painter;
    // Where the board's own drawing over its items (the hint of an empty board) is centred; the
    // pass's rectangle when empty.
    SVGenericRect<int> hintRect;
    // Device pixels per board unit: labels whose text would be smaller than
    // SCItemLabelsMinimumPixels on the device are left out (1 for a PDF, which is never greeked).
    double deviceScale = 1.0;
};

// One drawing pass of the board over the rectangle (board coordinates): the background, then the
// items whose rectangles meet it from the back of the stacking order to the front, each with its
// border and the board's adornments, then the board's own drawing. Notifications posted while
// drawing are held back until the pass ends. The view's paint event and the board's PDF both draw
// through it.
void SCDrawBoard(SVDisplayBoard& board, SVGraphics& graphics, const SVGenericRect<int>& rect,
                 const SCBoardDrawOptions& options = {});
