#include "model/collab/document/SVEditOmittedSceneAction.h"

#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/scripttext/SVSPText.h"

SVEditOmittedSceneAction::SVEditOmittedSceneAction(SVGalleyText* text, int position) : mText(text), mPosition(position)
{
}

void SVEditOmittedSceneAction::Run(const SVMouseEvent&)
{
    auto* script = dynamic_cast<SVSPText*>(mText);
    if (!script || mText->GetEmbeddedRef(mPosition).GetKind() != kEmbeddedOmittedScene)
        return;
    if (const auto& open = script->GetOmittedSceneActions().open)
        open(mPosition);
}
