#pragma once

#include <string>
#include <vector>

// The base name when no existing name equals it; else the first of "base 2", "base 3", ...
// that none equals.
std::string MakeUniqueName(const std::vector<std::string>& existingNames, const std::string& baseName);
