#pragma once

#include "model/navigator/commands/SVCommonPaletteCommand.h"

#include <string>

class SVFloatingPalette;

// Shows the command's palette when it is hidden, hides it when it is shown; the item's title
// says which it does.
class SVHideShowPaletteCommand : public SVCommonPaletteCommand {
public:
    bool Execute() override;
    // Enabled; the hide title while the palette is visible, else the show title.
    bool Update(SVCommandUIObject& uiObject) override;
    virtual SVFloatingPalette* GetPalette() const = 0;
    virtual std::string GetHideTitle() const = 0;
    virtual std::string GetShowTitle() const = 0;
};

// The navigator palette's show and hide ("Show Navigator", id 1439).
class SVShowHideNavigatorCommand : public SVHideShowPaletteCommand {
public:
    static constexpr int kCommandID = 1439;
    static constexpr int kHideTitleString = 41006;
    static constexpr int kShowTitleString = 143;

    SVFloatingPalette* GetPalette() const override;
    std::string GetHideTitle() const override;
    std::string GetShowTitle() const override;
};
