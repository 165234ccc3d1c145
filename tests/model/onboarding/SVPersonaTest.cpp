/*
 * Tests what the onboarding questions do with their answers: the labels, storing and announcing,
 * applying a theme, finishing early and playing the introductory pages. The persona's window is
 * replaced by a log, and an observer collects the messages it sends. An answer goes from a setter
 * into the save cache and reaches the account store on Flush(); Restart() then swaps the caches so
 * that later reads have to come from the store. The objects involved are shared by the whole
 * process, so the fixture replaces them before and after each test.
 */
#include "core/services/app/SVAppPrefs.h"
#include "core/services/app/SVUsageEvents.h"
#include "core/services/app/SVVideoPlayer.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVObserver.h"
#include "core/services/notify/messages/SVApplicationMessages.h"
#include "core/text/colors/SVThemes.h"
#include "model/onboarding/SVAccountService.h"
#include "model/onboarding/SVCachedOnlinePreferences.h"
#include "model/onboarding/SVLocalAccountService.h"
#include "model/onboarding/SVOnlinePreferenceLoadCache.h"
#include "model/onboarding/SVOnlinePreferenceSaveCache.h"
#include "model/onboarding/SVPersona.h"
#include "model/onboarding/SVPersonaFactory.h"
#include "support/recording/SVRecordingFeatureUses.h"
#include "support/runtime/ManualPeriodicActionFactory.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVTempHome.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A persona whose window is a log of what it was asked to show.
class TestPersona : public SVPersona {
public:
    void Run() override { log.push_back("run"); }
    void ShowCurrentStep() override { log.push_back("step " + std::to_string(mStep)); }
    // The base class's answer goes into the log, while the caller is told true either way.
    bool ShowLaunchDialog() override {
        log.push_back(SVPersona::ShowLaunchDialog() ? "launch dialog" : "no launch dialog");
        return true;
    }
    std::vector<std::string> log;
};

// Every "Onboarding Preference Changed" message and every "Theme changed" notice, in order.
class MessageLog : public SVObserver {
public:
    // Messages sent before this object exists are not in its entries, so tests create it after
    // their own preparations.
    MessageLog() {
        SVNotificationCenter::GetInstance().AddObserver(this, "Onboarding Preference Changed");
        SVNotificationCenter::GetInstance().AddObserver(this, "Theme changed");
    }
    // The centre was given a pointer to this object, so it has to be taken out before the object
    // goes.
    ~MessageLog() override { SVNotificationCenter::GetInstance().RemoveObserver(this, ""); }
    void Notify(const SVNotification& notification) override {
        const auto* message = dynamic_cast<const SVAnalyticsMessage*>(notification.GetMessage());
        // A message with a property is entered as name and value, such as "onboard.format=Stage";
        // a notice without one is entered by its name, "Theme changed".
        entries.push_back(message ? message->GetPropertyName() + "=" + message->GetPropertyValue()
                                  : notification.GetName());
    }
    std::vector<std::string> entries;
};

class PersonaTest : public ::testing::Test {
protected:
    // The caches and the store are renewed first, so that the themes and preferences made next
    // already stand on them.
    PersonaTest() {
        Restart();
        SVThemes::GetInstance(std::make_unique<SVThemes>());
        SVAppPrefs::GetInstance(std::make_unique<SVAppPrefs>());
        SVPersona::SetSystemAppearanceHook([this] { ++systemAppearances; });
    }
    ~PersonaTest() override {
        // The hook holds a pointer to this fixture and must be gone before the fixture is.
        SVPersona::SetSystemAppearanceHook({});
        SVAppPrefs::GetInstance(std::make_unique<SVAppPrefs>());
        SVThemes::GetInstance(std::make_unique<SVThemes>());
        Restart();
        // Comes after Restart(), which installs the cached preferences once more.
        SVOnlinePreferenceImp::Reset();
    }
    // A new run: fresh caches over the store of this machine.
    static void Restart() {
        // Writes not yet sent wait in the save cache, so tests that want an answer back after a
        // restart call Flush() first.
        SVOnlinePreferenceLoadCache::GetInstance(std::make_unique<SVOnlinePreferenceLoadCache>());
        SVOnlinePreferenceSaveCache::GetInstance(std::make_unique<SVOnlinePreferenceSaveCache>());
        SVAccountService::GetInstance(std::make_unique<SVLocalAccountService>());
        SVCachedOnlinePreferences::Install();
    }

    SVTempHome home;
    SVScopedPreferences preferences;
    ScopedManualPeriodicActionFactory timers;
    SVScopedRecordingUsageEvents recorded;
    // Refers to the list inside the recorder above, which therefore has to be declared first.
    std::vector<std::string>& events = recorded.GetEvents();
    // Counts the calls of the system appearance hook; ApplyTheme() is expected to cause one for
    // "System".
    int systemAppearances = 0;
};

TEST(PersonaLabelsTest, CodesHaveTheirLabelsAndGoalTexts) {
    // Each table runs from one below the lowest valid code to one above the highest, here -1 and 3
    // around 0 to 2, so both edges are checked.
    const std::vector<std::pair<int, std::string>> experience{
        {-1, "Unknown"}, {0, "Skipped"}, {1, "Beginner"}, {2, "Experienced"}, {3, "Unknown"}};
    for (const auto& [code, label] : experience)
        EXPECT_EQ(SVPersona::GetExperienceLabel(code), label) << code;
    const std::vector<std::pair<int, std::string>> formats{
        {-1, "Unknown"}, {0, "None"},          {1, "Screenplay"}, {2, "Series"}, {3, "Stage"},
        {4, "Manuscript"}, {5, "Graphic Novel"}, {6, "Podcast"},    {7, "Unknown"}};
    for (const auto& [code, label] : formats)
        EXPECT_EQ(SVPersona::GetFormatLabel(code), label) << code;
    const std::vector<std::pair<int, std::string>> themes{
        {-1, ""}, {0, "System"}, {1, "Day Mode"}, {2, "Night Mode"}, {3, "Midnight Mode"}, {4, ""}};
    for (const auto& [choice, name] : themes)
        EXPECT_EQ(SVPersona::GetThemeName(choice), name) << choice;
    // Someone who skipped the question (0) gets the same goal texts as a beginner (1).
    for (int level : {0, 1}) {
        EXPECT_EQ(SVPersona::GetGoalsHeadline(level), "Let's set some goals to\nkick-start your productivity.");
        EXPECT_EQ(SVPersona::GetGoalsSuggestion(level),
                  "When you're starting out, reasonable goals could be:\n1 page a day, 25 minutes a day.");
    }
    EXPECT_EQ(SVPersona::GetGoalsHeadline(2), "Let's set some goals to\nincrease your productivity.");
    EXPECT_EQ(SVPersona::GetGoalsSuggestion(2),
              "Since you're experienced, reasonable goals could be:\n3 pages a day, 45 minutes a day.");
}

// The inner block ends the first persona and its log before the restart, so the second persona can
// know the answers from the store alone.
TEST_F(PersonaTest, EachStoredAnswerIsAnnouncedOnceAndSurvivesARestart) {
    {
        MessageLog log;
        TestPersona persona;
        persona.SetWritingExperience(2);
        persona.SetProductExperience(1);
        persona.SetWritingFormat(5);
        // There is no format 9, yet the answer is still announced, under the label "Unknown".
        persona.SetWritingFormat(9);
        EXPECT_EQ(log.entries, (std::vector<std::string>{"onboard.experience.writing=Experienced",
                                                         "onboard.experience.sv=Beginner",
                                                         "onboard.format=Graphic Novel", "onboard.format=Unknown"}));
        // Set after the messages were compared, so the value that has to survive is a valid one
        // and the last of three writes.
        persona.SetWritingFormat(4);
        SVOnlinePreferenceSaveCache::GetInstance()->Flush();
    }
    Restart();
    TestPersona persona;
    EXPECT_EQ(persona.GetWritingExperience(), 2);
    EXPECT_EQ(persona.GetProductExperience(), 1);
    EXPECT_EQ(persona.GetWritingFormat(), 4);
}

// Without the account store the experience answers are unknown (0) while the format falls back on
// the copy of this machine.
TEST_F(PersonaTest, AnUnreachableStoreLeavesOnlyTheLocalFormat) {
    TestPersona persona;
    persona.SetWritingExperience(2);
    persona.SetWritingFormat(3);
    SVOnlinePreferenceSaveCache::GetInstance()->Flush();
    Restart();
    // Must follow Restart(), which puts a store in place. The caches are then empty and there is
    // nothing to fill them from, so the 2 given above reads back as 0.
    SVAccountService::Reset();
    EXPECT_EQ(persona.GetWritingExperience(), 0);
    EXPECT_EQ(persona.GetProductExperience(), 0);
    EXPECT_EQ(persona.GetWritingFormat(), 3);
}

TEST_F(PersonaTest, ApplyThemeReportsTheChoiceAndMakesTheThemeCurrent) {
    struct Case {
        std::string name;
        // Changes the reported event but not the theme: "Night Mode" becomes current in both of
        // its rows, reported once as ChooseNightMode and once as ChooseSkipTheme.
        bool skipped;
        std::vector<std::string> events;
        std::string current;
        bool systemMode;
        int systemAppearances;
        std::vector<std::string> notices;
    };
    // "System" keeps the current theme, stays in system mode and calls the hook once, without a
    // notice. A named theme turns system mode off and sends one. "Sepia", a name the themes do not
    // have, ends in "Day Mode" and reports no event.
    const Case cases[] = {
        {"Night Mode", false, {"Onboard|ChooseNightMode|"}, "Night Mode", false, 0, {"Theme changed"}},
        {"Night Mode", true, {"Onboard|ChooseSkipTheme|"}, "Night Mode", false, 0, {"Theme changed"}},
        {"Midnight Mode", false, {"Onboard|ChooseMidnightMode|"}, "Midnight Mode", false, 0, {"Theme changed"}},
        {"Day Mode", false, {"Onboard|ChooseDayMode|"}, "Day Mode", false, 0, {"Theme changed"}},
        {"System", false, {"Onboard|ChooseSystem|"}, "Midnight Mode", true, 1, {}},
        {"System", true, {"Onboard|ChooseSkipTheme|"}, "Midnight Mode", true, 1, {}},
        {"Sepia", false, {}, "Day Mode", false, 0, {"Theme changed"}},
        {"", true, {}, "Midnight Mode", true, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + (c.skipped ? " skipped" : ""));
        // Every row starts from the same theme with system mode on. The "Midnight Mode" row
        // therefore shows that the notice is sent even when that theme was already current.
        SVThemes::GetInstance()->SetCurrentTheme("Midnight Mode");
        SVAppPrefs::GetInstance()->SetUseSystemMode(true);
        events.clear();
        systemAppearances = 0;
        // Created after the theme was put back, so the notice from that is not counted.
        MessageLog log;
        TestPersona persona;
        persona.ApplyTheme(c.name, c.skipped);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(SVThemes::GetInstance()->GetCurrentThemeName(), c.current);
        EXPECT_EQ(SVAppPrefs::GetInstance()->GetUseSystemMode(), c.systemMode);
        EXPECT_EQ(systemAppearances, c.systemAppearances);
        EXPECT_EQ(log.entries, c.notices);
    }
}

// Finishing early keeps the answers only when all three were given; the window closes, the theme
// of the choice is applied and the launch dialog is asked for.
TEST_F(PersonaTest, FinishStoresAllThreeAnswersOrNone) {
    struct Case {
        int writing, product, format;
        int theme;
        bool chosen;
        std::vector<std::string> stored;
        std::string event;
    };
    // In the second row one missing answer, product 0, discards the other two as well: format 3 is
    // stored as "None". Theme 2 is applied all the same, but reported as skipped because it was
    // not chosen.
    const Case cases[] = {
        {2, 1, 3, 2, true,
         {"onboard.experience.writing=Experienced", "onboard.experience.sv=Beginner", "onboard.format=Stage"},
         "Onboard|ChooseNightMode|"},
        {2, 0, 3, 2, false,
         {"onboard.experience.writing=Skipped", "onboard.experience.sv=Skipped", "onboard.format=None"},
         "Onboard|ChooseSkipTheme|"},
        {0, 0, 0, 0, false,
         {"onboard.experience.writing=Skipped", "onboard.experience.sv=Skipped", "onboard.format=None"},
         "Onboard|ChooseSkipTheme|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.writing) + std::to_string(c.product) + std::to_string(c.format));
        events.clear();
        MessageLog log;
        TestPersona persona;
        // The fields are filled directly, as if the writer had gone through the steps, so nothing
        // is announced before Finish().
        persona.mWritingExperience = c.writing;
        persona.mProductExperience = c.product;
        persona.mWritingFormat = c.format;
        persona.mTheme = c.theme;
        persona.mThemeChosen = c.chosen;
        persona.Finish();
        std::vector<std::string> expected = c.stored;
        // Theme 0 is "System", which sends no notice. The others add theirs after the three
        // answers, so the order is checked too.
        if (c.theme != 0)
            expected.push_back("Theme changed");
        EXPECT_EQ(log.entries, expected);
        // Finish() moves the step to -1 and shows it, which closes the window, and then asks for
        // the launch dialog.
        EXPECT_EQ(events, std::vector<std::string>{c.event});
        // No launch window exists yet to show.
        EXPECT_EQ(persona.log, (std::vector<std::string>{"step -1", "no launch dialog"}));
        // One zero among the three is enough to make this false, and all the answers then read
        // back as 0.
        const bool kept = c.writing && c.product && c.format;
        EXPECT_EQ(persona.GetWritingFormat(), kept ? c.format : 0);
        EXPECT_EQ(persona.GetWritingExperience(), kept ? c.writing : 0);
    }
}

class RecordingPlayer : public SVVideoPlayer {
public:
    // Keeps a reference to the test's list, because the player itself is handed over to
    // SVVideoPlayer and is gone before the list is compared.
    explicit RecordingPlayer(std::vector<std::string>& played) : mPlayed(played) {}
    void LoadURL(const std::string& address) override { mPlayed.push_back(address); }

private:
    std::vector<std::string>& mPlayed;
};

// The pages play from the media folder of the settings, and only from an https address.
TEST_F(PersonaTest, IntroductoryPagesPlayFromTheMediaFolder) {
    std::vector<std::string> played;
    TestPersona persona;
    persona.ShowWhatsNewPage(); // no player
    SVVideoPlayer::GetInstance(std::make_unique<RecordingPlayer>(played));
    persona.ShowQuickStartPage(); // no folder
    // Of these folders only the last uses https. It has no closing slash, and the expected
    // addresses show one put in before the page's name.
    for (const char* folder : {"http://media.example/13/", "file:///tmp/", "https://media.example/13"}) {
        SVPreferences().SetString(SVPersona::kMediaFolderKey, folder);
        persona.ShowWhatsNewPage();
    }
    // Uses the folder the loop set last, the https one.
    persona.ShowQuickStartPage();
    SVVideoPlayer::Reset();
    // Six pages were asked for and two played: the calls without a player, without a folder and
    // with the two other kinds of address left nothing.
    EXPECT_EQ(played, (std::vector<std::string>{"https://media.example/13/whats_new.html",
                                                "https://media.example/13/quick_start.html"}));
}

// Code that asks the factory for a persona has to be ready for null.
TEST(PersonaFactoryTest, NoPersonaUntilThePlatformGivesOne) {
    EXPECT_EQ(SVPersonaFactory::GetInstance()->CreatePersona(), nullptr);
}

} // namespace
