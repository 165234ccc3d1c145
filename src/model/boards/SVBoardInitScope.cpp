/*
 * Pairs the two rebuild calls to the delegates through construction and destruction, with the same
 * choice of one delegate or all of them at both ends.
 */
#include "model/boards/SVBoardInitScope.h"

#include "core/services/logs/SVErrorHandler.h"
#include "model/boards/SVDisplayBoard.h"

#include <exception>

SVBoardInitScope::SVBoardInitScope(SVDisplayBoard& board, SVBoardScript* script, SVDisplayBoardDelegate* only)
    : mBoard(board), mScript(script), mOnly(only)
{
    if (mOnly)
        mOnly->WillInitFromScript(mBoard, mScript);
    else
        mBoard.ForEachDelegate(
            [this](SVDisplayBoardDelegate& delegate) { delegate.WillInitFromScript(mBoard, mScript); });
}

SVBoardInitScope::~SVBoardInitScope()
{
    // The destructor may run while an exception from the rebuild is unwinding, and one that
    // escaped from here would end the program. Whatever a delegate throws therefore stops at this
    // point.
    try {
        if (mOnly)
            mOnly->DidInitFromScript(mBoard, mScript);
        else
            mBoard.ForEachDelegate(
                [this](SVDisplayBoardDelegate& delegate) { delegate.DidInitFromScript(mBoard, mScript); });
    } catch (const std::exception& error) {
        SVErrorHandler().LogError("Board rebuild", error.what());
    } catch (...) {
        SVErrorHandler().LogError("Board rebuild", "An unknown error ended the rebuild.");
    }
}
