/*
 * Passes a stored text position to the script text's omitted-scene editing, and does nothing for
 * any other kind of text.
 */
#include "model/collab/document/SVEditOmittedSceneAction.h"

#include "model/scripttext/SVSPText.h"

SVEditOmittedSceneAction::SVEditOmittedSceneAction(SVGalleyText* text, int position) : mText(text), mPosition(position)
{
}

void SVEditOmittedSceneAction::Run(const SVMouseEvent&)
{
    if (auto* script = dynamic_cast<SVSPText*>(mText))
        script->EditOmittedScene(mPosition);
}
