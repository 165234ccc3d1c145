#pragma once

// The notification names the tag model posts.
namespace sv::tags {

inline constexpr char kTagModeChanged[] = "Tag Mode Changed";
inline constexpr char kDocModified[] = "Doc Modified";

} // namespace sv::tags
