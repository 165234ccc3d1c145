#pragma once

#include "core/services/commands/SVCommand.h"

class SVBeatDisplayBoard;
class SVDisplayBoard;

// The base of the commands made on one board: the board (not owned; may be null) and whether
// it is a Plotwall.
class SVBoardCommandImp : public SVCommandImp {
public:
    explicit SVBoardCommandImp(SVDisplayBoard* board) : mBoard(board) {}

    SVDisplayBoard* GetBoard() const { return mBoard; }
    // The board when it is a Plotwall, else null.
    SVBeatDisplayBoard* GetPlotwall() const;
    // A Plotwall with at least the count of selected items.
    bool HasSelectedOnPlotwall(std::size_t count) const;

private:
    SVDisplayBoard* mBoard;
};
