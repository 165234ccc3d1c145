#pragma once

// The notification names the tag model posts.
namespace sv::tags {

inline constexpr char kTagModeChanged[] = "Tag Mode Changed";
inline constexpr char kDocModified[] = "Doc Modified";
// Posted by the undo of a tags step (sender: the script text) after it took an item out or
// changed one back.
inline constexpr char kTagItemWasDeleted[] = "Tag Item Was Deleted";
inline constexpr char kTagItemWasEdited[] = "Tag Item Was Edited";

} // namespace sv::tags
