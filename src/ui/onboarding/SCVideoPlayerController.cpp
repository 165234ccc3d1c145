/*
 * Hands https addresses to the program's video player and works out centred window positions.
 */
#include "ui/onboarding/SCVideoPlayerController.h"

#include "core/services/app/SVVideoPlayer.h"

SCVideoPlayerController SCVideoPlayerController::PlayerWithSize(SVGenericDimension<int> size) {
    return SCVideoPlayerController(size, {});
}

SCVideoPlayerController SCVideoPlayerController::PlayerWithSize(SVGenericDimension<int> size, SVGenericRect<int> rect) {
    return SCVideoPlayerController(size, rect);
}

bool SCVideoPlayerController::LoadWithUrlString(const std::string& address) const {
    if (address.rfind("https://", 0) != 0 || address.size() <= 8 || address.find_first_of(" \t\r\n") != std::string::npos)
        return false;
    SVVideoPlayer* player = SVVideoPlayer::GetInstance().get();
    if (!player)
        return false;
    player->LoadURL(address);
    return true;
}

SVGenericPoint<int> SCVideoPlayerController::CentredOrigin(const SVGenericRect<int>& rect,
                                                           const SVGenericDimension<int>& window) {
    // Over a rectangle at x 0 with width 1000, a window 400 wide gets x 500 - 200 = 300.
    return {rect.x + rect.width / 2 - window.width / 2, rect.y + rect.height / 2 - window.height / 2};
}
