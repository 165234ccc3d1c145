#pragma once

#include <memory>

class SVCommandUIObjectImp;
class SVDisplayBoard;

// The zoom commands of a display board (the Arcway's): each command id stands for one zoom level.
// Made on the stack for one command; without a board nothing changes and the items are disabled.
class SVDisplayBoardCmdHandler {
public:
    static constexpr int kFirstZoomCommand = 13130; // 25 %; then 50, 100, 200, 300 and 400 %
    static constexpr int kLastZoomCommand = 13135;
    static constexpr int kSendArcwayToScript = 52001;
    // The undo step of the paste into the script text.
    static constexpr int kSendUndoStep = 17;

    explicit SVDisplayBoardCmdHandler(std::shared_ptr<SVDisplayBoard> board) : mBoard(std::move(board)) {}

    // The zoom level of a zoom command; 0 for any other id.
    static int ArcwayZoomForCommand(int id);
    // Gives the board the command's level; an id that is no zoom command changes nothing.
    void ChangeArcwayZoom(int id);
    // While the Arcway is shown, the item is enabled and on when the board's level is the item's;
    // otherwise it is disabled and off. Answers the state.
    bool UpdateArcwayZoomCommand(SVCommandUIObjectImp* ui);
    // Pastes the board's beats into the script text at the selection, as one undo step, in page
    // order (a page goal that is no number or beyond the pages counts as its bound), beats on one
    // page by their level and then in the board's order. Outgoing collaboration packets are held
    // back until the paste is done. Nothing without a script text.
    void SendArcwayToScript();

private:
    std::shared_ptr<SVDisplayBoard> mBoard;
};
