#pragma once

#include "core/services/display/SVDisplayPane.h"
#include "core/services/display/SVScriptPaneInterface.h"
#include "core/services/notify/SVObserver.h"

class SVScript;

// The pane of a script window's Plotwall panel as the window's pane machinery sees it: it knows
// the script whose Plotwall it shows and mirrors the script text's selection (one range, taken
// on each "Text Changed" of that text). It shows no text selection and no scene of its own. The
// find window searches the Plotwall's beats while such a pane is in front. The display mode is
// the platform pane's answer. Main thread only.
class SVPlotwallPane : public SVDisplayPane, public SVScriptPaneInterface, public SVObserver {
public:
    static constexpr char kTextChanged[] = "Text Changed";

    SVPlotwallPane() = default;
    ~SVPlotwallPane() override;
    SVPlotwallPane(const SVPlotwallPane&) = delete;
    SVPlotwallPane& operator=(const SVPlotwallPane&) = delete;

    Kind GetPaneKind() const override { return Kind::kPlotwall; }
    void SetDisplayMode(int /*mode*/) override {}
    int GetDisplayMode() const override = 0;
    // A copy of the mirrored ranges.
    RangeList GetSelectedRanges() const override { return mSelectionRanges; }
    // Replaces the mirrored ranges by the list, element by element.
    void SelectRanges(const RangeList& ranges) override;

    SVScriptInterface* GetScript() override;
    SVScript* GetPlotwallScript() const { return mScript; }
    // Follows "Text Changed" of the script's text from now on (of any sender, and then ignored,
    // without a script or text).
    void SetScript(SVScript* script);

    void Notify(const SVNotification& notification) override;

private:
    SVScript* mScript = nullptr;
    RangeList mSelectionRanges;
};
