#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRect.h"
#include "core/kernel/SVUUID.h"
#include "core/services/tokens/SVSubscriberDelegateToken.h"

class SVDisplayBoard;

// The tokens of a board's edits, by the parameters of their remote commands. Every board token
// is published (its edit travels to the other writers of a session).
namespace sv::boards {

inline constexpr bool kPublished = true;

// "SelectItem", "UnSelectItem": the item's id.
using ItemToken = SVSubscriberDelegateToken<SVDisplayBoard, const SVUUID&>;
// "SetItemRect": the item's id and its new rectangle (a pending drag token carries the last one).
using SetItemRectToken = SVSubscriberDelegateToken<SVDisplayBoard, SVUUID, SVGenericRect<int>>;
// "MoveItemRect": the item's id, the offset and the extra offset.
using MoveItemRectToken = SVSubscriberDelegateToken<SVDisplayBoard, SVUUID, int, int, SVGenericPoint<int>>;
// "ToggleSnapToGrid": the new flag.
using SnapToGridToken = SVSubscriberDelegateToken<SVDisplayBoard, bool>;
// "SetTargetScriptLength" (on the Arcway): the length in pages.
using TargetLengthToken = SVSubscriberDelegateToken<SVDisplayBoard, int>;

} // namespace sv::boards
