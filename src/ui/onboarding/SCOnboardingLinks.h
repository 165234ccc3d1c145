#pragma once

#include <string>

namespace sv::onboarding {

// The setting of a web page's key (SVWebLinks::GetSetting): empty when the writer's settings and
// the program's resources name none.
std::string LinkSetting(const std::string& key);
// Opens the address in the system browser when it is an https address; answers whether it went.
// Nothing of the writer's text is ever added to an address.
bool OpenHttpsLink(const std::string& address);

} // namespace sv::onboarding
