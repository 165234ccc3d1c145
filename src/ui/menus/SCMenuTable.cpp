#include "ui/menus/SCMenuTable.h"

#include <array>

namespace sv::ui::menus {
namespace {

constexpr std::array kMenus{
    MenuDef{kFileMenu, 0, "&File"},
    MenuDef{kEditMenu, 0, "&Edit"},
    MenuDef{kViewMenu, 0, "&View"},
    MenuDef{kFormatMenu, 0, "F&ormat"},
    MenuDef{kScriptMenu, 0, "&Script"},
    MenuDef{kToolsMenu, 0, "&Tools"},
    MenuDef{kWindowMenu, 0, "&Window"},
    MenuDef{kHelpMenu, 0, "&Help"},
    MenuDef{kOpenRecentMenu, kFileMenu, "Open &Recent"},
    MenuDef{kAppearanceMenu, kViewMenu, "&Appearance"},
    MenuDef{kIndexCardsMenu, kViewMenu, "Car&ds"},
    MenuDef{kCardsAcrossMenu, kIndexCardsMenu, "Cards &Across"},
    MenuDef{kSplitMenu, kViewMenu, "Spl&it"},
    MenuDef{kZoomMenu, kViewMenu, "&Zoom"},
    MenuDef{kOutlineEditorZoomMenu, kViewMenu, "O&utline Editor Zoom"},
    MenuDef{kTypewriterMenu, kViewMenu, "T&ypewriter"},
    MenuDef{kFontMenu, kFormatMenu, "&Font"},
    MenuDef{kFontSizeMenu, kFormatMenu, "Si&ze"},
    MenuDef{kChangeElementMenu, kFormatMenu, "Change &Element"},
    MenuDef{kTextColorMenu, kFormatMenu, "Text &Colour"},
    MenuDef{kBackgroundColorMenu, kFormatMenu, "&Background Colour"},
    MenuDef{kHighlightMenu, kFormatMenu, "&Highlight"},
    MenuDef{kHighlightColorMenu, kHighlightMenu, "Highlight &Colour"},
    MenuDef{kSpaceBeforeMenu, kFormatMenu, "Space Be&fore"},
    MenuDef{kAlternatesMenu, kScriptMenu, "Al&ternates"},
    MenuDef{kRevisionsMenu, kScriptMenu, "Re&visions"},
    MenuDef{kTrackedChangesMenu, kScriptMenu, "Trac&ked Changes"},
    MenuDef{kLockedPagesMenu, kScriptMenu, "L&ocked Pages"},
    MenuDef{kOutlineEditorMenu, kScriptMenu, "Outline E&ditor"},
    MenuDef{kExtensionsMenu, kScriptMenu, "E&xtensions"},
};

constexpr const char* kSeparator = nullptr;
constexpr char kNoKey[] = "";
constexpr char kPerform[] = "performCommand";
// The split view's layout commands.
constexpr char kSplitViewCommand[] = "processSplitViewCommand";

// Places the sub-menu of the id here.
constexpr MenuRow SubMenu(int menu, int id) { return MenuRow{menu, nullptr, id, kOpensSubMenu, "", false}; }

// clang-format off
constexpr std::array kRows{
    // ---- File ----
    MenuRow{kFileMenu, "&New", 1776, "newDocument", "Ctrl+N", false},
    MenuRow{kFileMenu, "New from &Template...", 90101, "newFromTemplate", "Ctrl+Shift+N", false},
    MenuRow{kFileMenu, "New &Plotwall", 90102, "newPlotwall", kNoKey, false},
    MenuRow{kFileMenu, "&Open...", 90103, "openDocument", "Ctrl+O", false},
    SubMenu(kFileMenu, kOpenRecentMenu),
    MenuRow{kFileMenu, "&Close", 90104, "close", "Ctrl+W", false},
    MenuRow{kFileMenu, kSeparator, 0, nullptr, kNoKey, false},
    MenuRow{kFileMenu, "&Save", 5, "saveDocument", "Ctrl+S", false},
    MenuRow{kFileMenu, "Save &As...", 6, "saveDocumentAs", "Ctrl+Shift+S", false},
    MenuRow{kFileMenu, "Save to My &Template...", 416, "saveToMyTemplate", kNoKey, false},
    MenuRow{kFileMenu, "Save a Cop&y...", 1005, "saveDocumentCopy", kNoKey, false},
    MenuRow{kFileMenu, "Re&vert to Saved", 7, "revertDocument", kNoKey, false},
    MenuRow{kFileMenu, "&Export...", 1004, "saveDocumentTo", "Ctrl+Shift+E", false},
    MenuRow{kFileMenu, "Export Plotwall as P&DF...", 1007, "saveDocumentTo", kNoKey, false},
    MenuRow{kFileMenu, "Save as PD&F...", 90127, "saveAsPDF", kNoKey, false},
    MenuRow{kFileMenu, "Bac&k Up", 90128, "backup", kNoKey, false},
    MenuRow{kFileMenu, "&Import...", 1006, kPendingCommand, kNoKey, false},
    MenuRow{kFileMenu, "Co&mbine Files...", 1449, "combineFiles", kNoKey, false},
    MenuRow{kFileMenu, kSeparator, 0, nullptr, kNoKey, false},
    MenuRow{kFileMenu, "Share Scri&pt...", 18, "shareScript", kNoKey, false},
    MenuRow{kFileMenu, "Colla&borate...", 90106, "displayCollabDialog", kNoKey, false},
    MenuRow{kFileMenu, "Register Script...", 1655, "registerScript", kNoKey, false},
    MenuRow{kFileMenu, kSeparator, 0, nullptr, kNoKey, false},
    MenuRow{kFileMenu, "Page &Layout...", 1205, "pageLayout", "Ctrl+Shift+P", false},
    MenuRow{kFileMenu, "Print Pre&view...", 90129, "printPreviewDialogue", kNoKey, false},
    MenuRow{kFileMenu, "&Print...", 9, "printDocument", "Ctrl+P", false},
    MenuRow{kFileMenu, kSeparator, 0, nullptr, kNoKey, false},
    MenuRow{kFileMenu, "Pr&eferences...", 90105, "preferences", "Ctrl+,", false},
    MenuRow{kFileMenu, "&Quit", 90107, "terminate", "Ctrl+Q", false},

    // ---- Edit ----
    MenuRow{kEditMenu, "&Undo", 11, "undo", "Ctrl+Z", false},
    MenuRow{kEditMenu, "&Redo", 28, "redo", "Ctrl+Shift+Z", false},
    MenuRow{kEditMenu, kSeparator, 0, nullptr, kNoKey, false},
    MenuRow{kEditMenu, "Cu&t", 12, kPerform, "Ctrl+X", false},
    MenuRow{kEditMenu, "&Copy", 13, kPerform, "Ctrl+C", false},
    MenuRow{kEditMenu, "&Paste", 14, kPerform, "Ctrl+V", false},
    MenuRow{kEditMenu, "C&lear", 15, kPerform, kNoKey, false},
    MenuRow{kEditMenu, "Select &All", 16, kPerform, "Ctrl+A", false},
    MenuRow{kEditMenu, "Select &Scene", 1101, "selectScene", kNoKey, false},
    MenuRow{kEditMenu, kSeparator, 0, nullptr, kNoKey, false},
    MenuRow{kEditMenu, "&Find...", 1400, kPerform, "Ctrl+F", false},
    MenuRow{kEditMenu, "Find &Next", 1401, "findNext", "Ctrl+G", false},
    MenuRow{kEditMenu, "&Go To...", 1406, kPerform, "Ctrl+J", false},
    MenuRow{kEditMenu, "Use Selection for Find", 1405, kPerform, kNoKey, false},
    MenuRow{kEditMenu, kSeparator, 0, nullptr, kNoKey, false},
    MenuRow{kEditMenu, "&Spelling...", 1410, "spellcheckDialog", "Ctrl+;", false},
    MenuRow{kEditMenu, "Check Spelling as You T&ype", 1271, "toggleContinuousSpellChecking", kNoKey, true},
    MenuRow{kEditMenu, "T&hesaurus...", 1272, kPerform, kNoKey, false},
    MenuRow{kEditMenu, kSeparator, 0, nullptr, kNoKey, false},
    MenuRow{kEditMenu, "Insert &Image...", 5013, kPerform, kNoKey, false},
    MenuRow{kEditMenu, "Show &Invisibles", 1102, kPerform, kNoKey, false},
    MenuRow{kEditMenu, kSeparator, 0, nullptr, kNoKey, false},
    MenuRow{kEditMenu, "Add &Bookmark", 2300, "addBookmark", "Ctrl+Shift+B", false},
    MenuRow{kEditMenu, "Next Bookmark", 2302, "nextBookmark", kNoKey, false},
    MenuRow{kEditMenu, "Previous Bookmark", 2303, "previousBookmark", kNoKey, false},
    MenuRow{kEditMenu, "Edit Boo&kmarks...", 32931, "editBookmarks", kNoKey, false},

    // ---- View ----
    MenuRow{kViewMenu, "&Page View", 7102, kPerform, kNoKey, true},
    MenuRow{kViewMenu, "&Speed View", 50308, kPerform, kNoKey, true},
    MenuRow{kViewMenu, "&Normal View", 50309, kPerform, kNoKey, true},
    MenuRow{kViewMenu, "&Outline", 1705, kSplitViewCommand, kNoKey, true},
    MenuRow{kViewMenu, "Index &Cards: Summaries", 7103, kSplitViewCommand, kNoKey, true},
    MenuRow{kViewMenu, "Index Cards: Script &Text", 1703, kSplitViewCommand, kNoKey, true},
    MenuRow{kViewMenu, "Plot&wall", 7101, kSplitViewCommand, kNoKey, true},
    SubMenu(kViewMenu, kIndexCardsMenu),
    MenuRow{kIndexCardsMenu, "Cards Show Summar&y", 1707, kPerform, kNoKey, true},
    MenuRow{kIndexCardsMenu, "Cards Show Actio&n", 1708, kPerform, kNoKey, true},
    MenuRow{kIndexCardsMenu, "Cards Show Tit&le", 1709, kPerform, kNoKey, true},
    SubMenu(kIndexCardsMenu, kCardsAcrossMenu),
    MenuRow{kCardsAcrossMenu, "1", 17041, kPerform, kNoKey, true},
    MenuRow{kCardsAcrossMenu, "2", 17041, kPerform, kNoKey, true},
    MenuRow{kCardsAcrossMenu, "3", 17041, kPerform, kNoKey, true},
    MenuRow{kCardsAcrossMenu, "4", 17041, kPerform, kNoKey, true},
    MenuRow{kCardsAcrossMenu, "5", 17041, kPerform, kNoKey, true},
    MenuRow{kCardsAcrossMenu, "6", 17041, kPerform, kNoKey, true},
    MenuRow{kViewMenu, kSeparator, 0, nullptr, kNoKey, false},
    SubMenu(kViewMenu, kSplitMenu),
    MenuRow{kSplitMenu, "Split &Stacked", 50304, kSplitViewCommand, kNoKey, true},
    MenuRow{kSplitMenu, "Split Side by Si&de", 50305, kSplitViewCommand, kNoKey, true},
    MenuRow{kSplitMenu, "Not Spli&t", 50306, kSplitViewCommand, kNoKey, true},
    MenuRow{kSplitMenu, "S&wap Panels", 50307, kSplitViewCommand, kNoKey, false},
    MenuRow{kSplitMenu, "Close Second Panel", 7500, "closeSecondPanel", kNoKey, false},
    MenuRow{kSplitMenu, "Open Second Panel", 7501, "openSecondPanel", kNoKey, false},
    MenuRow{kViewMenu, kSeparator, 0, nullptr, kNoKey, false},
    SubMenu(kViewMenu, kAppearanceMenu),
    MenuRow{kAppearanceMenu, "System", 50510, "changeAppearance", kNoKey, true},
    MenuRow{kViewMenu, "&Day Mode", 1000, kSplitViewCommand, kNoKey, true},
    MenuRow{kViewMenu, "Ni&ght Mode", 1001, kSplitViewCommand, kNoKey, true},
    MenuRow{kViewMenu, "&Midnight Mode", 1002, kSplitViewCommand, kNoKey, true},
    MenuRow{kViewMenu, kSeparator, 0, nullptr, kNoKey, false},
    MenuRow{kViewMenu, "Show &Ruler", 1300, kPerform, kNoKey, true},
    MenuRow{kViewMenu, "Show Alt&ernates", 2702, kPerform, kNoKey, true},
    MenuRow{kViewMenu, "Show Outline &Editor", 1441, kPendingCommand, "Ctrl+Shift+O", false},
    MenuRow{kViewMenu, "Show Navi&gator", 1439, "toggleNavigator", "Ctrl+Shift+M", false},
    MenuRow{kViewMenu, "Show Ima&ges", 1471, kPerform, kNoKey, true},
    MenuRow{kViewMenu, "Show Outline in Script", 1470, kPerform, kNoKey, false},
    MenuRow{kViewMenu, "Structure &Lines", 52003, kPerform, kNoKey, true},
    MenuRow{kViewMenu, "&Focus Mode", 90007, "toggleDistractionFreeMode", "Ctrl+Shift+F", true},
    MenuRow{kViewMenu, kSeparator, 0, nullptr, kNoKey, false},
    SubMenu(kViewMenu, kZoomMenu),
    MenuRow{kZoomMenu, "Zoom &In", 13119, kPerform, kNoKey, false},
    MenuRow{kZoomMenu, "Zoom O&ut", 13120, kPerform, kNoKey, false},
    MenuRow{kZoomMenu, kSeparator, 0, nullptr, kNoKey, false},
    MenuRow{kZoomMenu, "75%", 13121, kPerform, kNoKey, true},
    MenuRow{kZoomMenu, "90%", 13122, kPerform, kNoKey, true},
    MenuRow{kZoomMenu, "100%", 13123, kPerform, kNoKey, true},
    MenuRow{kZoomMenu, "125%", 13124, kPerform, kNoKey, true},
    MenuRow{kZoomMenu, "150%", 13125, kPerform, kNoKey, true},
    MenuRow{kZoomMenu, "175%", 13126, kPerform, kNoKey, true},
    MenuRow{kZoomMenu, "200%", 13127, kPerform, kNoKey, true},
    MenuRow{kZoomMenu, "250%", 13128, kPerform, kNoKey, true},
    MenuRow{kZoomMenu, "300%", 13129, kPerform, kNoKey, true},
    SubMenu(kViewMenu, kOutlineEditorZoomMenu),
    MenuRow{kOutlineEditorZoomMenu, "Outline Editor 25%", 13130, "changeZoomArcwayLevel", kNoKey, true},
    MenuRow{kOutlineEditorZoomMenu, "Outline Editor 50%", 13131, "changeZoomArcwayLevel", kNoKey, true},
    MenuRow{kOutlineEditorZoomMenu, "Outline Editor 100%", 13132, "changeZoomArcwayLevel", kNoKey, true},
    MenuRow{kOutlineEditorZoomMenu, "Outline Editor 200%", 13133, "changeZoomArcwayLevel", kNoKey, true},
    MenuRow{kOutlineEditorZoomMenu, "Outline Editor 300%", 13134, "changeZoomArcwayLevel", kNoKey, true},
    MenuRow{kOutlineEditorZoomMenu, "Outline Editor 400%", 13135, "changeZoomArcwayLevel", kNoKey, true},
    SubMenu(kViewMenu, kTypewriterMenu),
    MenuRow{kTypewriterMenu, "Typewriter Highlight: Rectangle", 13136, kPerform, kNoKey, true},
    MenuRow{kTypewriterMenu, "Typewriter Highlight: Line", 13137, kPerform, kNoKey, true},
    MenuRow{kTypewriterMenu, "Typewriter Highlight: None", 13138, kPerform, kNoKey, true},
    MenuRow{kTypewriterMenu, "Typewriter Scrolling", 13139, kPerform, kNoKey, true},

    // ---- Format ----
    SubMenu(kFormatMenu, kFontMenu),
    MenuRow{kFontMenu, "Courier Scrivora", 50001, kPerform, kNoKey, true},
    SubMenu(kFormatMenu, kFontSizeMenu),
    MenuRow{kFontSizeMenu, "9", 50012, kPerform, kNoKey, true},
    MenuRow{kFontSizeMenu, "10", 50012, kPerform, kNoKey, true},
    MenuRow{kFontSizeMenu, "11", 50012, kPerform, kNoKey, true},
    MenuRow{kFontSizeMenu, "12", 50012, kPerform, kNoKey, true},
    MenuRow{kFontSizeMenu, "14", 50012, kPerform, kNoKey, true},
    MenuRow{kFontSizeMenu, "18", 50012, kPerform, kNoKey, true},
    MenuRow{kFontSizeMenu, "24", 50012, kPerform, kNoKey, true},
    MenuRow{kFontSizeMenu, "36", 50012, kPerform, kNoKey, true},
    MenuRow{kFontSizeMenu, kSeparator, 0, nullptr, kNoKey, false},
    MenuRow{kFontSizeMenu, "Other Size...", 1800, kPerform, kNoKey, true},
    MenuRow{kFormatMenu, "Show &Fonts...", 1451, kPerform, kNoKey, false},
    SubMenu(kFormatMenu, kChangeElementMenu),
    MenuRow{kFormatMenu, "&Plain", 401, kPerform, kNoKey, true},
    MenuRow{kFormatMenu, "&Bold", 402, kPerform, "Ctrl+B", true},
    MenuRow{kFormatMenu, "&Italic", 403, kPerform, "Ctrl+I", true},
    MenuRow{kFormatMenu, "&Underline", 404, kPerform, "Ctrl+U", true},
    MenuRow{kFormatMenu, "Double Underline", 1900, kPerform, kNoKey, true},
    MenuRow{kFormatMenu, "Word Underline", 1901, kPerform, kNoKey, true},
    MenuRow{kFormatMenu, "Dotted Underline", 1902, kPerform, kNoKey, true},
    MenuRow{kFormatMenu, "Stri&ke Out", 1903, kPerform, "Ctrl+Shift+X", true},
    MenuRow{kFormatMenu, "Superscript", 1904, kPerform, kNoKey, true},
    MenuRow{kFormatMenu, "Subscript", 1905, kPerform, kNoKey, true},
    MenuRow{kFormatMenu, "All &Capitals", 1906, kPerform, kNoKey, true},
    MenuRow{kFormatMenu, "All Lower Case", 1907, kPerform, kNoKey, true},
    MenuRow{kFormatMenu, "Small Capitals", 1908, kPerform, kNoKey, true},
    MenuRow{kFormatMenu, "Toggle Cas&e", 5012, kPerform, kNoKey, false},
    MenuRow{kFormatMenu, kSeparator, 0, nullptr, kNoKey, false},
    MenuRow{kFormatMenu, "Align &Left", 412, kPerform, kNoKey, true},
    MenuRow{kFormatMenu, "Align C&enter", 413, kPerform, kNoKey, true},
    MenuRow{kFormatMenu, "Align &Right", 414, kPerform, kNoKey, true},
    MenuRow{kFormatMenu, "&Justify", 415, kPerform, kNoKey, true},
    MenuRow{kFormatMenu, kSeparator, 0, nullptr, kNoKey, false},
    MenuRow{kFormatMenu, "Single Space", 2000, kPerform, kNoKey, true},
    MenuRow{kFormatMenu, "One and a Half Space", 2003, kPerform, kNoKey, true},
    MenuRow{kFormatMenu, "Double Space", 2001, kPerform, kNoKey, true},
    MenuRow{kFormatMenu, "Very Tight Leading", 2615, kPerform, kNoKey, true},
    MenuRow{kFormatMenu, "Tight Leading", 2616, kPerform, kNoKey, true},
    MenuRow{kFormatMenu, "Regular Leading", 2617, kPerform, kNoKey, true},
    MenuRow{kFormatMenu, "Loose Leading", 2618, kPerform, kNoKey, true},
    SubMenu(kFormatMenu, kSpaceBeforeMenu),
    MenuRow{kSpaceBeforeMenu, "0", 50051, kPerform, kNoKey, true},
    MenuRow{kSpaceBeforeMenu, "1", 50051, kPerform, kNoKey, true},
    MenuRow{kSpaceBeforeMenu, "2", 50051, kPerform, kNoKey, true},
    MenuRow{kSpaceBeforeMenu, "3", 50051, kPerform, kNoKey, true},
    MenuRow{kSpaceBeforeMenu, kSeparator, 0, nullptr, kNoKey, false},
    MenuRow{kSpaceBeforeMenu, "Other Space Before...", 2101, kPerform, kNoKey, true},
    MenuRow{kFormatMenu, "Page Brea&k Before", 1413, kPerform, kNoKey, true},
    MenuRow{kFormatMenu, kSeparator, 0, nullptr, kNoKey, false},
    MenuRow{kFormatMenu, "&Dual Dialogue", 5009, kPerform, "Ctrl+D", false},
    MenuRow{kFormatMenu, "Edit Dual Dialogue", 5008, kPerform, kNoKey, false},
    MenuRow{kFormatMenu, "Revert &Paragraph", 5007, "revertParagraph", kNoKey, false},
    SubMenu(kFormatMenu, kTextColorMenu),
    MenuRow{kTextColorMenu, "Colour", 50061, kPerform, kNoKey, true},
    MenuRow{kTextColorMenu, "Custom...", 50062, kPerform, kNoKey, true},
    SubMenu(kFormatMenu, kBackgroundColorMenu),
    MenuRow{kBackgroundColorMenu, "Colour", 50101, kPerform, kNoKey, true},
    MenuRow{kBackgroundColorMenu, "Custom...", 50103, kPerform, kNoKey, true},
    SubMenu(kFormatMenu, kHighlightMenu),
    MenuRow{kHighlightMenu, "&Highlight Selection", 1464, kPerform, "Ctrl+Shift+L", false},
    SubMenu(kHighlightMenu, kHighlightColorMenu),
    MenuRow{kHighlightColorMenu, "Colour", kHighlightByName, "highlightText", kNoKey, true},
    MenuRow{kHighlightColorMenu, "Custom...", kHighlightCustom, "highlightCustomColor", kNoKey, true},

    // ---- Script ----
    MenuRow{kScriptMenu, "&Elements...", 1201, "elementsDialogue", kNoKey, false},
    MenuRow{kScriptMenu, "&Cast List...", 1203, "castListDialogue", kNoKey, false},
    MenuRow{kScriptMenu, "&Highlight Characters...", 1204, "highlightCharactersDialogue", kNoKey, false},
    MenuRow{kScriptMenu, "Replace C&haracter...", 90123, "replaceCharacter", kNoKey, false},
    MenuRow{kScriptMenu, "M&ORE and CONT'D...", 1206, "moresAndContinueds", kNoKey, false},
    MenuRow{kScriptMenu, "Hea&der and Footer...", 1301, "headerAndFooter", kNoKey, false},
    MenuRow{kScriptMenu, "&Watermark...", 1313, "editWatermark", kNoKey, false},
    MenuRow{kScriptMenu, "&Title Page", 1304, "openTitlePage", "Ctrl+Shift+T", false},
    MenuRow{kScriptMenu, "C&uewise...", 1306, "editCuewise", kNoKey, false},
    MenuRow{kScriptMenu, "&Macros...", 1308, "editMacros", kNoKey, false},
    MenuRow{kScriptMenu, "Paragraph &Numbers...", 1302, "paragraphNumberDialogue", kNoKey, false},
    MenuRow{kScriptMenu, "Target Script &Length...", 2900, "targetScriptLength", kNoKey, false},
    MenuRow{kScriptMenu, kSeparator, 0, nullptr, kNoKey, false},
    MenuRow{kScriptMenu, "New &Scene", 1701, "newScene", kNoKey, false},
    MenuRow{kScriptMenu, "Insert &Non-Speaking Character", 1211, kPerform, kNoKey, false},
    MenuRow{kScriptMenu, "Insert Script &Note", 2400, "addNewScriptnote", "Ctrl+Shift+K", false},
    MenuRow{kScriptMenu, "Insert &General Note", 2405, "addGeneralNote", kNoKey, false},
    MenuRow{kScriptMenu, "Show Script Notes", 2402, "toggleScriptNotes", kNoKey, true},
    MenuRow{kScriptMenu, "L&abel", 2403, "label", kNoKey, false},
    SubMenu(kScriptMenu, kAlternatesMenu),
    MenuRow{kAlternatesMenu, "Add Alternate", 2700, "addAlt", kNoKey, false},
    MenuRow{kAlternatesMenu, "Remove Alternate", 2701, "removeAlt", kNoKey, false},
    MenuRow{kScriptMenu, "Edit Scene Number...", 90130, "editSceneNumber", kNoKey, false},
    MenuRow{kScriptMenu, "Omit Scene", 90131, "omitScene", kNoKey, false},
    SubMenu(kScriptMenu, kRevisionsMenu),
    MenuRow{kRevisionsMenu, "&Revisions...", 2204, "revisionsDialogue", kNoKey, false},
    MenuRow{kRevisionsMenu, "Revision &Mode", 2202, "revisionMode", kNoKey, true},
    MenuRow{kRevisionsMenu, "Mark Re&vised", 2200, "markRevised", kNoKey, false},
    MenuRow{kRevisionsMenu, "Clear Revision Marks", 2201, "clearRevision", kNoKey, false},
    MenuRow{kRevisionsMenu, "Next Revision", 2205, "nextRevision", kNoKey, false},
    MenuRow{kRevisionsMenu, "Previous Revision", 2206, "previousRevision", kNoKey, false},
    MenuRow{kScriptMenu, "Tag Mode", 2207, "toggleTagMode", kNoKey, true},
    MenuRow{kScriptMenu, "Tag All Characters", 2208, "tagAllCharacters", kNoKey, false},
    MenuRow{kScriptMenu, kSeparator, 0, nullptr, kNoKey, false},
    SubMenu(kScriptMenu, kTrackedChangesMenu),
    MenuRow{kTrackedChangesMenu, "Track Chan&ges", 1104, "toggleTrackChanges", "Ctrl+Shift+R", true},
    MenuRow{kTrackedChangesMenu, "Accept All Tracked Changes", 1105, "acceptAllTrackedChanges", kNoKey, false},
    MenuRow{kTrackedChangesMenu, "Reject All Tracked Changes", 1106, "rejectAllTrackedChanges", kNoKey, false},
    MenuRow{kTrackedChangesMenu, "Accept Tracked Change", 1107, "acceptTrackedChange", kNoKey, false},
    MenuRow{kTrackedChangesMenu, "Reject Tracked Change", 1108, "rejectTrackedChange", kNoKey, false},
    MenuRow{kTrackedChangesMenu, "Next Tracked Change", 1110, "nextTrackedChange", kNoKey, false},
    MenuRow{kTrackedChangesMenu, "Previous Tracked Change", 1111, "previousTrackedChange", kNoKey, false},
    MenuRow{kTrackedChangesMenu, "Compare Scripts...", 1103, "scriptCompare", kNoKey, false},
    MenuRow{kScriptMenu, kSeparator, 0, nullptr, kNoKey, false},
    SubMenu(kScriptMenu, kLockedPagesMenu),
    MenuRow{kLockedPagesMenu, "&Lock Pages", 2500, "lockPages", kNoKey, false},
    MenuRow{kLockedPagesMenu, "Relock Pages", 2503, "relockPages", kNoKey, false},
    MenuRow{kLockedPagesMenu, "Edit Locked Page Number...", 2505, "editLockedPageNumber", kNoKey, false},
    MenuRow{kLockedPagesMenu, "Add Locked Page", 2506, "addLockedPage", kNoKey, false},
    MenuRow{kLockedPagesMenu, "Unlock Page", 2507, "unlockPage", kNoKey, false},
    MenuRow{kLockedPagesMenu, "Unlock A Pages", 2501, "unlockAPages", kNoKey, false},
    MenuRow{kLockedPagesMenu, "Unlock All Pages", 2502, "unlockAllPages", kNoKey, false},
    MenuRow{kLockedPagesMenu, "Adjust Current Locked Page", 2504, "adjustCurrentLockedPage", kNoKey, false},
    MenuRow{kScriptMenu, kSeparator, 0, nullptr, kNoKey, false},
    SubMenu(kScriptMenu, kOutlineEditorMenu),
    MenuRow{kOutlineEditorMenu, "New &Beat", 2800, kPerform, "Ctrl+Shift+Y", false},
    MenuRow{kOutlineEditorMenu, "Send Beat to Script", 1702, kPerform, kNoKey, false},
    MenuRow{kOutlineEditorMenu, "Send Outline Editor to Script", 52001, "sendArcwayToScript", kNoKey, false},
    MenuRow{kOutlineEditorMenu, "Connect", 50110, kPerform, kNoKey, false},
    MenuRow{kOutlineEditorMenu, "Connect with Arrow", 50111, kPerform, kNoKey, false},
    MenuRow{kOutlineEditorMenu, "Connect with Reverse Arrow", 50112, kPerform, kNoKey, false},
    MenuRow{kOutlineEditorMenu, "Connect with Double Arrow", 50113, kPerform, kNoKey, false},
    MenuRow{kOutlineEditorMenu, "Disconnect", 50100, kPerform, kNoKey, false},
    MenuRow{kOutlineEditorMenu, "Snap to Grid", 2855, kPerform, kNoKey, true},
    MenuRow{kOutlineEditorMenu, "Align Selection to Grid", 2856, kPerform, kNoKey, false},
    MenuRow{kOutlineEditorMenu, "Align All to Grid", 2857, kPerform, kNoKey, false},
    MenuRow{kOutlineEditorMenu, "Cascade", 2858, kPerform, kNoKey, false},
    MenuRow{kOutlineEditorMenu, "Cascade Backwards", 2859, kPerform, kNoKey, false},
    MenuRow{kOutlineEditorMenu, "Make Column", 2860, kPerform, kNoKey, false},
    MenuRow{kOutlineEditorMenu, "Make Row", 2862, kPerform, kNoKey, false},
    MenuRow{kScriptMenu, kSeparator, 0, nullptr, kNoKey, false},
    SubMenu(kScriptMenu, kExtensionsMenu),
    MenuRow{kExtensionsMenu, "CONT'D", 1505, "processAddCONTExtension", kNoKey, false},
    MenuRow{kExtensionsMenu, "O.S.", 1506, "processAddOSExtension", kNoKey, false},
    MenuRow{kExtensionsMenu, "o.s.", 1507, "processAddosExtension", kNoKey, false},
    MenuRow{kExtensionsMenu, "V.O.", 1508, "processAddVOExtension", kNoKey, false},
    MenuRow{kExtensionsMenu, "v.o.", 1509, "processAddvoExtension", kNoKey, false},

    // ---- Tools ----
    MenuRow{kToolsMenu, "Table Read…", 1421, "speechControl", kNoKey, false},
    MenuRow{kToolsMenu, "Assign &Voices...", 1423, "editActors", kNoKey, false},
    MenuRow{kToolsMenu, "&Reformat...", 1414, "reformatDlg", kNoKey, false},
    MenuRow{kToolsMenu, "&Format Assistant...", 1415, "formatAssistant", kNoKey, false},
    MenuRow{kToolsMenu, "&Names Database...", 1450, "namesDatabase", kNoKey, false},
    MenuRow{kToolsMenu, "&Inclusivity Chart...", 2711, "showInclusivityChart", kNoKey, false},
    MenuRow{kToolsMenu, "Writing &Assistant", 2710, "enableDisableRorUV", kNoKey, true},
    MenuRow{kToolsMenu, kSeparator, 0, nullptr, kNoKey, false},
    MenuRow{kToolsMenu, "&Scene Report...", 2600, "sceneReport", kNoKey, false},
    MenuRow{kToolsMenu, "Script &Note Report...", 2601, "scriptnoteReport", kNoKey, false},
    MenuRow{kToolsMenu, "Scrip&t Report...", 2602, "scriptReport", kNoKey, false},
    MenuRow{kToolsMenu, "&Character Report...", 2603, "characterReport", kNoKey, false},
    MenuRow{kToolsMenu, "&Location Report...", 2604, "locationReport", kNoKey, false},
    MenuRow{kToolsMenu, "Cast &Report...", 2605, "castReport", kNoKey, false},
    MenuRow{kToolsMenu, "Statistics Report...", 2607, "statisticsReport", kNoKey, false},
    MenuRow{kToolsMenu, "Tags Report...", 2608, "tagsReport", kNoKey, false},
    MenuRow{kToolsMenu, kSeparator, 0, nullptr, kNoKey, false},
    MenuRow{kToolsMenu, "Writing S&print...", 2712, "showWritingSprintDialog", kNoKey, false},
    MenuRow{kToolsMenu, "Writing Stat&s", 2713, "showWritingStats", kNoKey, false},
    MenuRow{kToolsMenu, kSeparator, 0, nullptr, kNoKey, false},
    MenuRow{kToolsMenu, "&Custom Navigator", 1443, "toggleCustomNavigator", kNoKey, false},

    // ---- Window ----
    MenuRow{kWindowMenu, "&Minimize", 90110, "minimizeWindow", "Ctrl+M", false},
    MenuRow{kWindowMenu, "&Zoom", 90111, "zoomWindow", kNoKey, false},

    // ---- Help ----
    MenuRow{kHelpMenu, "Scrivora &Help", -99, "showHelp", "F1", false},
    MenuRow{kHelpMenu, "What's &This?", 90112, "activateContextHelpMode", "Shift+F1", false},
    MenuRow{kHelpMenu, "Help Page", 1670, "visitUrl", kNoKey, false},
    MenuRow{kHelpMenu, "&Quick Start Guide", 1656, "visitUrlLearn", kNoKey, false},
    MenuRow{kHelpMenu, "&Learning Resources", 1653, "visitUrl", kNoKey, false},
    MenuRow{kHelpMenu, "TV Templates", 1660, "visitUrl", kNoKey, false},
    MenuRow{kHelpMenu, "Don't Write Alone", 1658, "visitUrlDontWriteAlone", kNoKey, false},
    MenuRow{kHelpMenu, "Get Notes on Your Script", 1661, "getNotes", kNoKey, false},
    MenuRow{kHelpMenu, kSeparator, 0, nullptr, kNoKey, false},
    MenuRow{kHelpMenu, "Production Tutorial", 1784, "tutorialProduction", kNoKey, false},
    MenuRow{kHelpMenu, "Script Tutorial", 1785, "tutorialScript", kNoKey, false},
    MenuRow{kHelpMenu, "Shooting Script Tutorial", 1786, "tutorialShootingScript", kNoKey, false},
    // Idea to Draft: the Screenplay tutorial's tag would be 1800, the Font menu's Other Size.
    MenuRow{kHelpMenu, "Screenplay Tutorial", 90120, "tutorialOnboarding", kNoKey, false},
    MenuRow{kHelpMenu, "Series Tutorial", 1801, "tutorialOnboarding", kNoKey, false},
    MenuRow{kHelpMenu, "Stage Tutorial", 1802, "tutorialOnboarding", kNoKey, false},
    MenuRow{kHelpMenu, "Manuscript Tutorial", 1803, "tutorialOnboarding", kNoKey, false},
    MenuRow{kHelpMenu, "Graphic Novel Tutorial", 1804, "tutorialOnboarding", kNoKey, false},
    MenuRow{kHelpMenu, "Podcast Tutorial", 1805, "tutorialOnboarding", kNoKey, false},
    MenuRow{kHelpMenu, kSeparator, 0, nullptr, kNoKey, false},
    MenuRow{kHelpMenu, "Submit &Feedback...", 1671, "submitFeedback", kNoKey, false},
    MenuRow{kHelpMenu, "Customer &Support", 1672, "customerSupport", kNoKey, false},
    MenuRow{kHelpMenu, "Support Page", 1651, "visitUrl", kNoKey, false},
    MenuRow{kHelpMenu, "Terms of Service", 1662, "visitUrl", kNoKey, false},
    MenuRow{kHelpMenu, "Privacy Statement", 1663, "visitUrl", kNoKey, false},
    MenuRow{kHelpMenu, "Scrivora &Home Page", 1650, "visitUrlHome", kNoKey, false},
    MenuRow{kHelpMenu, "Check for &Updates...", 1652, "checkForUpdates", kNoKey, false},
    MenuRow{kHelpMenu, "What's &New", 90114, "whatsNew", kNoKey, false},
    MenuRow{kHelpMenu, "What's New Video", 1659, "visitUrl", kNoKey, false},
    MenuRow{kHelpMenu, "Welcome...", 90115, "onLaunch", kNoKey, false},
    MenuRow{kHelpMenu, "&About Scrivora", 90113, "about", kNoKey, false},
};
// clang-format on

struct Pending {
    int id;
    const char* reason;
};

constexpr std::array kPending{
    Pending{1006, "Not in this version yet: the import window."},
    Pending{1441, "Not in this version yet: the outline editor."},
};

constexpr std::array kStyleSegments{402, 403, 404, 1906, 1903};
constexpr std::array kAlignmentSegments{412, 413, 414, 415};
constexpr std::array kViewModeSegments{50309, 7102, 50308};
constexpr std::array kBookmarkSegments{2300, 2302, 2303};
constexpr std::array kRevisionSegments{2200, 2201, 2205, 2206};
constexpr std::array kSplitSegments{50306, 50304, 50305};
constexpr std::array kPrint{-1};
constexpr std::array kTrackChanges{1109};
constexpr std::array kOutlineEditor{1441};
constexpr std::array kNavigator{1439};
constexpr std::array kFocus{90007};
constexpr std::array kHighlighter{1464};
constexpr std::array kElement{52000};
constexpr std::array kBookmarks{32931};
constexpr std::array kDualDialogue{5009};
constexpr std::array kScriptNote{2400};
constexpr std::array kTargetLength{2900};

const std::array kToolbar{
    ToolbarRow{ToolbarKind::kPopUp, "Element", kElement},
    ToolbarRow{ToolbarKind::kSegmentsByIndex, "Style", kStyleSegments},
    ToolbarRow{ToolbarKind::kSegmentsByTag, "Alignment", kAlignmentSegments},
    ToolbarRow{ToolbarKind::kButton, "Highlighter", kHighlighter},
    ToolbarRow{ToolbarKind::kButton, "DualDialogue", kDualDialogue},
    ToolbarRow{ToolbarKind::kButton, "ScriptNote", kScriptNote},
    ToolbarRow{ToolbarKind::kPopUp, "Bookmarks", kBookmarks},
    ToolbarRow{ToolbarKind::kSegmentsByTag, "Bookmark", kBookmarkSegments},
    ToolbarRow{ToolbarKind::kSegmentsByTag, "Revision", kRevisionSegments},
    ToolbarRow{ToolbarKind::kButton, "TrackChanges", kTrackChanges},
    ToolbarRow{ToolbarKind::kSegmentsByIndex, "ScriptView", kViewModeSegments},
    ToolbarRow{ToolbarKind::kSegmentsByIndex, "Split", kSplitSegments},
    ToolbarRow{ToolbarKind::kButton, "OutlineEditor", kOutlineEditor},
    ToolbarRow{ToolbarKind::kButton, "Navigator", kNavigator},
    ToolbarRow{ToolbarKind::kButton, "TargetLength", kTargetLength},
    ToolbarRow{ToolbarKind::kButton, "Focus", kFocus},
    ToolbarRow{ToolbarKind::kButton, "Print", kPrint},
};

} // namespace

std::span<const MenuDef> Menus() { return kMenus; }
std::span<const MenuRow> MenuRows() { return kRows; }
std::span<const ToolbarRow> ToolbarRows() { return kToolbar; }

const char* PendingReason(int id) {
    for (const Pending& pending : kPending) {
        if (pending.id == id)
            return pending.reason;
    }
    return nullptr;
}

std::span<const int> ToolbarIDs(std::string_view name) {
    for (const ToolbarRow& row : kToolbar) {
        if (name == row.name)
            return row.ids;
    }
    return {};
}

} // namespace sv::ui::menus
