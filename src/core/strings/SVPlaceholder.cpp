/*
 * Fills one placeholder per call by plain search; "%s" wins wherever it stands: "%d of %s" with
 * "3" gives "%d of 3".
 */
#include "core/strings/SVPlaceholder.h"

namespace sv {

std::string FillPlaceholder(const std::string& text, const std::string& value) {
    std::size_t at = text.find("%s");
    if (at == std::string::npos)
        at = text.find("%d");
    if (at == std::string::npos)
        return text;
    std::string result = text;
    result.replace(at, 2, value);
    return result;
}

} // namespace sv
