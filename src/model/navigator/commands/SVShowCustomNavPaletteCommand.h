#pragma once

#include "model/navigator/commands/SVCommonPaletteCommand.h"

#include <string>

// Toggles the tabbed navigator ("Custom Navigator", id 1443): enabled while a script is in
// front; runs only while the feature flag selects the tabbed navigator (it always does).
class SVShowCustomNavPaletteCommand : public SVCommonPaletteCommand {
public:
    bool Execute() override;
    bool Update(SVCommandUIObject& uiObject) override;
    virtual SVNavigatorPalette* GetPalette() const;
    virtual std::string GetHideTitle() const = 0;
    virtual std::string GetShowTitle() const = 0;
};

class SVShowCustomNavigatorCommand : public SVShowCustomNavPaletteCommand {
public:
    static constexpr int kCommandID = 1443;

    std::string GetHideTitle() const override;
    std::string GetShowTitle() const override;
};
