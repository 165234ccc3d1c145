#pragma once

#include <memory>

class SVAutoSpellChecker;
class SVDisplayBoard;
class SVGalleyText;
class SVSPText;
class SVSPTextSpellMgr;

// Hands one as-you-type checker to the small text editors beside a script (board items, script
// notes), checked with the script's words: the manager reads the script text's spelling data.
// The one checker moves to the text last asked for. Before Init there is no checker and the
// editors run without spell checking.
class SVAutoSpellCheckerProvider {
public:
    SVAutoSpellCheckerProvider();
    // Takes the script's spelling data off the manager before anything goes.
    virtual ~SVAutoSpellCheckerProvider();
    SVAutoSpellCheckerProvider(const SVAutoSpellCheckerProvider&) = delete;
    SVAutoSpellCheckerProvider& operator=(const SVAutoSpellCheckerProvider&) = delete;

    // Init with the text of the board's script; nothing for a board without a script or text.
    virtual void InitFromBoard(SVDisplayBoard& board);
    // A new manager over the script text's spelling data and a new checker bound to no text.
    virtual void Init(SVSPText& scriptText);
    // The checker, moved to the text while the text lives and detached from any text once it is
    // gone; empty before Init.
    virtual std::shared_ptr<SVAutoSpellChecker> GetChecker(const std::weak_ptr<SVGalleyText>& text);

private:
    std::shared_ptr<SVSPTextSpellMgr> mManager;
    std::shared_ptr<SVAutoSpellChecker> mChecker;
};
