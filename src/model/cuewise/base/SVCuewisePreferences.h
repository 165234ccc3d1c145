#pragma once

#include "core/geometry/SVGenericRect.h"
#include "core/text/colors/SVColor.h"

#include <cstdint>

// The Cuewise preferences as the Cuewise manager holds them: public fields that the script text,
// the settings dialogs, the list window and the element rules read and write directly, read from
// the preference store once at launch and written back when a settings dialog confirms a change.
// Construction sets the defaults, so a key absent from the store leaves its default.
class SVCuewisePreferences {
public:
    // The keys, in the order they are read and written.
    static constexpr const char* kCharacterKey = "Cuewise Character";
    static constexpr const char* kSceneHeadingKey = "Cuewise Scene Heading";
    static constexpr const char* kTransitionKey = "Cuewise Transition";
    static constexpr const char* kUseWindowKey = "Cuewise Use Cuewise Window";
    static constexpr const char* kGuessCharactersKey = "Cuewise Guess Characters";
    static constexpr const char* kColorKey = "Cuewise Color";
    static constexpr const char* kWindowRectKey = "Cuewise Window Rect";
    static constexpr const char* kAutoPositionKey = "Cuewise Auto Position Window";
    static constexpr const char* kTabToExtensionKey = "Cuewise Tab To Character Extension";
    static constexpr const char* kListSortOrderKey = "Cuewise List Sort Order";
    static constexpr const char* kSortByDialoguesKey = "Cuewise Sort Characters By Number of Dialogues";

    // "Cuewise List Sort Order" 0: the list window sorts its entries by name; any other value
    // keeps the stored list order.
    static constexpr std::int32_t kSortByName = 0;

    SVCuewisePreferences();
    SVCuewisePreferences(const SVCuewisePreferences&) = default;
    SVCuewisePreferences& operator=(const SVCuewisePreferences&) = default;
    virtual ~SVCuewisePreferences() = default;

    // Reads every key into its field through a fresh preference accessor per key. The Character
    // flag is set on first and the colour set back to its default before it is read, so a missing
    // key means the default.
    void ReadPreferences();
    // Writes every field; the sort order as four bytes of data.
    void WritePreferences() const;
    bool IsListWindowEnabled() const { return useCuewiseWindow; }

    // Grey 0xC0C0 at full opacity.
    static SVColor DefaultMatchColor();
    // 200 by 150 points in screen units, centred across the usable frame of the primary screen
    // (screen 0) and a third of the free height down; {0, 0, width, height} without a screen.
    static SVGenericRect<int> DefaultWindowRect();

    bool characterOn = true;
    bool transitionOn = true;
    bool sceneHeadingOn = true;
    SVGenericRect<int> windowRect;
    SVColor matchColor;
    bool guessCharacters = true;
    bool tabToCharacterExtension = false;
    bool autoPositionWindow = true;
    bool useCuewiseWindow = true;
    // Set once the manager has been initialised; never stored.
    bool initialised = false;
    std::int32_t listSortOrder = 1;
    bool sortCharactersByDialogues = true;
};
