/*
 * Carries out what the onboarding flow decides: answers become online preferences followed by a
 * notification, and the theme choice becomes an application setting. The choices wait in public
 * fields until Finish stores them, closes the steps, applies the theme and brings up the launch
 * dialog, in that order. Labels and theme names come from tables indexed by the stored code, so
 * the order of a table's entries is part of the stored format. The media pages stand apart from
 * the flow and need only a preference and the video player.
 */
#include "model/onboarding/SVPersona.h"

#include "core/services/app/SVAppPrefs.h"
#include "core/services/app/SVUsageEvents.h"
#include "core/services/app/SVVideoPlayer.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVApplicationMessages.h"
#include "core/services/prefs/SVOnlinePreferences.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/text/colors/SVThemes.h"
#include "model/app/SVOnLaunchDialogController.h"
#include "model/commands/SVThemeCommand.h"
#include "model/onboarding/SVCachedOnlinePreferences.h"

#include <array>
#include <exception>
#include <utility>

namespace {

// A local static is created at first use, so the hook can be installed at any point of the start
// without depending on the order of static initialization.
SVPersona::SystemAppearanceHook& SystemAppearance() {
    static SVPersona::SystemAppearanceHook hook;
    return hook;
}

// A missing value reads as 0, the same code as a skipped answer, so callers cannot tell the two
// apart.
std::int32_t OnlineInt(const char* key) {
    std::int32_t value = 0;
    return GetOnlinePreferenceInt(key, value) ? value : 0;
}

template <std::size_t N>
std::string LabelOf(const std::array<const char*, N>& labels, std::int32_t code) {
    // The sign is tested before the cast, which would turn -1 into a huge index. With the three
    // experience labels, 2 gives "Experienced" while 3 and -1 give "Unknown".
    if (code < 0 || static_cast<std::size_t>(code) >= N)
        return "Unknown";
    return labels[static_cast<std::size_t>(code)];
}

// The position is the stored code: inserting or reordering entries would change the meaning of
// answers already stored. New labels belong at the end.
constexpr std::array<const char*, 3> kExperienceLabels{"Skipped", "Beginner", "Experienced"};
constexpr std::array<const char*, 7> kFormatLabels{"None",       "Screenplay",    "Series", "Stage",
                                                   "Manuscript", "Graphic Novel", "Podcast"};
// Indexed by mTheme, whose initial 0 therefore means the system theme.
constexpr std::array<const char*, 4> kThemeNames{sv::themes::kSystem, sv::themes::kDayMode, sv::themes::kNightMode,
                                                 sv::themes::kMidnightMode};

// The usage event of a confirmed theme choice; empty for another name.
std::string ThemeEvent(const std::string& name) {
    static const std::array<std::pair<const char*, const char*>, 4> events{{
        {sv::themes::kSystem, "ChooseSystem"},
        {sv::themes::kDayMode, "ChooseDayMode"},
        {sv::themes::kNightMode, "ChooseNightMode"},
        {sv::themes::kMidnightMode, "ChooseMidnightMode"},
    }};
    for (const auto& [theme, event] : events)
        if (name == theme)
            return event;
    return {};
}

} // namespace

// A borrowed pointer, read once here; it may be null, so each use tests it.
SVPersona::SVPersona() : mAppPrefs(SVAppPrefs::GetInstance().get()) {}

SVPersona::~SVPersona() = default;

void SVPersona::SetSystemAppearanceHook(SystemAppearanceHook hook) { SystemAppearance() = std::move(hook); }

void SVPersona::PostPreferenceChanged(const std::string& key, const std::string& label) {
    // The message lives on the stack and the notification only points to it, so a receiver must
    // not keep the pointer after this method returns.
    SVOnboardingMessage message(key, label);
    SVNotificationCenter::GetInstance().Dispatch(SVNotification(&message, nullptr));
}

void SVPersona::SetWritingExperience(std::int32_t code) {
    // Stored before it is announced, so a receiver that reads the preference back does so after
    // the write. The two setters below keep the same order.
    SetOnlinePreferenceInt(kWritingExperienceKey, code);
    PostPreferenceChanged(kWritingExperienceKey, GetExperienceLabel(code));
}

void SVPersona::SetProductExperience(std::int32_t code) {
    SetOnlinePreferenceInt(kProductExperienceKey, code);
    PostPreferenceChanged(kProductExperienceKey, GetExperienceLabel(code));
}

void SVPersona::SetWritingFormat(std::int32_t code) {
    SetOnlinePreferenceInt(kWritingFormatKey, code);
    PostPreferenceChanged(kWritingFormatKey, GetFormatLabel(code));
}

std::int32_t SVPersona::GetWritingExperience() const { return OnlineInt(kWritingExperienceKey); }

std::int32_t SVPersona::GetProductExperience() const { return OnlineInt(kProductExperienceKey); }

std::int32_t SVPersona::GetWritingFormat() const {
    // A stored 0 counts as no answer here, unlike in the two getters above. With 0 or nothing
    // online and 4 in the local copy, the result is 4, "Manuscript".
    if (const std::int32_t online = OnlineInt(kWritingFormatKey); online != 0)
        return online;
    std::int32_t local = 0;
    return SVCachedOnlinePreferences::GetLocalInt(kWritingFormatKey, local) ? local : 0;
}

std::string SVPersona::GetExperienceLabel(std::int32_t code) { return LabelOf(kExperienceLabels, code); }

std::string SVPersona::GetFormatLabel(std::int32_t code) { return LabelOf(kFormatLabels, code); }

std::string SVPersona::GetThemeName(std::int32_t choice) {
    return choice < 0 || choice >= static_cast<std::int32_t>(kThemeNames.size()) ? std::string()
                                                                                 : kThemeNames[choice];
}

std::string SVPersona::GetGoalsHeadline(std::int32_t writingExperience) {
    // Codes 0 and 1 share the beginner's text, so a writer who skipped the question gets the
    // gentler wording; GetGoalsSuggestion draws the same line.
    return writingExperience > 1 ? "Let's set some goals to\nincrease your productivity."
                                 : "Let's set some goals to\nkick-start your productivity.";
}

std::string SVPersona::GetGoalsSuggestion(std::int32_t writingExperience) {
    return writingExperience > 1 ? "Since you're experienced, reasonable goals could be:\n3 pages a day, 45 minutes a day."
                                 : "When you're starting out, reasonable goals could be:\n1 page a day, 25 minutes a day.";
}

void SVPersona::ApplyTheme(const std::string& themeName, bool skipped) {
    if (themeName.empty())
        return;
    // Skipping changes only the reported event, not the theme: "Night Mode" with skipped set
    // reports "ChooseSkipTheme" and is still applied below.
    if (const std::string event = skipped ? "ChooseSkipTheme" : ThemeEvent(themeName); !event.empty())
        TrackUsageEvent(kOnboardCategory, event);
    if (themeName == sv::themes::kSystem) {
        UseSystemAppearance();
        return;
    }
    // Cleared before the named theme is set, as a fixed theme and following the system exclude
    // each other.
    if (mAppPrefs)
        mAppPrefs->SetUseSystemMode(false);
    if (const auto& themes = SVThemes::GetInstance())
        themes->SetCurrentTheme(themeName);
    // Posted last, so receivers that ask for the current theme do so after the change. The system
    // path returns earlier and leaves the change to the hook.
    SVNotificationCenter::GetInstance().PostNotification(SVThemeCommand::kThemeChanged);
}

void SVPersona::UseSystemAppearance() {
    if (mAppPrefs)
        mAppPrefs->SetUseSystemMode(true);
    // Calling an empty std::function throws, so a platform that installed no hook gets just the
    // setting.
    if (const SystemAppearanceHook& hook = SystemAppearance())
        hook();
}

void SVPersona::Finish() {
    // The answers count only as a set: 2, 1, 0 becomes 0, 0, 0, while 2, 1, 4 is stored as it is.
    if (mWritingExperience == 0 || mProductExperience == 0 || mWritingFormat == 0)
        mWritingExperience = mProductExperience = mWritingFormat = 0;
    // Set before ShowCurrentStep, which takes no argument and has to find the new step in the
    // field.
    mStep = -1;
    ShowCurrentStep();
    SetWritingExperience(mWritingExperience);
    SetProductExperience(mProductExperience);
    SetWritingFormat(mWritingFormat);
    // mTheme is used even when the page was never confirmed: a choice of 2 with mThemeChosen false
    // still applies "Night Mode".
    ApplyTheme(GetThemeName(mTheme), !mThemeChosen);
    ShowLaunchDialog();
}

bool SVPersona::ShowLaunchDialog() {
    SVOnLaunchDialogController* launch = SVOnLaunchDialogController::GetCurrent();
    if (!launch)
        return false;
    launch->Show();
    return true;
}

void SVPersona::PlayMediaPage(const std::string& page) const {
    std::string folder;
    try {
        SVPreferences().GetString(kMediaFolderKey, folder);
    } catch (const std::exception&) {
        return;
    }
    SVVideoPlayer* player = SVVideoPlayer::GetInstance().get();
    // rfind with position 0 tests only the start of the text. An empty folder fails the test too,
    // which keeps back() below from being called on an empty string.
    if (!player || folder.rfind("https://", 0) != 0)
        return;
    // A folder ending in "media" and one ending in "media/" both lead to "media/whats_new.html".
    if (folder.back() != '/')
        folder += '/';
    player->LoadURL(folder + page);
}

void SVPersona::ShowWhatsNewPage() const { PlayMediaPage(kWhatsNewPage); }

void SVPersona::ShowQuickStartPage() const { PlayMediaPage(kQuickStartPage); }
