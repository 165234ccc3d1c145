/*
 * Brackets a mouse press in the script text with a hold on the text's command delegate. The press
 * takes the hold before the base listener acts, and a release or a lost grab gives it back
 * afterwards.
 */
#include "model/collab/scripttext/SVCollabGalleyMouseListener.h"

#include "model/scripttext/SVSPText.h"
#include "model/scripttext/tokens/SVSPTextCommandDelegate.h"

SVCollabGalleyMouseListener::SVCollabGalleyMouseListener(SVSPText& text) : SVGalleyMouseListener(text), mScriptText(text) {}

bool SVCollabGalleyMouseListener::MouseDown(const SVMouseEvent& event)
{
    // Looked up at each event, as the text may have no delegate; the base handling runs
    // regardless.
    if (SVSPTextCommandDelegate* delegate = mScriptText.GetCommandDelegate())
        delegate->HoldOutgoingCommands();
    return SVGalleyMouseListener::MouseDown(event);
}

void SVCollabGalleyMouseListener::MouseUp(const SVMouseEvent& event)
{
    // The base class goes first, so whatever it does at the release still falls within the hold.
    SVGalleyMouseListener::MouseUp(event);
    if (SVSPTextCommandDelegate* delegate = mScriptText.GetCommandDelegate())
        delegate->ReleaseOutgoingCommands();
}

void SVCollabGalleyMouseListener::MouseCancelled()
{
    SVGalleyMouseListener::MouseCancelled();
    if (SVSPTextCommandDelegate* delegate = mScriptText.GetCommandDelegate())
        delegate->ReleaseOutgoingCommands();
}
