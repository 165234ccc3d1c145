#pragma once

#include "model/cuewise/manager/SVCuewiseSession.h"

// The session of Scene Heading paragraphs: intro, location and time of day, each from its list;
// the end of a part keeps the spaces typed after it, and an accepted intro brings its separator.
class SVSceneHeadingCuewiseSession : public SVCuewiseSession {
public:
    using SVCuewiseSession::SVCuewiseSession;

    int GetListIndexAtCaret() override;
    // SceneIntros when it has entries, else Locations when it has entries, else TimesOfDay.
    int GetFirstListIndex() override;
    // 2 SceneIntros, 4 TimesOfDay, any other index Locations.
    SVCuewiseListIndex GetListKind(int listIndex) const override;
    std::unique_ptr<SVTextElement> CreateElementParser() override;
    std::string GetPartText() override;
    // With text before the caret, the list of the next empty part opens (say the times of day
    // after a completed location).
    bool HandleTab(SVTextKeyEvent& event) override;
    void AdjustCompletion(std::string& text) override;
    bool ShouldStartMatching() override;
    bool KeepsTrailingSpaces() const override;
};
