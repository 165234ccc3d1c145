#pragma once

#include "model/tags/display/SVTagsPickerDlgFactory.h"

// The tags pickers as modal Qt dialogs (SCTagsPicker).
class SCTagsPickerDlgFactory : public SVTagsPickerDlgFactory {
protected:
    std::string RunTagsPicker(const std::string& title, const std::string& prompt,
                              const std::vector<SVTagsPickerEntry>& entries) override;
};
