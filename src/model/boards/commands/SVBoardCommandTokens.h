#pragma once

#include "core/kernel/SVUUID.h"
#include "core/services/tokens/SVSubscriberDelegateToken.h"
#include "model/boards/SVDisplayBoardCmdDelegate.h"
#include "model/boards/base/SVBoardTokens.h"

#include <string>
#include <vector>

class SVSPScrapText;

// The tokens of the board commands' edits of list items, by the parameters of their remote
// commands. All are published.
namespace sv::boards {

// "SetListItemString": item id, attribute name, the new text.
using ListItemStringToken = SVSubscriberDelegateToken<SVDisplayBoard, SVUUID, std::string, std::string>;
// "SetListItemScrap": item id, attribute name, the new content.
using ListItemContentToken = SVSubscriberDelegateToken<SVDisplayBoard, SVUUID, std::string, const SVSPScrapText&>;
// "SetListItemDisplay": item id, the names of the attributes its board item shows.
using ListItemDisplayToken = SVSubscriberDelegateToken<SVDisplayBoard, SVUUID, std::vector<std::string>>;

} // namespace sv::boards
