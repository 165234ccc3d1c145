#pragma once

#include "core/services/dialogs/Filter.h"

#include <cstdint>
#include <string>

// Accepts an integer from the minimum to the maximum, both included. While the writer types any
// entry passes; a confirmed entry out of range is refused with the alert "Please enter a value
// between <minimum> and <maximum>.". An entry without digits counts as 0.
class NumberRangeFilter : public Filter {
public:
    NumberRangeFilter(std::int32_t minimum, std::int32_t maximum)
        : Filter(kNumber), mMinimum(minimum), mMaximum(maximum) {}

    bool Validate(const std::string& current, std::int32_t start, std::int32_t end, const std::string& replacement,
                  bool final) const override;

    std::int32_t GetMinimum() const { return mMinimum; }
    std::int32_t GetMaximum() const { return mMaximum; }

private:
    std::int32_t mMinimum;
    std::int32_t mMaximum;
};
