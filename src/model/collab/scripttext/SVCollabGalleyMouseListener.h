#pragma once

#include "model/textpanes/SVGalleyMouseListener.h"

class SVSPText;

// A text pane's mouse listener during a session: while the button is held in the script text
// the incoming commands wait (the text's command delegate pauses them at the press and resumes
// them at the release, when the grab is cancelled, when the text loses the focus, or after its
// time limit when none of these comes).
class SVCollabGalleyMouseListener : public SVGalleyMouseListener {
public:
    explicit SVCollabGalleyMouseListener(SVSPText& text);

    bool MouseDown(const SVMouseEvent& event) override;
    void MouseUp(const SVMouseEvent& event) override;
    // A grab taken away ends the pause as a release would.
    void MouseCancelled() override;

private:
    SVSPText& mScriptText;
};
