/*
 * Passes each address to the application launcher, doing nothing without one, and registers the
 * creator that makes such players.
 */
#include "platform/windows/SCVideoPlayer.h"

#include "core/services/app/SVApplicationLauncher.h"

#include <memory>

void SCVideoPlayer::LoadURL(const std::string& address) {
    if (const SVApplicationLauncher::Holder& launcher = SVApplicationLauncher::GetInstance())
        launcher->OpenURL(address);
}

void sv::platform::InstallVideoPlayer() {
    SVVideoPlayer::SetCreator([] { return std::make_unique<SCVideoPlayer>(); });
}
