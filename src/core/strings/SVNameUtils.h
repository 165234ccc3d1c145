#pragma once

#include <string>
#include <vector>

// Helpers on character names and version strings. They look only at ASCII bytes, so text in any
// script passes through unchanged. Blanks are the bytes of sv::kTrimSet (TAB, CARRIAGE RETURN,
// SPACE).
namespace sv {

// The name without leading blanks, cut before its first "(", without trailing blanks:
// "  BOB (V.O.)  " gives "BOB".
std::string CleanName(const std::string& name);

// The part from the last "(" to the end with blanks trimmed from both ends: "BOB (O.S.) (V.O.) "
// gives "(V.O.)"; empty when there is no "(".
std::string NameExtension(const std::string& name);


// Orders dotted version strings component by component as numbers ("1.9" < "1.10"); a missing
// component counts as 0, so "1.2" and "1.2.0" are equivalent and both are less than "1.2.7".
bool VersionLess(const std::string& a, const std::string& b);

// Sorts the versions in place into ascending order and answers the last one that is less than
// the given version, or the empty string when none is.
std::string LatestVersionBefore(std::vector<std::string>& versions, const std::string& version);

} // namespace sv
