#pragma once

#include "core/services/app/SVVideoPlayer.h"

// The video player without a web view of its own: it opens the page's address in the desktop's
// browser through the application launcher, so only the addresses the launcher allows are
// opened. The player's size and rectangle are kept for callers; the browser chooses its own.
class SCVideoPlayer : public SVVideoPlayer {
public:
    using SVVideoPlayer::SVVideoPlayer;

    void LoadURL(const std::string& address) override;
};

namespace sv::platform {
// Makes SCVideoPlayer (default size and rectangle) the player the singleton creates on first use.
void InstallVideoPlayer();
} // namespace sv::platform
