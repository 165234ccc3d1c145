#pragma once

#include "model/collab/document/SVMouseAction.h"

class SVGalleyText;

// Opens the omitted scene at a text offset for editing, when the object there is still an
// omitted scene (a collaborator's command may have removed it since the click).
class SVEditOmittedSceneAction : public SVMouseAction {
public:
    SVEditOmittedSceneAction(SVGalleyText* text, int position);

    void Run(const SVMouseEvent& event) override;

private:
    SVGalleyText* mText;
    int mPosition;
};
