/*
 * Looks up web page settings and opens links through shared services that may be absent: the
 * lookup then gives an empty string and the opening gives false.
 */
#include "ui/onboarding/SCOnboardingLinks.h"

#include "core/services/app/SVApplicationLauncher.h"
#include "model/app/SVWebLinks.h"

std::string sv::onboarding::LinkSetting(const std::string& key) {
    const SVWebLinks::Holder& links = SVWebLinks::GetInstance();
    return links ? links->GetSetting(key) : std::string();
}

bool sv::onboarding::OpenHttpsLink(const std::string& address) {
    if (address.rfind("https://", 0) != 0 || address.size() <= 8)
        return false;
    const SVApplicationLauncher::Holder& launcher = SVApplicationLauncher::GetInstance();
    if (!launcher)
        return false;
    launcher->OpenURL(address);
    return true;
}
