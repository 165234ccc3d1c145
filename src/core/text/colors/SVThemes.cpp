#include "core/text/colors/SVThemes.h"

#include "core/text/colors/SVThemePreferences.h"

#include <map>
#include <mutex>
#include <stdexcept>

using namespace sv::themes;

namespace {

SVColor Hex(const char* text) { return SVColor::FromHexString(text); }

struct RoleColors {
    const char* role;
    const char* day;
    const char* night;
    const char* midnight;
};

// The ruler outline of Day Mode is the interface grey Gray88 (nullptr here); the derived entries
// are their sources scaled and rounded (Day Mode's state box is white × 0.975, its lane background
// the board background × 0.95 and its lane grid that × 0.95 again).
constexpr RoleColors kRoles[] = {
    {kBackgroundColor, "#ECECECECECEC", "#227722772277", "#141414141414"},
    {kPageColor, "#FFFFFFFFFFFF", "#445544554455", "#1E1E1E1E1E1E"},
    {kBorderStrokeColor, "#C6C6C6C6C6C6", "#000000000000", "#232323232323"},
    {kTextColor, "#000000000000", "#FFFFFFFFFFFF", "#FFFFFFFFFFFF"},
    {kStateBoxBgColor, "#F999F999F999", "#4B2A4B2A4B2A", "#161616161616"},
    {kRulerBkgColor, "#ECECECECECEC", "#227722772277", "#141414141414"},
    {kRulerOutlineColor, nullptr, "#445544554455", "#1E1E1E1E1E1E"},
    {kBoardBkgColor, "#F1F1F1F1F2F2", "#227722772277", "#141414141414"},
    {kBoardForeColor, "#DBDBDBDBDBDB", "#445544554455", "#232323232323"},
    {kBeatBkgColor, "#FFFFFFFFFFFF", "#445544554455", "#1E1E1E1E1E1E"},
    // Deliberately not black and white: (0, 1, 0) and (65535, 65534, 65535).
    {kConnectionBkgColor, "#000000010000", "#FFFFFFFEFFFF", "#FFFFFFFFFFFF"},
    {kOENumberLineBackgroundColor, "#F1F1F1F1F2F2", "#227722772277", "#141414141414"},
    {kOELaneBackgroundColor, "#E5D8E5D8E6CC", "#2B152B152B15", "#191919191919"},
    {kOELaneGridColor, "#DA5ADA5ADB42", "#35DA35DA35DA", "#232323232323"},
    {kControlTextColor, "#808078787878", "#7C7C7C7C7C7C", "#787878787878"},
    {kHelperTextColor, "#BFBFBFBFBFBF", "#929293939393", "#929293939393"},
};

bool IsHiddenName(const std::string& name) { return name == kPrintingMode; }

// The separator of the preferences' compound keys ("Themes:" name "+" role).
constexpr char kGroupSeparator = ':';

} // namespace

// ---- SVTheme

namespace {

// The Day Mode colours as they are now, shared by the themes made with them: made again only when
// the interface grey they hold has changed since they were last made.
std::shared_ptr<SVThemes::SVTheme::Colors> SharedDayModeColors() {
    static std::mutex mutex;
    static std::shared_ptr<SVThemes::SVTheme::Colors> shared;
    static SVColor grey;
    const SVColor now = SVColor::Gray88();
    const std::scoped_lock lock(mutex);
    if (!shared || !(grey == now)) {
        shared = std::make_shared<SVThemes::SVTheme::Colors>(SVThemes::SVTheme::DayModeColors());
        grey = now;
    }
    return shared;
}

} // namespace

SVThemes::SVTheme::SVTheme() : SVTheme(kDayMode) {}

SVThemes::SVTheme::SVTheme(const std::string& name)
    : mName(name), mColors(SharedDayModeColors()), mHidden(IsHiddenName(name)) {}

SVThemes::SVTheme::SVTheme(const std::string& name, const Colors& colors)
    : mName(name), mColors(std::make_shared<Colors>(colors)), mHidden(IsHiddenName(name)) {}

SVColor SVThemes::SVTheme::GetColor(const std::string& role) const {
    const auto found = mColors->find(role);
    return found == mColors->end() ? SVColor::Black() : found->second;
}

SVColor SVThemes::SVTheme::SetColor(const std::string& role, const SVColor& color) {
    // Colours held by another theme too (or kept to be shared) are copied before they change.
    if (mColors.use_count() != 1)
        mColors = std::make_shared<Colors>(*mColors);
    SVColor& slot = mColors->try_emplace(role, SVColor::Black()).first->second;
    const SVColor previous = slot;
    slot = color;
    return previous;
}

void SVThemes::SVTheme::Save(SVThemePreferences& preferences) const {
    if (mName == kDayMode)
        return;
    const std::string prefix = std::string(kThemesKey) + ":" + mName + kSeparator;
    for (const auto& [role, color] : *mColors)
        preferences.SetColor(prefix + role, color);
}

namespace {

// One column of the role table; an empty entry is the interface grey. Every text is a theme, so
// the column is parsed once and copied (a copy keeps the table's order of roles), its empty
// entries then given the interface grey as it is now.
template <const char* RoleColors::*column>
SVThemes::SVTheme::Colors ColumnColors() {
    static const SVThemes::SVTheme::Colors parsed = [] {
        SVThemes::SVTheme::Colors colors;
        for (const RoleColors& entry : kRoles)
            colors.emplace(entry.role, entry.*column ? Hex(entry.*column) : SVColor::Gray88());
        return colors;
    }();
    SVThemes::SVTheme::Colors colors = parsed;
    for (const RoleColors& entry : kRoles) {
        if (!(entry.*column))
            colors.find(entry.role)->second = SVColor::Gray88();
    }
    return colors;
}

} // namespace

SVThemes::SVTheme::Colors SVThemes::SVTheme::DayModeColors() { return ColumnColors<&RoleColors::day>(); }

SVThemes::SVTheme::Colors SVThemes::SVTheme::NightModeColors() { return ColumnColors<&RoleColors::night>(); }

SVThemes::SVTheme::Colors SVThemes::SVTheme::MidnightModeColors() { return ColumnColors<&RoleColors::midnight>(); }

// ---- SVThemes

SVThemes::SVThemes() {
    mThemes.emplace_back();
    mThemes.emplace_back(kPrintingMode);
    mThemes.emplace_back(kNightMode, SVTheme::NightModeColors());
    mThemes.emplace_back(kMidnightMode, SVTheme::MidnightModeColors());
    mCurrent = mThemes.begin();
}

SVThemes::SVThemes(const SVThemePreferences& preferences) : SVThemes() {
    std::string current;
    preferences.GetString(kCurrentThemeKey, current);

    // Keys are theme name, "+", role key, read in ascending order; a key without "+" is taken whole
    // as both. Text that is no colour is kept as the invalid colour.
    std::map<std::string, std::string> entries;
    preferences.GetDictionary(kThemesKey, entries);
    for (const auto& [key, value] : entries) {
        // Saving could not write such an entry back as it stands: it is left as it is stored.
        if (key.find(kGroupSeparator) != std::string::npos)
            continue;
        const std::size_t plus = key.find(kSeparator);
        const std::string name = plus == std::string::npos ? key : key.substr(0, plus);
        const std::string role = plus == std::string::npos ? key : key.substr(plus + 1);
        FindOrAddTheme(name).SetColor(role, SVColor::FromHexString(value));
    }

    if (!current.empty())
        SetCurrentTheme(current);
}

// Saving is the shut-down step's job (Save); at destruction the preferences may be gone already.
SVThemes::~SVThemes() = default;

void SVThemes::Save(SVThemePreferences& preferences) const {
    preferences.SetString(kCurrentThemeKey, mCurrent->GetName());
    for (const SVTheme& theme : mThemes)
        theme.Save(preferences);
}

const SVThemes::SVTheme* SVThemes::Find(const std::string& name) const {
    for (const SVTheme& theme : mThemes) {
        if (theme.GetName() == name)
            return &theme;
    }
    return nullptr;
}

SVColor SVThemes::GetColor(const SVTheme* theme, const std::string& role) const {
    const SVTheme& deciding = theme && theme->GetName() == mCurrent->GetName() ? *theme : *mCurrent;
    return deciding.GetColor(role);
}

SVColor SVThemes::GetDefaultThemeColor(const SVTheme* theme, const std::string& role) const {
    if (theme && theme->GetName() == kDayMode)
        return theme->GetColor(role);
    const SVTheme* day = Find(kDayMode);
    return day ? day->GetColor(role) : SVColor::Black();
}

SVColor SVThemes::GetThemeColor(const std::string& themeName, const std::string& role) const {
    const SVTheme* theme = Find(themeName);
    return theme ? theme->GetColor(role) : SVColor::InvalidColor();
}

void SVThemes::SetThemeColor(SVTheme* theme, const std::string& themeName, const std::string& role,
                             const SVColor& color) {
    if (theme && theme->GetName() == themeName) {
        theme->SetColor(role, color);
        return;
    }
    for (SVTheme& each : mThemes) {
        if (each.GetName() == themeName)
            each.SetColor(role, color);
    }
}

SVColor SVThemes::SetCurrentColor(SVTheme* theme, const std::string& role, const SVColor& color) {
    SVTheme& target = theme && theme->GetName() == mCurrent->GetName() ? *theme : *mCurrent;
    return target.SetColor(role, color);
}

std::string SVThemes::SetCurrentTheme(const std::string& name) {
    if (mCurrent->GetName() == name)
        return name;
    mCurrent = mThemes.begin();
    for (auto it = mThemes.begin(); it != mThemes.end(); ++it) {
        if (it->GetName() == name) {
            mCurrent = it;
            break;
        }
    }
    return mCurrent->GetName();
}

std::string SVThemes::GetCurrentThemeName() const { return mCurrent->GetName(); }

bool SVThemes::IsCurrentThemeHidden() const { return mCurrent->IsHidden(); }

std::vector<std::string> SVThemes::GetThemeNames() const {
    std::vector<std::string> names;
    for (const SVTheme& theme : mThemes) {
        if (!theme.IsHidden())
            names.push_back(theme.GetName());
    }
    return names;
}

SVThemes::SVTheme& SVThemes::FindOrAddTheme(const std::string& name) {
    for (SVTheme& theme : mThemes) {
        if (theme.GetName() == name)
            return theme;
    }
    if (name.find(kGroupSeparator) != std::string::npos || name.find(kSeparator) != std::string::npos)
        throw std::invalid_argument("A theme name cannot contain \":\" or \"+\": \"" + name + "\"");
    return mThemes.emplace_back(name);
}
