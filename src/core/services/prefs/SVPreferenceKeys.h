#pragma once

// The preference keys the core declares for the whole program. A key made of a group name, ":"
// and an entry name addresses an entry of the group's dictionary (see SVPreferences).
namespace sv::prefs {

inline constexpr char kGroupSeparator[] = ":";

// Records kept as one stream object each.
inline constexpr char kAppPrefsRecord[] = "AppP";

inline constexpr char kNavigationKeysMimicWord[] = "Navigation Keys Mimic Word"; // bool, true
inline constexpr char kUseSpeechCommands[] = "Use Speech Commands";               // bool, true
inline constexpr char kUseSystemMode[] = "Use System Mode";                       // bool, true
inline constexpr char kLog[] = "SVLOG";                                           // bool, false
inline constexpr char kLogLevel[] = "SVLOGLevel";                                 // integer, 1
inline constexpr char kWriterName[] = "Writer Name";                              // text
inline constexpr char kWriterColor[] = "Writer Color";                            // colour
inline constexpr char kWriterID[] = "Writer ID";                                  // text
inline constexpr char kInstallID[] = "Install ID";                                // text
inline constexpr char kDefaultTemplate[] = "Default Template";                    // file spec
inline constexpr char kBackupDirectory[] = "Backup Directory";                    // folder spec
inline constexpr char kBackupActive[] = "Backup Active";                          // bool, true
inline constexpr char kBackupMaximumFiles[] = "Backup Maximum Files";             // integer, 1000
inline constexpr char kRulerShown[] = "Ruler Shown";                              // bool
inline constexpr char kAltsShown[] = "Alts Shown";                                // bool, false
inline constexpr char kDoNotShowWhatsNewDialog[] = "DoNotShowWhatsNewDialog";     // bool
inline constexpr char kShowTwoPagesPreview[] = "Show Two Pages Preview";          // bool
inline constexpr char kSnapToGrid[] = "Snap To Grid";                             // bool
inline constexpr char kScenesTabHideCastList[] = "ScenesTabHideCastList";         // bool
inline constexpr char kSprintTimerTwitterMsg[] = "Sprint Timer Twitter Msg";      // text
inline constexpr char kTypewriterView[] = "typewriter.view";     // "none", "rect" or "line" (default)
inline constexpr char kTypewriterScroll[] = "typewriter.scroll"; // "disabled" (default), "type", "select", "all"
inline constexpr char kDictationToggle[] = "Dictation Toggle";                    // bool
inline constexpr char kTrackWritingStats[] = "Track Writing Stats";               // bool, true
inline constexpr char kAutoCreateFlowLines[] = "Auto Create Flow Lines";          // bool, true
inline constexpr char kProductivityTimeOutInterval[] = "Productivity Time Out Interval"; // integer, 180
inline constexpr char kFirstRunWritingStats[] = "First Run Writing Stats";        // bool, true
inline constexpr char kLegacySummaryWarning[] = "dontaskagain.legacy.summary.warning"; // bool
inline constexpr char kRenameCharacterWarning[] = "dontaskagain.rename.character";     // bool
inline constexpr char kNavigatorZoom[] = "custom.nav.zoom";                       // number
inline constexpr char kNavigatorTextWrap[] = "custom.nav.text.wrap";              // bool
inline constexpr char kAutocorrect[] = "Autocorrect";                             // bool, true
inline constexpr char kVoicesLevel[] = "tableRead.voices.level";                  // text, "standard"

// Status-bar items, one bool each.
inline constexpr char kStatusPageNumber[] = "page.number";
inline constexpr char kStatusSceneNumber[] = "scene.number";
inline constexpr char kStatusDocumentStatus[] = "document.status";
inline constexpr char kStatusSprintTimer[] = "sprint.timer";
inline constexpr char kStatusFocus[] = "focus";
inline constexpr char kStatusTheme[] = "theme";
inline constexpr char kStatusZoomSlider[] = "zoom.slider";
inline constexpr char kStatusZoom[] = "zoom";

// Entries of the group "Accessibility", bool each.
inline constexpr char kAccessibilityGroup[] = "Accessibility";
inline constexpr char kAccessibilityIsRunning[] = "Accessibility:Is Running";                   // false
inline constexpr char kAccessibilitySpellcheck[] = "Accessibility:Spellcheck";
inline constexpr char kAccessibilityScriptNotes[] = "Accessibility:ScriptNotes";
inline constexpr char kAccessibilityOtherScriptViews[] = "Accessibility:Other Script Views";
inline constexpr char kAccessibilityAlts[] = "Accessibility:Alts";                              // true
inline constexpr char kAccessibilityOutlineEditor[] = "Accessibility:Outline Editor";           // true
inline constexpr char kAccessibilityLaunchRecentFiles[] = "Accessibility:Launch Recent Files";  // true

} // namespace sv::prefs
