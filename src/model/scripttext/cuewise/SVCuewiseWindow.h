#pragma once

#include "model/cuewise/base/SVCuewiseListItem.h"

#include <cstdint>
#include <string>
#include <vector>

class SVKeyEvent;
class SVSPText;

// The Cuewise list window: the one floating panel of the process that shows the matching entries,
// the elements of the element chooser with their shortcut letters, or the alternates of a line.
// It never takes the keyboard focus; the Cuewise manager and the script pane's key handlers hand
// it the keys it must see. This base holds what every face of the window shares: the fit flag,
// the icon kind, showing and hiding with the background text processors switched off while it
// shows, selecting by name and the shortcut letters. The Qt panel implements the virtual
// operations and reports every hide (also a close by the window manager) through DidHide.
class SVCuewiseWindow {
public:
    // The icon kind that shows no icon column.
    static constexpr std::int32_t kNoIcon = 10;
    // The icon kind of the alternates list.
    static constexpr std::int32_t kAlternatesIcon = 4;

    SVCuewiseWindow() = default;
    SVCuewiseWindow(const SVCuewiseWindow&) = delete;
    SVCuewiseWindow& operator=(const SVCuewiseWindow&) = delete;
    // Switches the background text processors back on when this window had them off.
    virtual ~SVCuewiseWindow();

    // A navigation key: Down selects the next row (the first after the last), Up the previous
    // (the last before the first), Return accepts; every key offered is consumed.
    virtual bool HandleKey(const SVKeyEvent& event) = 0;
    virtual const std::vector<SVCuewiseListItem>& GetItems() const = 0;
    // Nothing when the entries equal the shown ones (names ignoring case, equal letters);
    // otherwise they replace them and the window is laid out again.
    virtual void SetItems(const std::vector<SVCuewiseListItem>& items) = 0;
    virtual bool IsVisible() const = 0;
    virtual void SelectRow(int index) = 0;
    // A copy of the selected entry; an empty entry when no row is selected.
    virtual SVCuewiseListItem GetSelectedItem() const = 0;
    // The script text of the front document; null when the front document is no script.
    virtual SVSPText* GetFrontText() const;
    // Stores the frame as the manager's list window rectangle and closes the panel.
    virtual void Hide() = 0;
    // Brings the panel up (never taking the focus), laid out, with the title.
    virtual void Show(const std::string& title) = 0;

    // Shows the window with the title and the fit flag, the background text processors switched
    // off, and posts "Cuewise Window Shown" with the front script text as sender.
    void ShowMode(const std::string& title, bool fitToEntries);
    // When visible: Hide, then as DidHide.
    void HideIfVisible();
    // Every hide ends here: icon kind back to kNoIcon and the background text processors back on
    // when this window switched them off.
    void DidHide();

    bool IsFitToEntries() const { return mFitToEntries; }
    std::int32_t GetIconKind() const { return mIconKind; }
    // Values above kNoIcon are stored as kNoIcon.
    void SetIconKind(std::int32_t kind);
    // Selects the first entry whose name equals the name exactly, else row 0.
    void SelectByName(const std::string& name);
    // While the window shows and the key is a typed character: the first entry whose shortcut
    // letter equals the character (code points, ignoring case) is selected and accepted through
    // the Cuewise manager; true. Otherwise false.
    bool HandleShortcutKey(const SVKeyEvent& event);

    // The text of a row: "[" letter "] " before the name when the entry has a letter.
    static std::string RowText(const SVCuewiseListItem& item);
    // Whether two entry lists count as the same for SetItems.
    static bool SameItems(const std::vector<SVCuewiseListItem>& a, const std::vector<SVCuewiseListItem>& b);
    // The row Up or Down leads to from the row (-1: none selected), wrapping at both ends; -1 for
    // an empty list.
    static int StepRow(int row, int count, bool down);

private:
    bool mFitToEntries = true;
    std::int32_t mIconKind = kNoIcon;
    // Whether ShowMode switched the processors off and no hide has switched them on since.
    bool mProcessorsOff = false;
};
