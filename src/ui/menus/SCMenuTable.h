#pragma once

#include "model/app/SVSessionCommandVeto.h"

#include <span>
#include <string_view>

// The program's one table of menu and toolbar commands: every menu, sub-menu, item and toolbar
// item, with the command id it carries, the handler its action names and its shortcut. Windows
// build their menu bars and toolbars from it (SCMenuBarBuilder); nothing else names a title, a
// key or an id of a menu.
//
// Shortcuts are written in Qt's portable form ("Ctrl+Shift+S"): the Mac's Command is Ctrl, Option
// is Alt, Control is Meta. Kept free for the text view: Ctrl with a digit (the elements), Ctrl
// with Home or End, Ctrl with "+", "-" or "=" (zoom), Ctrl+Shift+Alt+H, and the navigation keys
// (arrows, Home, End, Page Up and Page Down) with any modifier.
namespace sv::ui::menus {

// The top-level menus, by their ids (menu look-ups find them by these).
inline constexpr int kFileMenu = -3;
inline constexpr int kEditMenu = -4;
inline constexpr int kViewMenu = -5;
inline constexpr int kFormatMenu = -6;
inline constexpr int kScriptMenu = -7;
inline constexpr int kWindowMenu = -8;
inline constexpr int kToolsMenu = -9;
inline constexpr int kHelpMenu = -10;

// The sub-menus, by the ids of the items that open them. Their ids may equal a command's (1001
// is also Night Mode): an item that opens a sub-menu is never validated.
inline constexpr int kOpenRecentMenu = 1001;
inline constexpr int kAppearanceMenu = 50509;
inline constexpr int kFontMenu = 5000;
inline constexpr int kChangeElementMenu = 52000;
inline constexpr int kBackgroundColorMenu = 5010;
inline constexpr int kTextColorMenu = 5006;
inline constexpr int kHighlightMenu = 5015;
inline constexpr int kHighlightColorMenu = 5014;
// The Format menu's font sizes and space before and the View menu's cards across: each
// sub-menu's items carry its id and are told apart by their titles (a number).
inline constexpr int kFontSizeMenu = 50012;
inline constexpr int kCardsAcrossMenu = 17041;
inline constexpr int kSpaceBeforeMenu = 50051;
// The sub-menus that group the View and Script menus' sections (no command carries these ids).
inline constexpr int kIndexCardsMenu = 90201;
inline constexpr int kSplitMenu = 90202;
inline constexpr int kZoomMenu = 90203;
inline constexpr int kOutlineEditorZoomMenu = 90204;
inline constexpr int kTypewriterMenu = 90205;
inline constexpr int kAlternatesMenu = 90206;
inline constexpr int kRevisionsMenu = 90207;
inline constexpr int kTrackedChangesMenu = 90208;
inline constexpr int kLockedPagesMenu = 90209;
inline constexpr int kOutlineEditorMenu = 90210;
inline constexpr int kExtensionsMenu = 90211;

// The highlight colour sub-menu's two commands, four-character codes: a palette colour by its name
// (the title of the item) and a colour of the writer's own.
inline constexpr int kHighlightByName = sv::session_veto::kCommandHtNo;
inline constexpr int kHighlightCustom = sv::session_veto::kCommandHtBy;

// The handler that runs the commands a command factory makes for their id.
inline constexpr char kPerformCommand[] = "performCommand";

// A menu or a sub-menu; top-level menus have parent 0.
struct MenuDef {
    int id;
    int parent;
    const char* title;  // "&" before the access letter
};

// The action of a row that places the sub-menu of its id (title null).
inline constexpr char kOpensSubMenu[] = "";

// One item: a separator when the title is null and the id 0; the place of a sub-menu when the
// action is kOpensSubMenu. Items of one id in several rows (the space-before values,
// the colours of one sub-menu) are one command shown with several titles: they share the action.
struct MenuRow {
    int menu;
    const char* title;
    int id;
    const char* action;
    const char* shortcut;
    bool checkable;
};

enum class ToolbarKind { kButton, kSegmentsByIndex, kSegmentsByTag, kPopUp };

// One toolbar item: its kind, its object name (image names and look-ups use it) and its ids, in
// segment order for segmented controls.
struct ToolbarRow {
    ToolbarKind kind;
    const char* name;
    std::span<const int> ids;
};

// The action of the items whose command this version does not have yet: no responder runs it,
// so the item is always disabled; its tooltip says why (PendingReason).
inline constexpr char kPendingCommand[] = "commandNotInThisVersion";

std::span<const MenuDef> Menus();
std::span<const MenuRow> MenuRows();
// Why the item of the id does nothing yet, for its tooltip; null for the commands the program has.
const char* PendingReason(int id);
std::span<const ToolbarRow> ToolbarRows();
// The ids of the toolbar item of the name, in segment order; empty when there is none.
std::span<const int> ToolbarIDs(std::string_view name);

} // namespace sv::ui::menus
