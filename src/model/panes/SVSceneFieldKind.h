#pragma once

// The field of a scene that an in-place edit works on; kNone while nothing is edited.
namespace sv::scenefield {
inline constexpr int kHeading = 0;
inline constexpr int kSummary = 1;
inline constexpr int kNone = 2;
inline constexpr int kTitle = 3;
} // namespace sv::scenefield
