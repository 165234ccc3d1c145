#pragma once

#include "core/services/display/SVDisplayMode.h"

#include <QPointer>

#include <map>
#include <string>

class SCScriptWindowController;

// Focus mode of one script window: the window goes full screen (its toolbars hide while it is)
// unless it already is. The first window to enter also enters the application part, which hides
// the navigator, the Arcway strip and the text rulers for as long as any window is focused; the
// last window to leave ends it, and everything the mode hid comes back unless the writer changed
// it by hand.
//
// A non-empty settings map means that the interface already is in the focus arrangement (a
// stored mode): the mode then only records how to put back the items the map names.
class SCDistractionFreeMode : public SVDisplayMode {
public:
    using Settings = std::map<std::string, std::string>;
    static constexpr char kName[] = "Distraction Free";
    static constexpr char kNameKey[] = "Name";
    static constexpr char kRulerKey[] = "Ruler";

    // The settings used when the mode is entered now.
    static Settings DefaultSettings();

    SCDistractionFreeMode(SCScriptWindowController& controller, const Settings& settings);
    // Ends the application part when no window is focused any more, then the window's own
    // restore actions run (full screen off, the toolbar back).
    ~SCDistractionFreeMode() override;

    int GetID() const override { return kDistractionFree; }
    // Stores {"Name": "Distraction Free"} as the display mode.
    void SaveState() override;

    // The application part: the Arcway strip and the rulers, kept under the null owner.
    class SCAppDistractionFreeMode : public SVDisplayMode {
    public:
        SCAppDistractionFreeMode(SCScriptWindowController& controller, bool restoring, const Settings& settings);
        int GetID() const override { return kDistractionFree; }
        void SaveState() override {}

    private:
        void TakeNavigator(bool restoring);
        void TakeArcway(bool restoring);
        void TakeRulers(SCScriptWindowController& controller, bool restoring);
    };

private:
    QPointer<SCScriptWindowController> mController;
};
