/*
 * Keeps one manager and one checker that work with a script's spelling data and are moved together
 * from text to text. Init builds the pair detached; GetChecker then binds both to the text asked
 * for.
 */
#include "model/spelling/SVAutoSpellCheckerProvider.h"

#include "model/boards/SVDisplayBoard.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/spelling/SVAutoSpellChecker.h"
#include "model/spelling/SVIgnoreUncapPolicy.h"
#include "model/spelling/SVSPTextSpellMgr.h"

SVAutoSpellCheckerProvider::SVAutoSpellCheckerProvider() = default;

SVAutoSpellCheckerProvider::~SVAutoSpellCheckerProvider() {
    // Callers may still hold the checker, and with it the manager, so the manager must not keep a
    // pointer into the script text's data.
    if (mManager)
        mManager->SetSpellCheckDocData(nullptr);
    mChecker.reset();
    mManager.reset();
}

void SVAutoSpellCheckerProvider::InitFromBoard(SVDisplayBoard& board) {
    auto* script = dynamic_cast<SVScript*>(board.GetScript());
    // A board without a script or text leaves an earlier Init in force.
    if (SVSPText* text = script ? script->GetText() : nullptr)
        Init(*text);
}

void SVAutoSpellCheckerProvider::Init(SVSPText& scriptText) {
    mChecker.reset();
    mManager = std::make_shared<SVSPTextSpellMgr>(std::weak_ptr<SVSPText>(), new SVIgnoreUncapPolicy);
    mManager->SetSpellCheckDocData(&scriptText.GetSpellCheckDocData());
    mChecker = std::make_shared<SVAutoSpellChecker>(nullptr, mManager);
}

std::shared_ptr<SVAutoSpellChecker> SVAutoSpellCheckerProvider::GetChecker(const std::weak_ptr<SVGalleyText>& text) {
    // The manager moves first, so that it already reads the new text when the checker queues it
    // whole.
    if (mManager)
        mManager->SetText(text);
    // A checker left on a text that has gone would work on freed memory at its next tick.
    if (mChecker)
        mChecker->SetText(text.lock().get());
    return mChecker;
}
