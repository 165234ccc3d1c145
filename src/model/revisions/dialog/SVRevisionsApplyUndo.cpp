#include "model/revisions/dialog/SVRevisionsApplyUndo.h"

#include "model/scripttext/SVSPText.h"

#include <utility>

namespace {

// The inverse of an applied revisions step: the script step the text made for it and the revision
// state to put back after it; performing it yields the same pair the other way round.
class SVRevisionsStateUndo : public SVUndoObject {
public:
    SVRevisionsStateUndo(std::unique_ptr<SVUndoObject> textStep, SVRevisionsState state, SVSPText& text)
        : SVUndoObject(SVRevisionsApplyUndo::kName), mTextStep(std::move(textStep)),
          mState(std::move(state)), mText(text)
    {
    }

    std::unique_ptr<SVUndoObject> Perform() override
    {
        SVRevisionsState now = SVRevisionsState::Capture(mText.GetRevisionMgr());
        std::unique_ptr<SVUndoObject> textInverse = mTextStep ? mTextStep->Perform() : nullptr;
        mState.RestoreInto(mText.GetRevisionMgr());
        return std::make_unique<SVRevisionsStateUndo>(std::move(textInverse), std::move(now), mText);
    }

    bool IsEmpty() const override { return false; }

private:
    std::unique_ptr<SVUndoObject> mTextStep;
    SVRevisionsState mState;
    SVSPText& mText;
};

} // namespace

SVRevisionsApplyUndo::SVRevisionsApplyUndo(SVSPText& text)
    : SVScrivoraGalleyUndo(kKind, text), mKept(SVRevisionsState::Capture(text.GetRevisionMgr()))
{
}

SVRevisionsApplyUndo::~SVRevisionsApplyUndo() = default;

std::unique_ptr<SVUndoObject> SVRevisionsApplyUndo::Perform()
{
    SVSPText& text = RequireScriptText();
    SVRevisionsState now = SVRevisionsState::Capture(text.GetRevisionMgr());
    std::unique_ptr<SVUndoObject> textInverse = SVScrivoraGalleyUndo::Perform();
    mKept.RestoreInto(text.GetRevisionMgr());
    return std::make_unique<SVRevisionsStateUndo>(std::move(textInverse), std::move(now), text);
}
