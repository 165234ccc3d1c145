#pragma once

#include "core/services/commands/SVCommand.h"

#include <functional>
#include <map>

class SVSplitView;

// Makes the layout commands of a split view for command ids: the panel types and view modes
// (7102, 7101, 50308, 50309, 7103, 1703, 1705), the themes (1000 to 1002), the splits (50305 side
// by side, 50304 stacked, 50306 not split) and the swap (50307). An id without a maker gives an
// empty holder. While the commands are locked every layout command validates as disabled; while
// the front document takes part in a collaboration session only the script's page view, the
// Plotwall and the themes stay enabled.
class SVSplitViewCommandFactory {
public:
    // The disabled values a maker picks from: the locked flag alone, or the lock and the session.
    struct Disabled {
        bool locked = false;
        bool lockedOrInSession = false;
    };
    using Maker = std::function<SVCommand(int commandID, SVSplitView& splitView, const Disabled& disabled)>;

    SVSplitViewCommandFactory();
    SVSplitViewCommandFactory(const SVSplitViewCommandFactory&) = delete;
    SVSplitViewCommandFactory& operator=(const SVSplitViewCommandFactory&) = delete;
    virtual ~SVSplitViewCommandFactory();

    virtual SVCommand CreateCommand(int commandID, SVSplitView& splitView);

    void SetCommandsLocked(bool locked) { mCommandsLocked = locked; }
    bool AreCommandsLocked() const { return mCommandsLocked; }

private:
    std::map<int, Maker> mMakers;
    bool mCommandsLocked = false;
};
