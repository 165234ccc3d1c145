#pragma once

#include <string>
#include <string_view>

namespace sv::sptext {

// The list prefix at the start of a line, which Enter carries on to the next paragraph: blanks,
// then a run of hyphens and asterisks, a bullet or three or more dots, then blanks. Empty when
// the line starts with none. One pass over the line, however long.
std::u16string MatchListPrefix(std::u16string_view line);

} // namespace sv::sptext
