#pragma once

#include "core/geometry/SVGenericRange.h"

#include <cstdint>

class SVCollabCommandArgs;
class SVSPTextCollabCommandDelegate;

// The handlers of the 48 replayed script-text commands ("InsertImage" and "ResizeImage" share
// one): each reads its arguments in the order the sender's token wrote them, maps positions onto
// the local text and checks them against it, and calls the operation the sender called.
class SVCollabReplayHandlers {
public:
    static void Install(SVSPTextCollabCommandDelegate& delegate);

    // The largest image a command may carry, and its largest side in pixels.
    static constexpr std::int64_t kMaxImageBytes = 32LL * 1024 * 1024;
    static constexpr int kMaxImageSide = 16384;

private:
    static void InstallText(SVSPTextCollabCommandDelegate& d);
    static void InstallFormats(SVSPTextCollabCommandDelegate& d);
    static void InstallDualDialogues(SVSPTextCollabCommandDelegate& d);
    static void InstallUndoAndTracking(SVSPTextCollabCommandDelegate& d);
    static void InstallNotesAndImages(SVSPTextCollabCommandDelegate& d);

    // The range mapped onto the local text and checked against it.
    static SVGenericRange<int> Mapped(SVSPTextCollabCommandDelegate& d, const SVGenericRange<int>& range);
    static SVCollabCommandArgs Args(SVSPTextCollabCommandDelegate& d);
};
