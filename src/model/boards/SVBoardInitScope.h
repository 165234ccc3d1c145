#pragma once

class SVBoardScript;
class SVDisplayBoard;
class SVDisplayBoardDelegate;

// One rebuild of a board's views from its script: every delegate of the board hears
// WillInitFromScript when the scope opens and DidInitFromScript when it closes, also when the
// rebuild throws, so that what the delegates open for the rebuild (a scope that holds back every
// notification) is always closed again. A failure while closing is logged, never thrown. A view
// that rebuilds only itself names its own delegate: then only that one hears the pair.
class SVBoardInitScope {
public:
    SVBoardInitScope(SVDisplayBoard& board, SVBoardScript* script, SVDisplayBoardDelegate* only = nullptr);
    ~SVBoardInitScope();
    SVBoardInitScope(const SVBoardInitScope&) = delete;
    SVBoardInitScope& operator=(const SVBoardInitScope&) = delete;

private:
    SVDisplayBoard& mBoard;
    SVBoardScript* mScript;
    SVDisplayBoardDelegate* mOnly;
};
