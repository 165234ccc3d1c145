#pragma once

#include "core/services/display/SVColorPickerFactory.h"
#include "platform/display/SCColorMenuMgr.h"

#include <memory>

// The colour picker over the colour manager's custom-colour dialog (a modal QColorDialog behind
// the manager's replaceable runner).
class SCColorPicker : public SVColorPicker {
public:
    SCColorPicker() = default;
    explicit SCColorPicker(SCColorMenuMgr::DialogRunner runner) : mManager(std::move(runner)) {}

    SVColor PickColor(const SVColor* start) override;

private:
    SCColorMenuMgr mManager;
};

class SCColorPickerFactory : public SVColorPickerFactory {
public:
    std::unique_ptr<SVColorPicker> NewColorPicker() override { return std::make_unique<SCColorPicker>(); }
};

namespace sv::platform {
// Installs SCColorPickerFactory as the maker of the colour-picker factory singleton.
void InstallColorPickerFactory();
} // namespace sv::platform
