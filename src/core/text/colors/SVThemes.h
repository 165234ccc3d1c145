#pragma once

#include "core/kernel/SVAbstractSingleton.h"
#include "core/text/colors/SVColor.h"

#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class SVThemePreferences;

namespace sv::themes {

inline constexpr char kDayMode[] = "Day Mode";
inline constexpr char kNightMode[] = "Night Mode";
inline constexpr char kMidnightMode[] = "Midnight Mode";
inline constexpr char kPrintingMode[] = "Printing Mode"; // hidden: printing and PDF export use it
inline constexpr char kSystem[] = "System";              // the appearance choice, not a theme
inline constexpr char kCurrentThemeKey[] = "Current Theme";
inline constexpr char kThemesKey[] = "Themes";
inline constexpr char kSeparator[] = "+";

// Role keys. The "OE" roles are the Arcway's; the keys are stored in the preferences as they are.
inline constexpr char kBackgroundColor[] = "BackgroundColor";
inline constexpr char kPageColor[] = "PageColor";
inline constexpr char kBorderStrokeColor[] = "BorderStrokeColor";
inline constexpr char kTextColor[] = "TextColor";
inline constexpr char kStateBoxBgColor[] = "StateBoxBgColor";
inline constexpr char kRulerBkgColor[] = "RulerBkgColor";
inline constexpr char kRulerOutlineColor[] = "RulerOutlineColor";
inline constexpr char kBoardBkgColor[] = "BoardBkgColor";
inline constexpr char kBoardForeColor[] = "BoardForeColor";
inline constexpr char kBeatBkgColor[] = "BeatBkgColor";
inline constexpr char kConnectionBkgColor[] = "ConnectionBkgColor";
inline constexpr char kOENumberLineBackgroundColor[] = "OENumberLineBackgroundColor";
inline constexpr char kOELaneBackgroundColor[] = "OELaneBackgroundColor";
inline constexpr char kOELaneGridColor[] = "OELaneGridColor";
inline constexpr char kControlTextColor[] = "ControlTextColor";
inline constexpr char kHelperTextColor[] = "HelperTextColor";

} // namespace sv::themes

// The colour themes: the colours of the program's own surfaces by role key, one theme current.
// "Day Mode" is the reference theme and the one documents store; "Printing Mode" carries the Day
// Mode colours and is hidden from the user. Main thread only.
//
// The application's start-up installs the creation function that builds the table from the
// preferences on first use, so the platform's preference store must be installed before anything
// asks for it. It is saved only when the
// application's shut-down step calls Save: destroying the table never touches the preferences,
// which may already be gone at process exit.
class SVThemes : public SVAbstractSingleton<SVThemes> {
public:
    class SVTheme {
    public:
        using Colors = std::unordered_map<std::string, SVColor>;

        SVTheme(); // "Day Mode" with the Day Mode colours
        explicit SVTheme(const std::string& name); // the Day Mode colours under the name
        SVTheme(const std::string& name, const Colors& colors);
        // A copy shares the colours until either theme sets one; a theme moved from is copied,
        // keeping its colours.
        SVTheme(const SVTheme&) = default;
        SVTheme& operator=(const SVTheme&) = default;

        const std::string& GetName() const { return mName; }
        bool IsHidden() const { return mHidden; }
        const Colors& GetColors() const { return *mColors; }

        SVColor GetColor(const std::string& role) const; // black when the theme lacks the role
        // Answers the colour the role had (black when it had none).
        SVColor SetColor(const std::string& role, const SVColor& color);

        // Writes every role as "Themes:" name "+" role; "Day Mode" writes nothing.
        void Save(SVThemePreferences& preferences) const;

        // The colours of the built-in themes; Day Mode's ruler outline is the current Gray88.
        static Colors DayModeColors();
        static Colors NightModeColors();
        static Colors MidnightModeColors();

    private:
        std::string mName;
        // Shared with the themes made with the same Day Mode colours (every text is a theme) and
        // with copies, until a theme sets a colour in colours another holds: it copies them first.
        std::shared_ptr<Colors> mColors;
        bool mHidden;
    };

    SVThemes(); // the built-in themes, "Day Mode" current
    // The built-in themes, then the themes and colours the preferences hold (entries whose key holds
    // ":" are left alone), and the theme that was current at the last save.
    explicit SVThemes(const SVThemePreferences& preferences);
    ~SVThemes() override;

    SVThemes(const SVThemes&) = delete;
    SVThemes& operator=(const SVThemes&) = delete;

    // Writes the current theme's name and every theme but "Day Mode"; for the shut-down step.
    void Save(SVThemePreferences& preferences) const;


    // The role's colour in the given theme when it has the current theme's name, else in the
    // current theme. So a text's own colours show while its theme is current.
    SVColor GetColor(const SVTheme* theme, const std::string& role) const;
    // The role's Day Mode colour: the given theme's when it is a "Day Mode", else the table's.
    SVColor GetDefaultThemeColor(const SVTheme* theme, const std::string& role) const;
    // The invalid colour when no theme has the name.
    SVColor GetThemeColor(const std::string& themeName, const std::string& role) const;
    // Sets the colour in the given theme when it has the name, else in every theme of that name.
    void SetThemeColor(SVTheme* theme, const std::string& themeName, const std::string& role, const SVColor& color);
    // Sets the colour in the given theme when it has the current theme's name, else in the current
    // theme; answers the colour the role had.
    SVColor SetCurrentColor(SVTheme* theme, const std::string& role, const SVColor& color);

    // Makes the first theme of that name current, or "Day Mode" when there is none; answers the
    // name of the current theme. Posts nothing: callers post "Theme changed".
    std::string SetCurrentTheme(const std::string& name);
    std::string GetCurrentThemeName() const;
    bool IsCurrentThemeHidden() const;
    // The names of the themes offered to the user, in table order.
    std::vector<std::string> GetThemeNames() const;
    // The first theme of that name; a new one with the Day Mode colours when there is none. The
    // preferences could not give back a theme named with ":" or "+" (the separators of its keys):
    // such a new name raises std::invalid_argument, whose text says so.
    SVTheme& FindOrAddTheme(const std::string& name);

private:
    const SVTheme* Find(const std::string& name) const;

    std::list<SVTheme> mThemes; // a list, so that themes and the current position stay put
    std::list<SVTheme>::iterator mCurrent;
};
