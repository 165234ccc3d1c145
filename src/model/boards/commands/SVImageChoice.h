#pragma once

#include "core/files/SVFileSpec.h"

#include <optional>

namespace sv::boards {

// The image file the writer chooses in the "Insert Image" dialog; none when cancelled or without
// a dialog factory.
std::optional<SVFileSpec> ChooseImageFile();

} // namespace sv::boards
