/*
 * Builds the text as it would stand after the edit, reads its leading integer and checks that
 * against the range once the entry is confirmed.
 */
#include "core/services/dialogs/NumberRangeFilter.h"

#include "core/services/dialogs/InputDialogResult.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/dialogs/SVDialogTypeImp.h"

#include <algorithm>

namespace {

// The text with the range replaced; a range outside the text is clamped to it.
std::string Candidate(const std::string& current, std::int32_t start, std::int32_t end,
                      const std::string& replacement) {
    const std::size_t size = current.size();
    // Negative positions become 0 before the cast, which would otherwise turn them into huge
    // unsigned values.
    const std::size_t from = std::min<std::size_t>(static_cast<std::size_t>(std::max(start, 0)), size);
    // The end never falls before the start. With "120", 1, 2 and "5" the result is "150".
    const std::size_t to = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(end, 0)), from, size);
    return current.substr(0, from) + replacement + current.substr(to);
}

} // namespace

bool NumberRangeFilter::Validate(const std::string& current, std::int32_t start, std::int32_t end,
                                 const std::string& replacement, bool final) const {
    const std::int32_t value = sv::ReadLeadingInteger(Candidate(current, start, end, replacement));
    // Unconfirmed entries pass because a valid number may begin out of range, as "5" does on the
    // way to "50" when the minimum is 10.
    if (final && (value < mMinimum || value > mMaximum)) {
        ShowAlert("Please enter a value between " + std::to_string(mMinimum) + " and " + std::to_string(mMaximum) +
                      ".",
                  std::string(), kAlertOK, kWarningDialogType);
        return false;
    }
    return true;
}
