/*
 * Turns a menu command id into a theme name, makes that theme current and tells observers, and
 * marks the item whose theme is current.
 */
#include "model/commands/SVThemeCommand.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/colors/SVThemes.h"

std::string SVThemeCommand::ThemeNameForCommand(int commandID) {
    switch (commandID) {
    case 1000:
        return "Day Mode";
    case 1001:
        return "Night Mode";
    case 1002:
        return "Midnight Mode";
    default:
        return std::string();
    }
}

bool SVThemeCommand::Execute() {
    const std::string name = ThemeNameForCommand(mCommandID);
    // An id without a theme leaves here, before the notification is posted.
    if (name.empty())
        return true;
    if (const auto& themes = SVThemes::GetInstance())
        themes->SetCurrentTheme(name);
    // Posted after the switch, so observers that ask for the current theme get the new one.
    SVNotificationCenter::GetInstance().PostNotification(kThemeChanged);
    return true;
}

bool SVThemeCommand::Update(SVCommandUIObject& uiObject) {
    const auto& themes = SVThemes::GetInstance();
    const std::string current = themes ? themes->GetCurrentThemeName() : std::string();
    uiObject.SetState(current == ThemeNameForCommand(uiObject.GetCommandID()) ? 1 : 0);
    return true;
}
