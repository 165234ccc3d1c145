/*
 * Reads the number a dialog's text starts with by scanning it character by character, so text
 * without digits gives 0 and no input throws.
 */
#include "core/services/dialogs/InputDialogResult.h"

#include <cstdint>
#include <limits>

std::int32_t InputDialogResult::GetInt() const { return sv::ReadLeadingInteger(mText); }

std::int32_t sv::ReadLeadingInteger(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r' ||
                                text[at] == '\f' || text[at] == '\v'))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    // The magnitude, held one past the 32-bit limit at most.
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        magnitude = magnitude * 10 + (text[at] - '0');
        // Capping after each digit keeps the next multiplication within 64 bits however long the
        // entry is: "99999999999" stays at 2147483648.
        if (magnitude > limit)
            magnitude = limit;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    // Only the positive side needs this: 2147483648 becomes 2147483647, while -2147483648 already
    // fits.
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}
