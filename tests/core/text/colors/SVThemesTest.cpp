/*
 * Exercises the table of named colour themes, from the built-in colours through lookups and edits
 * to loading and saving. A theme maps role names to colours; the table holds the themes, remembers
 * which one is current and answers a lookup either from there or from a theme object the caller
 * passes in. Lookups by role alone depend on the current theme, while lookups by theme name do
 * not. Themes made with the Day Mode colours share one table until one of them is changed, so
 * several tests check that an edit stays in the theme it was made on. The interface grey in
 * SVColor is state outside the themes that feeds one Day Mode role, so tests that change it put it
 * back.
 */
#include "core/text/colors/SVThemes.h"

#include "support/scoped/SVTestThemePreferences.h"
#include "support/recording/SVTextPrinters.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace sv::themes;
using ThemeNames = std::vector<std::string>;

namespace {

SVColor Hex(const char* text) { return SVColor::FromHexString(text); }

// The 16 roles of a built-in theme. The order matters as well as the content: the test that builds
// a table afresh inserts in this order and then compares the order of iteration, so a new role has
// to stand at the same place here as in the built-in tables.
const char* const kRoleKeys[] = {kBackgroundColor,   kPageColor,        kBorderStrokeColor,
                                 kTextColor,         kStateBoxBgColor,  kRulerBkgColor,
                                 kRulerOutlineColor, kBoardBkgColor,    kBoardForeColor,
                                 kBeatBkgColor,      kConnectionBkgColor, kOENumberLineBackgroundColor,
                                 kOELaneBackgroundColor, kOELaneGridColor, kControlTextColor,
                                 kHelperTextColor};

} // namespace

TEST(SVThemes, BuiltInThemesWithoutPreferences) {
    SVThemes themes;
    // Printing Mode is in the table and answers lookups by name, but it is a hidden theme and so
    // is left out of the list of names.
    EXPECT_EQ(themes.GetThemeNames(), ThemeNames({kDayMode, kNightMode, kMidnightMode}));
    EXPECT_EQ(themes.GetCurrentThemeName(), kDayMode);
    EXPECT_FALSE(themes.IsCurrentThemeHidden());
    // Two kinds of miss give different answers: a role the theme lacks is black, whereas a theme
    // name the table lacks is the invalid colour. Callers can tell the second from a real colour
    // but not the first.
    EXPECT_EQ(themes.GetColor(nullptr, "NoSuchRole"), SVColor::Black());
    EXPECT_EQ(themes.GetThemeColor(kNightMode, "NoSuchRole"), SVColor::Black());
    EXPECT_EQ(themes.GetThemeColor("Sepia", kPageColor), SVColor::InvalidColor());
    EXPECT_EQ(themes.GetThemeColor(kPrintingMode, kPageColor), SVColor::White());
}

TEST(SVThemes, BuiltInColours) {
    // One role with its expected colour in each visible theme, written with four hex digits for
    // each channel. Printing Mode has no column because it must equal Day Mode in every role.
    struct Row {
        const char* role;
        const char* day;
        const char* night;
        const char* midnight;
    };
    const Row rows[] = {
        {kBackgroundColor, "#ECECECECECEC", "#227722772277", "#141414141414"},
        {kPageColor, "#FFFFFFFFFFFF", "#445544554455", "#1E1E1E1E1E1E"},
        {kBorderStrokeColor, "#C6C6C6C6C6C6", "#000000000000", "#232323232323"},
        {kTextColor, "#000000000000", "#FFFFFFFFFFFF", "#FFFFFFFFFFFF"},
        {kStateBoxBgColor, "#F999F999F999", "#4B2A4B2A4B2A", "#161616161616"},
        {kRulerBkgColor, "#ECECECECECEC", "#227722772277", "#141414141414"},
        {kRulerOutlineColor, "#888888888888", "#445544554455", "#1E1E1E1E1E1E"},
        {kBoardBkgColor, "#F1F1F1F1F2F2", "#227722772277", "#141414141414"},
        {kBoardForeColor, "#DBDBDBDBDBDB", "#445544554455", "#232323232323"},
        {kBeatBkgColor, "#FFFFFFFFFFFF", "#445544554455", "#1E1E1E1E1E1E"},
        {kConnectionBkgColor, "#000000010000", "#FFFFFFFEFFFF", "#FFFFFFFFFFFF"},
        {kOENumberLineBackgroundColor, "#F1F1F1F1F2F2", "#227722772277", "#141414141414"},
        {kOELaneBackgroundColor, "#E5D8E5D8E6CC", "#2B152B152B15", "#191919191919"},
        {kOELaneGridColor, "#DA5ADA5ADB42", "#35DA35DA35DA", "#232323232323"},
        {kControlTextColor, "#808078787878", "#7C7C7C7C7C7C", "#787878787878"},
        {kHelperTextColor, "#BFBFBFBFBFBF", "#929293939393", "#929293939393"},
    };
    const SVThemes themes;
    for (const Row& row : rows) {
        EXPECT_EQ(themes.GetThemeColor(kDayMode, row.role).ToHexString(), row.day) << row.role;
        EXPECT_EQ(themes.GetThemeColor(kPrintingMode, row.role).ToHexString(), row.day) << row.role;
        EXPECT_EQ(themes.GetThemeColor(kNightMode, row.role).ToHexString(), row.night) << row.role;
        EXPECT_EQ(themes.GetThemeColor(kMidnightMode, row.role).ToHexString(), row.midnight) << row.role;
    }
    // With the sizes fixed at 16, the rows above cover each table completely; a role added to a
    // theme without a row here fails this check.
    for (const auto& colors : {SVThemes::SVTheme::DayModeColors(), SVThemes::SVTheme::NightModeColors(),
                               SVThemes::SVTheme::MidnightModeColors()})
        EXPECT_EQ(colors.size(), 16u);

    // The derived entries are what their sources give.
    EXPECT_EQ(themes.GetThemeColor(kDayMode, kStateBoxBgColor), SVColor::White().Scale(0.975));
    // Scaled channels are rounded to the nearest whole number. The board's F1F1 is 61937, times
    // 0.95 gives 58840.15, stored as E5D8 (58840). The grid scales that stored value again, so
    // 58840 times 0.95 gives 55898, which is DA5A.
    const SVColor board = themes.GetThemeColor(kDayMode, kBoardBkgColor);
    EXPECT_EQ(themes.GetThemeColor(kDayMode, kOELaneBackgroundColor), board.Scale(0.95));
    EXPECT_EQ(themes.GetThemeColor(kDayMode, kOELaneGridColor), board.Scale(0.95).Scale(0.95));
    // Night Mode derives the state box from its page colour: 4455 is 17493, times 1.1 gives
    // 19242.3, stored as 4B2A (19242).
    EXPECT_EQ(themes.GetThemeColor(kNightMode, kStateBoxBgColor),
              themes.GetThemeColor(kNightMode, kPageColor).Scale(1.1));
    // Midnight Mode starts from the background instead of the page: 1414 is 5140, times 1.1 gives
    // 5654, which is 1616.
    EXPECT_EQ(themes.GetThemeColor(kMidnightMode, kStateBoxBgColor),
              themes.GetThemeColor(kMidnightMode, kBackgroundColor).Scale(1.1));
}

TEST(SVThemes, DayModeRulerOutlineFollowsTheInterfaceGrey) {
    SVColor::RefreshInterfaceColors();
    // Made while the refreshed grey is in force and read only after the grey has been put back.
    // The colour is therefore fixed when the theme is made, not looked up when it is asked for.
    const SVThemes::SVTheme refreshed;
    SVColor::InitializeStandardColors();
    EXPECT_EQ(refreshed.GetColor(kRulerOutlineColor).ToHexString(), "#ECECECECECEC");
    EXPECT_EQ(SVThemes::SVTheme().GetColor(kRulerOutlineColor).ToHexString(), "#888888888888");
}

namespace {

// The interface greys as start-up sets them, or as a refresh sets them again.
void SetInterfaceGreys(bool refreshed) {
    if (refreshed)
        SVColor::RefreshInterfaceColors();
    else
        SVColor::InitializeStandardColors();
}

} // namespace

// The colours of a built-in theme, however often made and under either interface grey, are the
// table built afresh in the order of its roles: the same roles, colours and order of iteration
// (what saving a theme walks).
TEST(SVThemes, BuiltInColoursMadeAgainAreTheTableBuiltAfresh) {
    using Colors = SVThemes::SVTheme::Colors;
    using Entries = std::vector<std::pair<std::string, SVColor>>;
    // Going back to the start-up grey in the third pass shows that colours kept from the refreshed
    // pass are not handed out again once the grey has changed.
    for (const bool refreshed : {false, true, false}) {
        SetInterfaceGreys(refreshed);
        // The second round asks again under an unchanged grey, where an already made table may be
        // reused and must still give the same result.
        for (int round = 0; round < 2; ++round) {
            for (const Colors& made : {SVThemes::SVTheme::DayModeColors(), SVThemes::SVTheme::NightModeColors(),
                                       SVThemes::SVTheme::MidnightModeColors()}) {
                // Filled role by role in the order of kRoleKeys, with at() throwing if a role is
                // missing. Both tables are compared as vectors of pairs, so a different order of
                // iteration fails even when the contents are equal.
                Colors afresh;
                for (const char* role : kRoleKeys)
                    afresh.emplace(role, made.at(role));
                EXPECT_EQ(Entries(made.begin(), made.end()), Entries(afresh.begin(), afresh.end()));
            }
            EXPECT_EQ(SVThemes::SVTheme().GetColor(kRulerOutlineColor), SVColor::Gray88());
            EXPECT_EQ(SVThemes::SVTheme(kPrintingMode).GetColors(), SVThemes::SVTheme::DayModeColors());
        }
    }
    // The greys are process-wide and outlive this test, so the start-up values are left behind for
    // the tests that expect #888888888888.
    SVColor::InitializeStandardColors();
}

// Themes made one after another share the Day Mode table: each answers what a theme holding the
// table built afresh under the interface grey of the moment answers, in the same order of roles,
// and a colour set in one of them leaves the others and the table as they were.
TEST(SVThemes, ThemesSharingTheDayModeTableAnswerAsTablesOfTheirOwn) {
    using Entries = std::vector<std::pair<std::string, SVColor>>;
    for (const bool refreshed : {false, true, false}) {
        SetInterfaceGreys(refreshed);
        // The reference is taken before any theme is edited. If an edit below leaked into the
        // shared table, later comparisons would differ from this copy.
        const SVThemes::SVTheme::Colors afresh = SVThemes::SVTheme::DayModeColors();
        const Entries expected(afresh.begin(), afresh.end());
        SVThemes::SVTheme first;
        SVThemes::SVTheme second(kPrintingMode);
        // Copied before the first edit, so the copy and its source still hold the same colours at
        // this point and must part when the source is changed.
        SVThemes::SVTheme copied = first;
        for (const SVThemes::SVTheme* theme : {&first, &second, &copied})
            EXPECT_EQ(Entries(theme->GetColors().begin(), theme->GetColors().end()), expected);
        // SetColor returns the colour it replaces: white from the Day Mode table at first, then
        // the colour set one line earlier, and black for a role the theme did not have.
        EXPECT_EQ(first.SetColor(kPageColor, Hex("#123412341234")), SVColor::White());
        EXPECT_EQ(first.SetColor(kPageColor, Hex("#222222222222")), Hex("#123412341234"));
        EXPECT_EQ(first.SetColor("NewRole", Hex("#111111111111")), SVColor::Black());
        EXPECT_EQ(first.GetColor(kPageColor), Hex("#222222222222"));
        // Replacing the page colour twice adds no entry; only the new role does, which makes 17.
        EXPECT_EQ(first.GetColors().size(), afresh.size() + 1);
        for (const SVThemes::SVTheme* theme : {&second, &copied})
            EXPECT_EQ(Entries(theme->GetColors().begin(), theme->GetColors().end()), expected);
        // A theme made after the edits starts from the untouched Day Mode colours, without the new
        // role and with the grey of this pass.
        const SVThemes::SVTheme later;
        EXPECT_EQ(Entries(later.GetColors().begin(), later.GetColors().end()), expected);
        EXPECT_EQ(later.GetColor(kRulerOutlineColor), SVColor::Gray88());
    }
    SVColor::InitializeStandardColors();
}

// Two roads to one answer: themes made with the Day Mode colours, which share them, answer as
// themes given copies of their own, through colours set on one of them, on a copy, on a theme
// assigned from another, and a change of the interface grey between the themes made.
TEST(SVThemes, ThemesSharingTheDayModeColoursAnswerAsThoseWithCopies) {
    using Entries = std::vector<std::pair<std::string, SVColor>>;
    const auto entries = [](const SVThemes::SVTheme& theme) {
        return Entries(theme.GetColors().begin(), theme.GetColors().end());
    };
    const SVColor red = SVColor::FromHexString("#FFFF00000000");
    SVColor::InitializeStandardColors();
    // From here each theme comes in two forms: one made by default, which shares the Day Mode
    // colours, and one named with \"Own\", which is given a table of its own. The same steps are
    // applied to both, and the loop at the end compares them.
    SVThemes::SVTheme first;
    SVThemes::SVTheme firstOwn(kDayMode, SVThemes::SVTheme::DayModeColors());
    SVThemes::SVTheme second;
    SVThemes::SVTheme secondOwn(kDayMode, SVThemes::SVTheme::DayModeColors());
    SVThemes::SVTheme copy(first);
    SVThemes::SVTheme copyOwn(firstOwn);
    // The replaced colours are compared too, so both forms must agree on what was there before the
    // edit as well as on the result.
    EXPECT_EQ(first.SetColor(kPageColor, red), firstOwn.SetColor(kPageColor, red));
    EXPECT_EQ(copy.SetColor(kBackgroundColor, red), copyOwn.SetColor(kBackgroundColor, red));
    // Starting from Night Mode makes the assignment replace both name and colours. The edit that
    // follows must then stay in the assigned theme and leave the one it was assigned from alone.
    SVThemes::SVTheme assigned(kNightMode, SVThemes::SVTheme::NightModeColors());
    SVThemes::SVTheme assignedOwn(kNightMode, SVThemes::SVTheme::NightModeColors());
    assigned = second;
    assignedOwn = secondOwn;
    EXPECT_EQ(assigned.SetColor(kRulerOutlineColor, red), assignedOwn.SetColor(kRulerOutlineColor, red));
    // The next pair is made under the refreshed grey and the one after it under the start-up grey,
    // while the earlier themes are still alive and must keep the outline they were made with.
    SVColor::RefreshInterfaceColors();
    const SVThemes::SVTheme later;
    const SVThemes::SVTheme laterOwn(kDayMode, SVThemes::SVTheme::DayModeColors());
    SVColor::InitializeStandardColors();
    const SVThemes::SVTheme again;
    const SVThemes::SVTheme againOwn(kDayMode, SVThemes::SVTheme::DayModeColors());
    const std::vector<std::pair<const SVThemes::SVTheme*, const SVThemes::SVTheme*>> pairs = {
        {&first, &firstOwn}, {&second, &secondOwn}, {&copy, &copyOwn},
        {&assigned, &assignedOwn}, {&later, &laterOwn}, {&again, &againOwn}};
    for (const auto& [shared, own] : pairs) {
        EXPECT_EQ(entries(*shared), entries(*own));
        EXPECT_EQ(shared->GetName(), own->GetName());
    }
    // Comparing the pairs would also pass if both forms were wrong in the same way, so a few
    // colours are checked against fixed values.
    EXPECT_EQ(first.GetColor(kPageColor), red);
    EXPECT_NE(second.GetColor(kPageColor), red);
    EXPECT_EQ(later.GetColor(kRulerOutlineColor).ToHexString(), "#ECECECECECEC");
    EXPECT_EQ(again.GetColor(kRulerOutlineColor).ToHexString(), "#888888888888");
}

TEST(SVThemes, MakingAThemeCurrent) {
    SVThemes themes;
    // SetCurrentTheme returns the name that really became current, which need not be the one asked
    // for.
    EXPECT_EQ(themes.SetCurrentTheme(kNightMode), kNightMode);
    EXPECT_EQ(themes.GetColor(nullptr, kPageColor), Hex("#445544554455"));
    EXPECT_EQ(themes.SetCurrentTheme(kNightMode), kNightMode);
    // The system choice and a name without a theme both end at Day Mode; the theme that was
    // current before is not kept. A hidden theme can still be made current by its name.
    EXPECT_EQ(themes.SetCurrentTheme(kSystem), kDayMode);
    EXPECT_EQ(themes.SetCurrentTheme(kPrintingMode), kPrintingMode);
    EXPECT_TRUE(themes.IsCurrentThemeHidden());
    EXPECT_EQ(themes.SetCurrentTheme("Removed Theme"), kDayMode);
}

TEST(SVThemes, ATextsOwnThemeShowsOnlyWhileItsNameIsCurrent) {
    SVThemes themes;
    SVThemes::SVTheme text; // a text object's own theme, "Day Mode"
    const SVColor yellow = SVColor::Yellow();
    // The passed theme is called Day Mode, the same as the name given, so the colour goes there
    // and the table's Day Mode stays white.
    themes.SetThemeColor(&text, kDayMode, kPageColor, yellow);
    EXPECT_EQ(themes.GetThemeColor(kDayMode, kPageColor), SVColor::White()); // only the text's theme changed

    EXPECT_EQ(themes.GetColor(&text, kPageColor), yellow);
    EXPECT_EQ(themes.GetDefaultThemeColor(&text, kPageColor), yellow);
    themes.SetCurrentTheme(kNightMode);
    EXPECT_EQ(themes.GetColor(&text, kPageColor), Hex("#445544554455"));
    // The default lookup does not follow the current theme: it still answers from the text's Day
    // Mode while Night Mode is current, and from the table's Day Mode when no theme is passed.
    EXPECT_EQ(themes.GetDefaultThemeColor(&text, kPageColor), yellow);
    EXPECT_EQ(themes.GetDefaultThemeColor(nullptr, kPageColor), SVColor::White());

    // SetCurrentColor goes to the text's theme only while its name is current.
    EXPECT_EQ(themes.SetCurrentColor(&text, kTextColor, SVColor::Red()), SVColor::White());
    // The previous colour returned above was white, Night Mode's text colour, which shows that the
    // write went to the table. The text's own black is unchanged.
    EXPECT_EQ(text.GetColor(kTextColor), SVColor::Black());
    EXPECT_EQ(themes.GetThemeColor(kNightMode, kTextColor), SVColor::Red());
    themes.SetCurrentTheme(kDayMode);
    // With Day Mode current again the names match and the write goes to the text's theme. Black
    // comes back because the role did not exist there yet.
    EXPECT_EQ(themes.SetCurrentColor(&text, "NewRole", SVColor::Blue()), SVColor::Black());
    EXPECT_EQ(text.GetColor("NewRole"), SVColor::Blue());
}

TEST(SVThemes, SettingByNameReachesEveryThemeOfThatName) {
    SVThemes themes;
    // A theme made from a name alone starts with the Day Mode colours, even under the name Night
    // Mode; hence the white page colour below.
    SVThemes::SVTheme other(kNightMode);
    themes.SetThemeColor(&other, kMidnightMode, kPageColor, SVColor::Red()); // names differ: the table's theme
    EXPECT_EQ(themes.GetThemeColor(kMidnightMode, kPageColor), SVColor::Red());
    EXPECT_EQ(other.GetColor(kPageColor), SVColor::White());
    // Setting a colour under an unknown name does nothing and creates no theme. Only
    // FindOrAddTheme adds one.
    themes.SetThemeColor(nullptr, "Nobody", kPageColor, SVColor::Red());
    EXPECT_EQ(themes.GetThemeNames().size(), 3u);

    // The reference is kept across two further additions and then written through, so the table
    // must store its themes where growth does not move them.
    SVThemes::SVTheme& added = themes.FindOrAddTheme("Sepia");
    EXPECT_EQ(&themes.FindOrAddTheme("Sepia"), &added);
    themes.FindOrAddTheme("Another");
    themes.FindOrAddTheme("Third");
    added.SetColor(kPageColor, SVColor::Orange()); // themes stay put when others are added
    EXPECT_EQ(themes.GetThemeColor("Sepia", kPageColor), SVColor::Orange());
    EXPECT_EQ(themes.GetThemeColor("Sepia", kTextColor), SVColor::Black());
    EXPECT_EQ(themes.GetThemeNames(), ThemeNames({kDayMode, kNightMode, kMidnightMode, "Sepia", "Another", "Third"}));
}

TEST(SVThemes, ThemesFromThePreferences) {
    SVTestThemePreferences preferences;
    preferences.strings[kCurrentThemeKey] = "Sepia";
    // Keys have the form theme, plus sign, role. The entries cover a new theme, the hidden one, a
    // value that is no colour and a key without a plus sign.
    preferences.dictionaries[kThemesKey] = {
        {"Sepia+PageColor", "#F0F0E0E0C0C0"},
        {"Printing Mode+TextColor", "#111111111111"},
        {"Night Mode+BackgroundColor", "not a colour"},
        {"Alpha+HelperTextColor", "#000000000000"},
        {"Plain", "#123412341234"},
    };
    const SVThemes themes(preferences);
    // Names that only the preferences give follow the built-in themes, in key order.
    EXPECT_EQ(themes.GetThemeNames(), ThemeNames({kDayMode, kNightMode, kMidnightMode, "Alpha", "Plain", "Sepia"}));
    EXPECT_EQ(themes.GetCurrentThemeName(), "Sepia");
    EXPECT_EQ(themes.GetColor(nullptr, kPageColor), Hex("#F0F0E0E0C0C0"));
    EXPECT_EQ(themes.GetColor(nullptr, kTextColor), SVColor::Black()); // the Day Mode colours otherwise
    EXPECT_EQ(themes.GetThemeColor(kPrintingMode, kTextColor), Hex("#111111111111"));
    // A value that cannot be read is not skipped: it replaces the built-in background with the
    // invalid colour.
    EXPECT_EQ(themes.GetThemeColor(kNightMode, kBackgroundColor), SVColor::InvalidColor());
    // Without a plus sign the whole key serves as both theme name and role name.
    EXPECT_EQ(themes.GetThemeColor("Plain", "Plain"), Hex("#123412341234"));
    EXPECT_EQ(preferences.writes, 0);

    SVTestThemePreferences unknown;
    unknown.strings[kCurrentThemeKey] = "Gone";
    // A stored current name that no theme carries falls back to Day Mode, as SetCurrentTheme does.
    EXPECT_EQ(SVThemes(unknown).GetCurrentThemeName(), kDayMode);
}

TEST(SVThemes, SaveWritesEveryThemeButDayMode) {
    SVTestThemePreferences preferences;
    {
        SVThemes themes;
        themes.SetCurrentTheme(kMidnightMode);
        themes.FindOrAddTheme("Sepia").SetColor(kPageColor, SVColor::Orange());
        themes.SetThemeColor(nullptr, kNightMode, kPageColor, SVColor::Mint());
        themes.Save(preferences);
    }
    EXPECT_EQ(preferences.strings[kCurrentThemeKey], kMidnightMode);
    const auto& saved = preferences.dictionaries[kThemesKey];
    // Printing, Night and Midnight Mode give 3 times 16 entries, and the added theme gives its
    // full 16 although only one of its colours was set, because it began as a copy of Day Mode.
    EXPECT_EQ(saved.size(), 48u + 16u);
    for (const char* role : kRoleKeys) {
        EXPECT_EQ(saved.count(std::string(kDayMode) + "+" + role), 0u) << role;
        for (const char* theme : {kPrintingMode, kNightMode, kMidnightMode, "Sepia"})
            EXPECT_EQ(saved.count(std::string(theme) + "+" + role), 1u) << theme << " " << role;
    }
    EXPECT_EQ(saved.at("Night Mode+PageColor"), SVColor::Mint().ToHexString());
    EXPECT_EQ(saved.at("Sepia+PageColor"), SVColor::Orange().ToHexString());
    EXPECT_EQ(saved.at("Printing Mode+ConnectionBkgColor"), "#000000010000");

    // What was saved builds the same table again.
    const SVThemes again(preferences);
    EXPECT_EQ(again.GetCurrentThemeName(), kMidnightMode);
    // Printing Mode was saved and is read back, yet it stays hidden and does not turn up as an
    // extra name.
    EXPECT_EQ(again.GetThemeNames(), ThemeNames({kDayMode, kNightMode, kMidnightMode, "Sepia"}));
    EXPECT_EQ(again.GetThemeColor(kNightMode, kPageColor), SVColor::Mint());
    EXPECT_EQ(again.GetThemeColor("Sepia", kPageColor), SVColor::Orange());
}

// Destroying the table, also the process-wide one, leaves the preferences alone: only the
// shut-down step saves, while the preferences still exist.
TEST(SVThemes, DestructionSavesNothing) {
    SVTestThemePreferences preferences;
    preferences.dictionaries[kThemesKey] = {{"Sepia+PageColor", "#F0F0E0E0C0C0"}};
    { const SVThemes themes(preferences); }
    EXPECT_EQ(preferences.writes, 0);

    // The creator holds a reference to the local preferences, so it has to be cleared before this
    // test returns.
    SVAbstractSingleton<SVThemes>::SetCreator([&preferences] { return std::make_unique<SVThemes>(preferences); });
    SVAbstractSingleton<SVThemes>::Reset();
    // Installs a table built from these preferences as the process-wide one, after the previous
    // instance has been dropped.
    SVAbstractSingleton<SVThemes>::GetInstance(std::make_unique<SVThemes>(preferences));
    ASSERT_TRUE(SVThemes::GetInstance());
    EXPECT_EQ(SVThemes::GetInstance()->GetThemeColor("Sepia", kPageColor), Hex("#F0F0E0E0C0C0"));
    SVThemes::GetInstance()->SetCurrentTheme(kNightMode);
    SVThemes::GetInstance()->Save(preferences);
    // Taken after the explicit save, so that any further write can only come from the destruction
    // that follows.
    const int writesOfSave = preferences.writes;
    SVAbstractSingleton<SVThemes>::Reset();
    EXPECT_EQ(preferences.writes, writesOfSave);
    EXPECT_EQ(preferences.strings[kCurrentThemeKey], kNightMode);
    // Removes the creator with its reference to the local preferences, then installs a default
    // table so that later tests find Day Mode current.
    SVAbstractSingleton<SVThemes>::SetCreator(nullptr);
    SVAbstractSingleton<SVThemes>::GetInstance(std::make_unique<SVThemes>());
    EXPECT_EQ(SVThemes::GetInstance()->GetCurrentThemeName(), kDayMode);
}
