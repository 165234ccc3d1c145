#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sv::text {

// The address a link of the assistant's text may open: "http://" or "https://" (any case; the
// answer's scheme is lower case) followed by at least one character, every character printable
// ASCII that an address may hold and every "%" followed by two hexadecimal digits. An address
// that begins "www." (any case) and has no scheme opens over https. Anything else (another
// scheme, a space, a quote, a character outside ASCII) is no address.
std::optional<std::string> ParseWebAddress(std::u16string_view text);

} // namespace sv::text
