#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The writer's answer to the adjust-page question: response 0 confirmed, 1 cancelled; the row
// chosen, -1 for none.
struct SVAdjustPageChoice {
    std::int32_t mDialogResponse = 1;
    std::int32_t mIndex = -1;
};

// Asks the writer which page label should begin at the caret: one row per label, in order. The
// adjust dialog answers it; tests answer it directly.
class SVAdjustPageChooser {
public:
    virtual ~SVAdjustPageChooser() = default;
    virtual SVAdjustPageChoice ChoosePage(const std::vector<std::string>& labels) = 0;
};
