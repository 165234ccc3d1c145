#pragma once

#include <string>

namespace sv {

// The text with its first "%s" (or, without one, its first "%d") replaced by the value. The texts
// are translations and fixed messages, never formats: nothing else in them is interpreted.
std::string FillPlaceholder(const std::string& text, const std::string& value);

} // namespace sv
