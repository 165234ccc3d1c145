#pragma once

#include "core/kernel/SVAbstractSingleton.h"
#include "core/text/colors/SVColor.h"

#include <memory>
#include <string>
#include <vector>

class SVContextMenuItem;

// The colours the program's colour menus offer, in menu order, with their command ids and names:
//
//   None 1424, Pink 1425, Red 1426, Orange 1427, Yellow 1428, Olive 1429, Green 1430, Mint 1431,
//   Blue 1433, Violet 1434, Purple 1435, Brown 1432, Gray 1436
//
// (the ids are not in menu order: Brown is 1432 but follows Purple), then "Custom..." 1442.
// Scene, paragraph, note and highlight colours are matched against them, and older streams store
// a position in this list. Unknown ids, names and positions give fallbacks (the invalid colour, an
// empty name, the default palette colour Yellow, -1); nothing throws.
//
// The static look-ups are the palette's; the manager itself (made by SVColorMenuMgrFactory) is
// the platform's: the custom-colour dialog and the items of colour menus. A colour list argument
// may be null, meaning the palette.
class SVColorMenuMgr {
public:
    static constexpr int kNoneID = 1424;
    static constexpr int kDefaultID = 1428;  // Yellow
    static constexpr int kLastPaletteID = 1436;
    static constexpr int kCustomID = 1442;
    static constexpr char kCustomTitle[] = "Custom...";

    SVColorMenuMgr() = default;
    SVColorMenuMgr(const SVColorMenuMgr&) = delete;
    SVColorMenuMgr& operator=(const SVColorMenuMgr&) = delete;
    virtual ~SVColorMenuMgr() = default;

    // Asks the writer for any colour, starting from the initial one; true with the result set
    // when the writer confirmed one, false (the result untouched) when cancelled.
    virtual bool GetCustomColorFromDialog(const SVColor& initial, SVColor& result) = 0;
    // A menu item of the title and command id, enabled, checked as given, whose data is the
    // palette name of the id (empty for other ids).
    virtual std::shared_ptr<SVContextMenuItem> CreateColorMenuItem(const std::string& title, int colorID,
                                                                   bool checked) = 0;

    // Built once.
    static const std::vector<SVColor>& GetPaletteColors();
    // The colour at a menu position; the invalid colour outside the list.
    static SVColor GetPaletteColor(int position, const std::vector<SVColor>* list = nullptr);
    // The position of the first equal colour in the list; -1 when absent (also for an empty list).
    static int FindPaletteIndex(const SVColor& color, const std::vector<SVColor>* list = nullptr);
    static int GetPaletteCount(const std::vector<SVColor>* list = nullptr) {
        return static_cast<int>((list ? *list : GetPaletteColors()).size());
    }

    // The colour of a palette id; the invalid colour for any other id.
    static SVColor GetColorForID(int colorID);
    // The palette name of an id; empty for any other id.
    static std::string GetColorNameForID(int colorID);
    // The palette colour of a name; Yellow for any other name.
    static SVColor GetColorForName(const std::string& name);
    // The palette id of an equal colour; -1 when none.
    static int GetPaletteColorID(const SVColor& color);
    // The palette id at a menu position; -1 outside the palette.
    static int GetPaletteIDAt(int position);

    // The highlighter's colour, one for the process: Yellow until a highlight colour is applied,
    // then the colour the last highlight action applied.
    static SVColor GetDefaultColor();
    static void SetDefaultColor(const SVColor& color);
};

// Makes the platform's colour manager; the platform layer installs the creator.
class SVColorMenuMgrFactory : public SVAbstractSingleton<SVColorMenuMgrFactory> {
public:
    // A new manager that the caller owns.
    virtual std::unique_ptr<SVColorMenuMgr> CreateColorMenuMgr() = 0;
};
