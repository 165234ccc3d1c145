/*
 * Runs a scripted spell engine against the preference-backed options store and checks what reaches
 * the preferences. The scoped preferences give each test a data store whose writes can be counted
 * and whose raw bytes can be read or damaged. An engine gets its options back through the store
 * when it starts, and a setter that changes something saves it and posts a notification for the
 * counter. Later tests change preferences behind a running engine to show which answers are looked
 * up afresh.
 */
#include "model/app/SVSpellingPreferenceStore.h"

#include "model/spelling/ScriptedSpellEngine.h"
#include "support/scoped/SVScopedPreferences.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVObserver.h"
#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/services/prefs/SVPreferences.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct OptionsChangedCounter : SVObserver {
    // The centre is handed this object's address, so the destructor has to take it out again
    // before the counter goes out of scope.
    OptionsChangedCounter() { SVNotificationCenter::GetInstance().AddObserver(this, SVSpellCheckEngineBase::kOptionsChanged); }
    ~OptionsChangedCounter() override {
        SVNotificationCenter::GetInstance().RemoveObserver(this, SVSpellCheckEngineBase::kOptionsChanged);
    }
    void Notify(const SVNotification&) override { ++count; }
    int count = 0;
};

std::unique_ptr<ScriptedSpellEngine> StartedEngine() {
    auto engine = std::make_unique<ScriptedSpellEngine>();
    engine->SetOptionsStore(std::make_unique<SVSpellingPreferenceStore>());
    return engine;
}

} // namespace

TEST(SVSpellingPreferenceStore, EachOptionIsSavedAsItIsSetAndReadAtTheNextStart) {
    SVScopedPreferences preferences;
    // Registered before the engine starts, so the count of 2 below also shows that starting posts
    // nothing.
    OptionsChangedCounter changes;
    {
        auto engine = StartedEngine();
        EXPECT_TRUE(engine->GetCheckAsYouType());
        EXPECT_TRUE(engine->GetCheckRepeatedWords());
        EXPECT_TRUE(engine->GetCheckCapitalization());
        engine->SetCheckCapitalization(false);
        EXPECT_EQ(preferences.GetDataStore().writes, 1);
        engine->SetCheckAsYouType(false);
        EXPECT_EQ(preferences.GetDataStore().writes, 2);
        EXPECT_EQ(changes.count, 2);
    }
    // Nothing is written when the engine goes.
    EXPECT_EQ(preferences.GetDataStore().writes, 2);
    // An unused text, then capitalisation, repeated words, as you type.
    EXPECT_EQ(preferences.GetDataStore().GetBytes("SpeL"), std::string("\0\0\0\x0A\0\0\0\0\0\0\0\1\0\0", 14));
    auto again = StartedEngine();
    EXPECT_FALSE(again->GetCheckCapitalization());
    EXPECT_TRUE(again->GetCheckRepeatedWords());
    EXPECT_FALSE(again->GetCheckAsYouType());
    // An explicit save writes even though no option changed since the start, which takes the count
    // from 2 to 3.
    again->SaveOptions();
    EXPECT_EQ(preferences.GetDataStore().writes, 3);
}

TEST(SVSpellingPreferenceStore, ADamagedRecordKeepsTheDefaults) {
    SVScopedPreferences preferences;
    // The lengths are passed because two of the records begin with a zero byte, where a plain C
    // string would end.
    for (const std::string& damaged : {std::string("\0\0\0\x7F", 4), std::string("\0\0\0\0\0", 5), std::string("\xFF\xFF\xFF\xF0", 4)}) {
        preferences.GetDataStore().SetBytes("SpeL", damaged);
        auto engine = StartedEngine();
        EXPECT_TRUE(engine->GetCheckAsYouType());
        EXPECT_TRUE(engine->GetCheckRepeatedWords());
        EXPECT_TRUE(engine->GetCheckCapitalization());
    }
}

TEST(SVSpellingPreferenceStore, CheckingAsYouTypeUnderAScreenReaderNeedsItsOwnSetting) {
    SVScopedPreferences preferences;
    auto engine = StartedEngine();
    EXPECT_TRUE(engine->GetCheckAsYouType()); // "Accessibility:Is Running" absent: false
    // The engine is already running, so the answer below shows that this setting is consulted on
    // the call and not remembered from the start.
    SVPreferences().SetBool(sv::prefs::kAccessibilityIsRunning, true);
    EXPECT_FALSE(engine->GetCheckAsYouType()); // "Accessibility:Spellcheck" absent: false
    SVPreferences().SetBool(sv::prefs::kAccessibilitySpellcheck, true);
    EXPECT_TRUE(engine->GetCheckAsYouType());
    // While the screen reader setting is on, the setter's value lands in the accessibility setting
    // that is read back below.
    engine->SetCheckAsYouType(false);
    bool spellcheck = true;
    SVPreferences().GetBool(sv::prefs::kAccessibilitySpellcheck, spellcheck);
    EXPECT_FALSE(spellcheck);
}

TEST(SVSpellingPreferenceStore, TheLanguageIsOnlyEverOneOfTheTableCodes) {
    SVScopedPreferences preferences;
    OptionsChangedCounter changes;
    auto engine = StartedEngine();
    EXPECT_EQ(engine->GetSpellingLanguage(), "en");
    // "en" is a valid code but already the current language, so it counts as no change; the other
    // values fail the table, including the right letters in the wrong case.
    for (const char* refused : {"../x", "en", "EN", "de_DE", "/usr/share/hunspell/en_US", ""})
        engine->SetSpellingLanguage(refused);
    EXPECT_EQ(changes.count, 0);
    // The marker survives the read, which shows that the key was never written.
    std::string stored = "none";
    SVPreferences().GetString(SVSpellCheckEngineBase::kLanguageKey, stored);
    EXPECT_EQ(stored, "none");

    engine->SetSpellingLanguage("de");
    EXPECT_EQ(engine->GetSpellingLanguage(), "de");
    EXPECT_EQ(changes.count, 1);
    engine->SetSpellingLanguage("de");
    EXPECT_EQ(changes.count, 1);

    // A stored value that is no code reads as English.
    SVPreferences().SetString(SVSpellCheckEngineBase::kLanguageKey, "../../etc/x");
    EXPECT_EQ(engine->GetSpellingLanguage(), "en");
}
