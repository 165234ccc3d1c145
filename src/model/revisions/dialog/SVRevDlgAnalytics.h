#pragma once

#include <cstdint>
#include <set>

// Which controls of the revisions window or of the revision set editor were used while it was
// open: each usage code at most once, reported in ascending order as usage events.
class SVRevDlgAnalytics {
public:
    // The codes of the revisions window (0..14) and of the set editor (15..23).
    enum Code : std::int32_t {
        kModeOnOff = 0,
        kDblClkActivate = 1,
        kEditSet = 2,
        kAddSet = 3,
        kDeleteSet = 4,
        kActivatePrevSet = 5,
        kActivateNextSet = 6,
        kPageColorsOnOff = 7,
        kTMActiveOnly = 8, // display options 0..4 are 8..12
        kChangeMarkLoc = 13,
        kDragReorderSet = 14,
        kEditLabel = 15,
        kChangePageColor = 16,
        kChangeShowOn = 17,
        kBoldOnOff = 18,
        kUnderlineOnOff = 19,
        kStrikethruOnOff = 20,
        kChangeColor = 21,
        kChangeUndStyle = 22,
        kEditMark = 23,
    };

    void Add(std::int32_t code) { mCodes.insert(code); }
    // The code of the display option (0..4); any other value records nothing.
    void AddDisplayOption(int option);
    // One usage event per recorded code of the table (name, category as label, empty value);
    // unknown codes are skipped. Empties the record.
    void Report();

    const std::set<std::int32_t>& GetCodes() const { return mCodes; }

private:
    std::set<std::int32_t> mCodes;
};
