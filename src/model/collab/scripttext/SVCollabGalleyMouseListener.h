#pragma once

#include "model/textpanes/SVGalleyMouseListener.h"

class SVSPText;

// A text pane's mouse listener during a session: while the button is held in the script text
// the incoming commands wait (the text's command delegate pauses them at the press and resumes
// them at the release, or after its time limit when the release never comes).
class SVCollabGalleyMouseListener : public SVGalleyMouseListener {
public:
    explicit SVCollabGalleyMouseListener(SVSPText& text);

    bool MouseDown(const SVMouseEvent& event) override;
    void MouseUp(const SVMouseEvent& event) override;

private:
    SVSPText& mScriptText;
};
