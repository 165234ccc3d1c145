#pragma once

// The mode of the navigator's script tags list, process-wide in the preference
// "NavTags.DefListType" (4 bytes of raw data). Modes: bit 0 restricts to the selected category,
// bit 1 to the current scene.
namespace sv::tags {

inline constexpr char kTagListModeKey[] = "NavTags.DefListType";
inline constexpr int kTagListModeCount = 4;

inline bool IsValidTagListMode(int mode) { return mode >= 0 && mode < kTagListModeCount; }

// The stored mode; the default when none is stored or the stored one is not 0 to 3.
int GetTagListMode(int defaultMode);
// False for a mode other than 0 to 3 (the preference stays); else stores it.
bool StoreTagListMode(int mode);
void ClearTagListMode();

} // namespace sv::tags
