#pragma once

#include "model/onboarding/SVTraining.h"

class SCOnboardingTutorialViewController;

// Starts the tutorial of a writing format (1 to 6): a new document from the format's template
// (through the new-document dialog, never shown), its window split side by side (50305) with the
// Plotwall in the first panel (7101) and set to the screen's available area, and the tutorial's
// box beside the Plotwall at the first step. The navigator window is left as it is: this program
// has none yet. Another format starts nothing.
class SCTraining : public SVTraining {
public:
    static constexpr int kSplitSideBySide = 50305;
    static constexpr int kShowPlotwall = 7101;

    explicit SCTraining(int format) : mFormat(format) {}

    void Start() override;
    // A start still waiting for its document's window gives up.
    static void CancelPendingStart();
    // The box the last start showed, while it is open.
    static SCOnboardingTutorialViewController* GetShownTutorial();
    // The Help menu's tag of a tutorial's format (1800 or 90120 to 1805 → 1 to 6); 0 for another.
    static int FormatOfMenuTag(int tag);

private:
    // How often, and how many milliseconds apart, the start looks for the new document's window.
    static constexpr int kWindowWaits = 100;
    static constexpr int kWindowWait = 50;
    // The split, the window and the box, once the front script window has come.
    static void ShowTutorial(int format, int waits, int start);

    int mFormat;
};
