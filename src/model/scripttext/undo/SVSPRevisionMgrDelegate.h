#pragma once

#include "model/revisions/SVRevisionMgrDelegate.h"

class SVSPText;

// The script text's delegate of its revision manager: after the active revision set changed,
// every dual dialogue embedded in the text is built again and given the text's post-insertion
// step, so that its columns show the new set's marks. A text without dual dialogues is not
// touched.
class SVSPRevisionMgrDelegate : public SVRevisionMgrDelegate {
public:
    // The text is not owned and outlives the delegate (the text holds it).
    explicit SVSPRevisionMgrDelegate(SVSPText& text) : mText(text) {}

    void DidChangeActiveRevision() override;

private:
    SVSPText& mText;
};
