/*
 * Loads and stores the Cuewise settings, one key for each, and works out the default window
 * rectangle and match colour. The constructor sets those two defaults; ReadPreferences then fills
 * the members from the preferences and WritePreferences puts the same set back. A new setting
 * therefore needs a line in both.
 */
#include "model/cuewise/base/SVCuewisePreferences.h"

#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVScreenUnits.h"
#include "core/services/prefs/SVPreferences.h"

SVCuewisePreferences::SVCuewisePreferences() : windowRect(DefaultWindowRect()), matchColor(DefaultMatchColor()) {}

SVColor SVCuewisePreferences::DefaultMatchColor() {
    SVColor color(0xC0C0, 0xC0C0, 0xC0C0);
    color.SetAlpha(1.0);
    return color;
}

SVGenericRect<int> SVCuewisePreferences::DefaultWindowRect() {
    const int width = static_cast<int>(sv::PointsToScreen(200));
    const int height = static_cast<int>(sv::PointsToScreen(150));
    const SVGenericRect<int> screen = SVGraphics::GetScreenFrame(0, true);
    // Without a usable screen frame the centring below would give negative positions, so the
    // window goes to the origin.
    if (screen.width <= 0 || screen.height <= 0)
        return SVGenericRect<int>(0, 0, width, height);
    // The window is centred across, with a third of the spare height as its vertical offset. A 200
    // by 150 window in a 1000 by 750 frame at 0, 0 lands at 400, 200.
    return SVGenericRect<int>(screen.x + (screen.width - width) / 2, screen.y + (screen.height - height) / 3, width,
                              height);
}

void SVCuewisePreferences::ReadPreferences() {
    // This member and matchColor are reset before their reads; the others go in with the values
    // they already hold.
    characterOn = true;
    SVPreferences().GetBool(kCharacterKey, characterOn);
    SVPreferences().GetBool(kSceneHeadingKey, sceneHeadingOn);
    SVPreferences().GetBool(kTransitionKey, transitionOn);
    SVPreferences().GetBool(kUseWindowKey, useCuewiseWindow);
    SVPreferences().GetBool(kGuessCharactersKey, guessCharacters);
    matchColor = DefaultMatchColor();
    SVPreferences().GetColor(kColorKey, matchColor);
    SVPreferences().GetRect(kWindowRectKey, windowRect);
    SVPreferences().GetBool(kAutoPositionKey, autoPositionWindow);
    SVPreferences().GetBool(kTabToExtensionKey, tabToCharacterExtension);
    SVPreferences().GetInt(kListSortOrderKey, listSortOrder);
    SVPreferences().GetBool(kSortByDialoguesKey, sortCharactersByDialogues);
}

void SVCuewisePreferences::WritePreferences() const {
    SVPreferences().SetBool(kCharacterKey, characterOn);
    SVPreferences().SetBool(kSceneHeadingKey, sceneHeadingOn);
    SVPreferences().SetBool(kTransitionKey, transitionOn);
    SVPreferences().SetBool(kUseWindowKey, useCuewiseWindow);
    SVPreferences().SetBool(kGuessCharactersKey, guessCharacters);
    SVPreferences().SetColor(kColorKey, matchColor);
    SVPreferences().SetRect(kWindowRectKey, windowRect);
    SVPreferences().SetBool(kAutoPositionKey, autoPositionWindow);
    SVPreferences().SetBool(kTabToExtensionKey, tabToCharacterExtension);
    // ReadPreferences gets this value back with GetInt, so the two calls have to stay compatible.
    SVPreferences().SetIntAsData(kListSortOrderKey, listSortOrder);
    SVPreferences().SetBool(kSortByDialoguesKey, sortCharactersByDialogues);
}
