#pragma once

#include <QIcon>

#include <string>

namespace sv::navigator {

// The tab icon of a panel type, drawn once per type: a film strip for the scenes tab, a pencil
// on a sheet for script notes, a head for characters and a tag for tags; a plain dot for a type
// outside the four.
QIcon TabIcon(const std::string& panelType);

} // namespace sv::navigator
