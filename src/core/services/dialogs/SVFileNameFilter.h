#pragma once

#include "core/services/dialogs/Filter.h"

#include <string>

// Accepts a usable file name when the writer confirms the entry: not empty, not "." or "..", and
// free of the characters ! ? > < : \ / | * and the double quote. A refusal is told in an alert.
class SVFileNameFilter : public Filter {
public:
    SVFileNameFilter() : Filter(kFileName) {}

    bool Validate(const std::string& current, std::int32_t start, std::int32_t end, const std::string& replacement,
                  bool final) const override;
};
