#include "model/galleytext/undo/SVUnrecordedEditScope.h"

#include "core/services/undo/SVUndoMgr.h"
#include "model/galleytext/text/SVGalleyText.h"

#include <memory>

SVUnrecordedEditScope::SVUnrecordedEditScope(SVGalleyText& text) : mText(text), mManager(text.GetUndoMgr())
{
    // A step being recorded takes the edits anyway: it is the caller's.
    if (!mManager || mManager->IsRecording())
        return;
    std::unique_ptr<SVUndoObject> sink = std::make_unique<SVUndoObject>();
    mOpen = mManager->BeginRecording(&mText, sink, false);
}

SVUnrecordedEditScope::~SVUnrecordedEditScope()
{
    if (mOpen)
        mManager->EndRecording(&mText);
}
