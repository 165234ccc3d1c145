#pragma once

#include <string>

namespace sv::platform {

// Moves the file (a link as the link) to the desktop's trash; false with the reason when it could
// not. The trash folder of the writer's data folder must be a folder or be made first: without
// one, Qt's own move would put the file in a "files" folder of the working folder instead.
bool MoveToTrash(const std::string& path, std::string& error);

} // namespace sv::platform
