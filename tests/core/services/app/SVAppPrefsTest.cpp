/*
 * Checks the application settings object, which spreads its values over a packed binary record
 * named AppP, separate preference keys, and optional layers for updates, online preferences and
 * themes. The fixture redirects the home folder and the data store, then logs three kinds of
 * notification. Most tests set up stored state first and construct SVAppPrefs afterwards, because
 * the record is read during construction. Save is the explicit step that writes it back, while
 * several settings go straight to their keys. Tests that install a process-wide layer take it out
 * or replace it at the end.
 */
#include "core/files/SVFileSpec.h"
#include "core/services/app/SVAppPrefs.h"
#include "core/services/app/SVSoftwareUpdater.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/prefs/SVOnlinePreferences.h"
#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/streams/StreamBytes.h"
#include "core/text/colors/SVThemes.h"
#include "support/recording/SVRecordingObserver.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVTempHome.h"
#include "support/fakes/SVUnwritablePreferences.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <map>
#include <memory>
#include <string>

namespace {

// Bytes from hex digits; blanks are ignored.
std::string Bytes(const std::string& hex) { return streamtest::Text(streamtest::Block(hex)); }

// The record of the defaults as the data store keeps it: its block length, then the 22 fields.
const std::string kDefaultRecord = Bytes("00000040"
                                         "0000000F 0001 0000 0001 0001 000003E8 0001 0001 0001 0000"
                                         "00000000 00000000 0001 0000 0001 0001 0001 00000000 00000000 0001"
                                         "00000000 0000000000000000");

class SVAppPrefsTest : public testing::Test {
protected:
    // The body runs after the members exist, so home can supply the resource path. The variable
    // has to be set before a test constructs SVAppPrefs, because the search for a default template
    // starts below that folder.
    SVAppPrefsTest() {
        ::setenv("SCRIVORA_RESOURCE_DIR", home.Path("resources").c_str(), 1);
        SVNotificationCenter::GetInstance().AddObserver(&observer, "Log Error");
        SVNotificationCenter::GetInstance().AddObserver(&observer, "Theme changed");
        SVNotificationCenter::GetInstance().AddObserver(&observer, "Track Productivity Stats Toggle");
    }
    // The notification center is process-wide and was given the address of a member, so the
    // observer must be taken out before the members are destroyed.
    ~SVAppPrefsTest() override { SVNotificationCenter::GetInstance().RemoveObserver(&observer, ""); }

    std::string TemplatesFolder() const { return home.Path("resources/Data/Templates"); }

    SVTempHome home;
    SVScopedPreferences scoped;
    SVPreferences prefs;
    // Declared before the observer, which is given its address; members are destroyed in reverse
    // order, so the log outlives it.
    SVRecordingObserver::Log log;
    SVRecordingObserver observer{"o", &log};
};

TEST_F(SVAppPrefsTest, DefaultsWithoutARecordAndTheirStoredForm) {
    SVAppPrefs app;
    EXPECT_FALSE(app.GetFunctionKeyShortcuts());
    EXPECT_TRUE(app.GetShowArcway());
    EXPECT_TRUE(app.IsFirstRun());
    EXPECT_TRUE(app.GetDefaultTemplate().IsEmpty());
    EXPECT_FALSE(app.GetShowAlts());
    EXPECT_TRUE(app.GetTrackWritingStats());
    EXPECT_TRUE(app.GetAutoCreateFlowLines());
    EXPECT_EQ(app.GetProductivityTimeOutInterval(), 180);
    EXPECT_TRUE(app.GetFirstRunWritingStats());
    EXPECT_TRUE(app.GetAutocorrect());
    EXPECT_EQ(app.GetVoicesLevel(), "standard");
    EXPECT_FALSE(app.IsAssistantEnabled());
    EXPECT_FALSE(app.GetAllowAssistantFeedback());
    EXPECT_FALSE(app.IsOnboarding());
    // Constructing the object without a stored record must not create one.
    EXPECT_EQ(scoped.GetDataStore().writes, 0);

    // Save writes two kinds of storage: the packed record, and separate keys such as the time-out
    // and the voices level.
    ASSERT_TRUE(app.Save());
    EXPECT_EQ(scoped.GetDataStore().GetBytes("AppP"), kDefaultRecord);
    std::int32_t timeOut = 0;
    prefs.GetInt("Productivity Time Out Interval", timeOut);
    EXPECT_EQ(timeOut, 180);
    std::string level;
    prefs.GetString("tableRead.voices.level", level);
    EXPECT_EQ(level, "standard");
    EXPECT_FALSE(prefs.HasKey("Default Template")); // no template file
}

TEST_F(SVAppPrefsTest, SaveAndReadRestoreEveryField) {
    home.WriteFile(home.Path("My.svxt"), "template");
    {
        SVAppPrefs app;
        app.SetFunctionKeyShortcuts(true);
        app.SetShowArcway(false);
        app.SetFirstRun(false);
        app.SetDefaultTemplate(SVFileSpec(home.Path("My.svxt")));
        app.SetShowAlts(true);
        app.SetTrackWritingStats(false);
        app.SetAutoCreateFlowLines(false);
        // A negative interval is stored and read back as it is, with no clamping.
        app.SetProductivityTimeOutInterval(-7);
        app.SetFirstRunWritingStats(false);
        app.SetAutocorrect(false);
        app.SetVoicesLevel("premium");
        app.SetAssistantEnabled(true);
        ASSERT_TRUE(app.Save());
    }
    std::string bytes = scoped.GetDataStore().GetBytes("AppP");
    // Only three of the values set above change the record; the others leave its bytes as they
    // were. The index is the 4-byte length, plus the field's offset, plus 1 for the low byte of a
    // two-byte big-endian bool. Function-key shortcuts follow a 4-byte int and one bool, so their
    // offset is 6 and the index 11.
    std::string expected = kDefaultRecord;
    expected[4 + 4 + 2 + 1] = 1;  // function-key shortcuts
    expected[4 + 38 + 1] = 0;     // first run
    expected[4 + 50 + 1] = 0;     // Arcway shown
    EXPECT_EQ(bytes, expected);

    // A second object is needed here, since it has to get its values from storage and not from the
    // setters.
    const SVAppPrefs again;
    EXPECT_TRUE(again.GetFunctionKeyShortcuts());
    EXPECT_FALSE(again.GetShowArcway());
    EXPECT_EQ(again.GetDefaultTemplate().GetPath(), home.Path("My.svxt"));
    EXPECT_TRUE(again.GetShowAlts());
    EXPECT_FALSE(again.GetTrackWritingStats());
    EXPECT_FALSE(again.GetAutoCreateFlowLines());
    EXPECT_EQ(again.GetProductivityTimeOutInterval(), -7);
    EXPECT_FALSE(again.GetFirstRunWritingStats());
    EXPECT_FALSE(again.GetAutocorrect());
    EXPECT_EQ(again.GetVoicesLevel(), "premium");
    EXPECT_FALSE(again.IsAssistantEnabled()); // run-time only
}

TEST_F(SVAppPrefsTest, RetiredPositionsAreReadAndWrittenAsTheirFixedValues) {
    // Three positions are altered to tell the two treatments apart. Fields 5 and 12 must come back
    // as their default values, while field 19 keeps the 0x2A. For field 19 the index is 4 + 46 + 3
    // = 53, the low byte of a four-byte int.
    std::string stored = kDefaultRecord;
    stored[4 + 10 + 1] = 0;       // field 5, retired bool
    stored[4 + 46 + 3] = 0x2A;    // field 19, reserved int: kept
    stored[4 + 28 + 3] = 0x05;    // field 12, retired int
    scoped.GetDataStore().SetBytes("AppP", stored);
    const SVAppPrefs app;
    ASSERT_TRUE(app.Save());
    std::string expected = kDefaultRecord;
    expected[4 + 46 + 3] = 0x2A;
    EXPECT_EQ(scoped.GetDataStore().GetBytes("AppP"), expected);
}

TEST_F(SVAppPrefsTest, ShorterRecordKeepsTheDefaultsOfWhatItLacks) {
    // The block holds 8 bytes: one int and two bools. The second bool turns the function-key
    // shortcuts on, and the record ends cleanly before the Arcway field at offset 50, which keeps
    // its default of true. Ending on a field boundary is not damage, so nothing is logged.
    scoped.GetDataStore().SetBytes("AppP", Bytes("00000008 0000000F 0001 0001"));
    const SVAppPrefs app;
    EXPECT_TRUE(app.GetFunctionKeyShortcuts());
    EXPECT_TRUE(app.GetShowArcway());
    EXPECT_TRUE(log.empty());
}

// A damaged record must not stop the launch: it is reported, the defaults replace what was
// read of it, the fields kept in their own keys survive, and a sound record is written back.
TEST_F(SVAppPrefsTest, DamagedRecordFallsBackToTheDefaultsAndIsRewritten) {
    // This value has its own key, so it must survive although the record is thrown away.
    prefs.SetBool("Alts Shown", true);
    // In the first and third records the function-key bool is already 1 before the data breaks
    // off. Expecting false below therefore shows that values read before the failure are dropped
    // too. The first block claims 9 bytes, 4 + 2 + 2 + 1, and so ends in the middle of a bool; the
    // third claims 64 bytes and holds 14.
    for (const std::string& damaged : {Bytes("00000009 0000000F 0001 0001 00"),   // a bool cut short
                                       Bytes("7FFFFFFF 0000000F"),               // a block longer than the data
                                       Bytes("00000040 0000000F 0001 0001 0001 0001 0000")}) { // data cut short
        log.clear();
        scoped.GetDataStore().SetBytes("AppP", damaged);
        const SVAppPrefs app;
        EXPECT_FALSE(app.GetFunctionKeyShortcuts());
        EXPECT_TRUE(app.GetShowAlts());
        ASSERT_EQ(Describe(log), std::vector<std::string>{"o:Log Error"});
        EXPECT_EQ(scoped.GetDataStore().GetBytes("AppP"), kDefaultRecord);
    }
    log.clear();
    // The repaired record is now read without a new report.
    const SVAppPrefs later;
    EXPECT_TRUE(log.empty());
}

// The same in a settings folder that cannot be written: the launch goes on with the defaults, the
// damage is reported once, and the record is left as it was for a later run to replace.
TEST_F(SVAppPrefsTest, DamagedRecordInUnwritableSettingsStillStarts) {
    const std::string damaged = Bytes("00000009 0000000F 0001 0001 00");
    scoped.GetDataStore().SetBytes("AppP", damaged);
    SVUnwritablePreferences unwritable;
    // Must come before Lock, after which writes to the settings are refused.
    SVPreferences().SetBool("Alts Shown", true);
    unwritable.Lock();

    testing::internal::CaptureStderr();
    std::unique_ptr<SVAppPrefs> app;
    EXPECT_NO_THROW(app = std::make_unique<SVAppPrefs>());
    const std::string errors = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(app);
    EXPECT_FALSE(app->GetFunctionKeyShortcuts());
    EXPECT_TRUE(app->GetShowArcway());
    EXPECT_TRUE(app->GetShowAlts());
    ASSERT_EQ(Describe(log), std::vector<std::string>{"o:Log Error"});
    EXPECT_NE(errors.find("could not be replaced"), std::string::npos) << errors;
    // Shows that a write was really tried and refused, and not just left out.
    EXPECT_GT(unwritable.GetRefusedWrites(), 0);
    EXPECT_EQ(scoped.GetDataStore().GetBytes("AppP"), damaged);
}

TEST_F(SVAppPrefsTest, DestructionWritesNothing) {
    {
        SVAppPrefs app;
        app.SetFunctionKeyShortcuts(true);
    }
    // Changes that are not followed by Save are lost with the object; the destructor does not
    // store them.
    EXPECT_EQ(scoped.GetDataStore().writes, 0);
    EXPECT_TRUE(scoped.GetDataStore().GetBytes("AppP").empty());
}

TEST_F(SVAppPrefsTest, SaveWithoutADataStoreStoresNothing) {
    SVPrefsDataStore::Reset();
    SVAppPrefs app;
    EXPECT_FALSE(app.Save());
}

TEST_F(SVAppPrefsTest, DefaultTemplateIsTheFirstScreenplayInTheTemplatesFolder) {
    {
        const SVAppPrefs app; // no templates folder
        EXPECT_TRUE(app.GetDefaultTemplate().IsEmpty());
    }
    // The search goes down into subfolders and compares the whole file name, case included.
    // Neither of the two files written next matches, so the default template stays empty until
    // Screenplays/US/Screenplay.svxt exists.
    home.MakeFolder(TemplatesFolder() + "/Screenplays/US");
    home.WriteFile(TemplatesFolder() + "/screenplay.svxt", "wrong case");
    home.WriteFile(TemplatesFolder() + "/Screenplay.svx", "other name");
    {
        const SVAppPrefs app;
        EXPECT_TRUE(app.GetDefaultTemplate().IsEmpty());
    }
    home.WriteFile(TemplatesFolder() + "/Screenplays/US/Screenplay.svxt", "template");
    {
        const SVAppPrefs app;
        EXPECT_EQ(app.GetDefaultTemplate().GetPath(), TemplatesFolder() + "/Screenplays/US/Screenplay.svxt");
    }
    home.WriteFile(home.Path("Chosen.svxt"), "chosen");
    prefs.SetFileSpec("Default Template", SVFileSpec(home.Path("Chosen.svxt")));
    // The folder still holds a Screenplay.svxt at this point, and the file named by the key wins
    // over it.
    scoped.GetDataStore().SetBytes("AppP", kDefaultRecord);
    const SVAppPrefs app;
    EXPECT_EQ(app.GetDefaultTemplate().GetPath(), home.Path("Chosen.svxt"));
}

TEST_F(SVAppPrefsTest, AccessibilityModeDecidesAlternatesArcwayAndWorkspace) {
    SVAppPrefs app;
    app.SetShowAlts(true);
    // The field and the accessibility entry now disagree, so each getter result below shows which
    // of the two was used.
    prefs.SetBool("Accessibility:Alts", false);
    EXPECT_TRUE(app.GetShowAlts()); // not running: the entry plays no part
    EXPECT_FALSE(app.ToggleShowAlts());
    EXPECT_TRUE(app.ToggleShowAlts());
    bool entry = true;
    prefs.GetBool("Accessibility:Alts", entry);
    // The two toggles outside the mode changed the field alone and left the entry at false.
    EXPECT_FALSE(entry);

    // From here the entry decides. It is false, so the getter answers false although the field is
    // true, and the next toggle starts from the entry and writes true to both.
    prefs.SetBool("Accessibility:Is Running", true);
    EXPECT_FALSE(app.GetShowAlts());
    EXPECT_TRUE(app.ToggleShowAlts()); // the entry said hidden: shown in both places
    EXPECT_TRUE(app.GetShowAlts());
    prefs.GetBool("Accessibility:Alts", entry);
    EXPECT_TRUE(entry);
    EXPECT_FALSE(app.ToggleShowAlts());
    prefs.GetBool("Accessibility:Alts", entry);
    EXPECT_FALSE(entry);

    EXPECT_TRUE(app.GetShowArcway()); // no "Outline Editor" entry: true
    app.SetShowArcway(false);
    EXPECT_FALSE(prefs.HasKey("Accessibility:Outline Editor")); // only an existing entry follows
    app.SetShowArcway(true);
    // The entry now exists and overrides the field, which is still true. Because it exists, the
    // setter below updates it as well.
    prefs.SetBool("Accessibility:Outline Editor", false);
    EXPECT_FALSE(app.GetShowArcway());
    app.SetShowArcway(true);
    EXPECT_TRUE(app.GetShowArcway());

    struct Case {
        bool running;
        bool workspace;
        int launchRecent; // -1: absent
        bool expected;
    };
    // Outside the mode the workspace value alone counts: in the first case a false entry changes
    // nothing. While the mode runs, an entry that is present and false also gives true, as in the
    // fourth case; an absent or true entry leaves the answer to the workspace value.
    for (const Case& c : {Case{false, false, 0, false}, Case{false, true, 1, true}, Case{true, false, -1, false},
                          Case{true, false, 0, true}, Case{true, false, 1, false}, Case{true, true, 1, true}}) {
        // The names after the colon are entries of this dictionary. Emptying it keeps the entry of
        // one case from leaking into the next, which matters for the case that needs it absent.
        prefs.SetDictionary("Accessibility", {});
        prefs.SetBool("Accessibility:Is Running", c.running);
        if (c.launchRecent >= 0)
            prefs.SetBool("Accessibility:Launch Recent Files", c.launchRecent == 1);
        app.SetWorkspace(c.workspace);
        EXPECT_EQ(app.GetWorkspace(), c.expected) << c.running << c.workspace << c.launchRecent;
    }
}

TEST_F(SVAppPrefsTest, KeyBackedSettingsHaveTheirDefaults) {
    SVAppPrefs app;
    EXPECT_TRUE(app.GetNavigationKeysMimicWord());
    EXPECT_TRUE(app.GetUseSpeechCommands());
    EXPECT_TRUE(app.GetUseSystemMode());
    EXPECT_FALSE(app.GetOptIn());
    EXPECT_FALSE(app.GetWorkspace());
    app.SetNavigationKeysMimicWord(false);
    app.SetUseSpeechCommands(false);
    app.SetUseSystemMode(false);
    app.SetOptIn(true);
    const SVAppPrefs other; // read at each call: no save needed
    EXPECT_FALSE(other.GetNavigationKeysMimicWord());
    EXPECT_FALSE(other.GetUseSpeechCommands());
    EXPECT_FALSE(other.GetUseSystemMode());
    EXPECT_TRUE(other.GetOptIn());
}

TEST_F(SVAppPrefsTest, TrackingWritingStatsPostsOnAChangeOnly) {
    SVAppPrefs app;
    // True is already the default, so this call changes nothing and posts nothing.
    app.SetTrackWritingStats(true);
    EXPECT_TRUE(log.empty());
    app.SetTrackWritingStats(false);
    app.SetTrackWritingStats(false);
    // Two calls with false give one notification, since the second finds the value already set.
    EXPECT_EQ(Describe(log), std::vector<std::string>{"o:Track Productivity Stats Toggle"});
}

TEST_F(SVAppPrefsTest, ThemeSetters) {
    // Themes are process-wide, so the test starts with a new object and installs another at the
    // end to keep Midnight Mode from reaching later tests.
    SVAbstractSingleton<SVThemes>::GetInstance(std::make_unique<SVThemes>());
    SVAppPrefs app;
    EXPECT_FALSE(app.IsNonDayTheme());
    app.SetNightMode(true);
    EXPECT_EQ(SVThemes::GetInstance()->GetCurrentThemeName(), "Night Mode");
    EXPECT_TRUE(app.IsNonDayTheme());
    app.SetNightMode(false);
    EXPECT_FALSE(app.IsNonDayTheme());
    EXPECT_EQ(Describe(log), (std::vector<std::string>{"o:Theme changed", "o:Theme changed"}));

    app.SetTheme("Midnight Mode");
    EXPECT_EQ(SVThemes::GetInstance()->GetCurrentThemeName(), "Midnight Mode");
    // Naming a theme turns system mode off, and the name "System" turns it on again.
    EXPECT_FALSE(app.GetUseSystemMode());
    app.SetTheme("System");
    EXPECT_TRUE(app.GetUseSystemMode());
    // The log still holds the two entries from SetNightMode, so neither SetTheme call posted the
    // notification.
    EXPECT_EQ(log.size(), 2U);
    SVAbstractSingleton<SVThemes>::GetInstance(std::make_unique<SVThemes>());
}

class FakeUpdater : public SVSoftwareUpdater {
public:
    bool GetAutomaticallyChecksForUpdates() const override { return on; }
    void SetAutomaticallyChecksForUpdates(bool value) override {
        on = value;
        // Counting the calls lets the test tell a repeated hand-over of the same value from none
        // at all.
        ++sets;
    }
    bool on = true;
    int sets = 0;
};

TEST_F(SVAppPrefsTest, AutomaticUpdateChecks) {
    SVAppPrefs app;
    EXPECT_FALSE(app.GetAutoUpdateCheck()); // no update layer: the preference alone
    app.SetAutoUpdateCheck(true);
    EXPECT_TRUE(app.GetAutoUpdateCheck());
    // Removing the key lets the next part start with the updater as the one source of the value.
    prefs.Remove("Automatically check for updates");

    auto updater = std::make_unique<FakeUpdater>();
    // Taken before the move, because the singleton owns the updater from then on. The pointer is
    // good until the Reset at the end of the test.
    FakeUpdater* fake = updater.get();
    SVSoftwareUpdater::GetInstance(std::move(updater));
    EXPECT_TRUE(app.GetAutoUpdateCheck());
    app.SetAutoUpdateCheck(false);
    EXPECT_FALSE(fake->on);
    EXPECT_FALSE(prefs.HasKey("Automatically check for updates")); // stored only where it exists
    // The key says true while the updater is off after the last call. The getter settles this in
    // favor of the key and switches the updater on before it answers.
    prefs.SetBool("Automatically check for updates", true);
    EXPECT_TRUE(app.GetAutoUpdateCheck()); // the stored value is handed over first
    EXPECT_TRUE(fake->on);
    const int sets = fake->sets;
    EXPECT_TRUE(app.GetAutoUpdateCheck());
    EXPECT_EQ(fake->sets, sets); // equal: nothing handed over
    // The key exists now, so the setter writes it as well as the updater.
    app.SetAutoUpdateCheck(false);
    bool stored = true;
    prefs.GetBool("Automatically check for updates", stored);
    EXPECT_FALSE(stored);
    SVSoftwareUpdater::Reset();
}

class FakeOnline : public SVOnlinePreferenceImp {
public:
    // An unknown key returns false and leaves value untouched, which lets the caller fall back to
    // its own field.
    bool GetBool(const std::string& key, bool& value) override {
        const auto found = values.find(key);
        if (found == values.end())
            return false;
        value = found->second;
        return true;
    }
    void SetBool(const std::string& key, bool value) override { values[key] = value; }
    bool GetString(const std::string&, std::string&) override { return false; }
    void SetString(const std::string&, const std::string&) override {}
    std::map<std::string, bool> values;
};

TEST_F(SVAppPrefsTest, FirstRunFollowsTheOnlinePreferences) {
    SVAppPrefs app;
    app.SetFirstRun(false); // no account layer: the field alone
    EXPECT_FALSE(app.IsFirstRun());

    auto online = std::make_unique<FakeOnline>();
    FakeOnline* fake = online.get();
    SVOnlinePreferenceImp::GetInstance(std::move(online));
    EXPECT_FALSE(app.IsFirstRun()); // unknown to the account: the field
    // The field is false at this point, so the true answer below can only come from the account.
    fake->values["First Run"] = true;
    EXPECT_TRUE(app.IsFirstRun());
    // The setter writes through to the account; otherwise its true would still win over the field.
    app.SetFirstRun(false);
    EXPECT_FALSE(fake->values["First Run"]);
    EXPECT_FALSE(app.IsFirstRun());
    SVOnlinePreferenceImp::Reset();
}

} // namespace
