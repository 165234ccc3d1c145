#pragma once

#include <QString>

#include <array>
#include <cstdint>

class QAction;
class QMenu;
class SCCellTextEditor;

// The cell editor's short edit and style menu, and the tables it is made from (built once,
// never changed): the standard text-edit menu cut down to Cut, Copy and Paste, then a "Style"
// sub-menu (tag 5002) with the six style commands under the program's command numbers, which the
// main menu's Format items carry too. While a cell edits, those main-menu items run on the
// editor (it is the first responder of the command road) and show its states.
class SCTextCellMenuDelegate {
public:
    struct StyleCommand {
        int tag;
        const char* title;
        const char* keys;
        std::uint64_t bit; // the model's style bit; 0 for Clear Styles
    };
    static constexpr int kBold = 402;
    static constexpr int kItalic = 403;
    static constexpr int kUnderline = 404;
    static constexpr int kStrikeOut = 1903;
    static constexpr int kAllCaps = 1906;
    static constexpr int kClearStyles = 401;
    static constexpr int kStyleMenuTag = 5002;
    static constexpr std::array<StyleCommand, 6> kStyleCommands{{
        {kBold, "Bold", "Ctrl+B", 1},
        {kItalic, "Italic", "Ctrl+I", 2},
        {kUnderline, "Underline", "Ctrl+U", 4},
        {kStrikeOut, "Strike Out", "Ctrl+Shift+X", 0x800},
        {kAllCaps, "ALL CAPS", "Ctrl+K", 0x8000},
        {kClearStyles, "Clear Styles", "Ctrl+T", 0},
    }};
    // The standard menu's items that stay, by the names Qt gives them.
    static constexpr std::array<const char*, 3> kKeptItems{"edit-cut", "edit-copy", "edit-paste"};

    static bool IsStyleTag(int tag);
    // The command of the tag; null for any other tag.
    static const StyleCommand* FindStyleCommand(int tag);

    // Cuts the editor's standard context menu down to the kept items and appends a disabled
    // separator and the "Style" sub-menu; a menu that already has its "Style" item is left as it
    // is. The style items carry their tag as data, are checkable and show the editor's states.
    static void BuildCellStyleMenu(QMenu* menu, const SCCellTextEditor& editor);
    // The "Style" sub-menu of a menu built above; null when it has none.
    static QMenu* FindStyleMenu(const QMenu* menu);
    // The item of the tag in a menu; null when none.
    static QAction* FindItem(const QMenu* menu, int tag);
};
