#include "core/files/SVDirectorySpec.h"
#include "core/files/SVFileSpec.h"
#include "core/services/prefs/SVMemoryPreferences.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/services/prefs/SVPreferencesFactory.h"
#include "core/text/colors/SVColor.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVTempHome.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Dictionary = SVPreferences::Dictionary;

class SVPreferencesTest : public testing::Test {
protected:
    SVScopedPreferences scoped;
    SVPreferences prefs;
};

TEST_F(SVPreferencesTest, CompoundBoolReadsTheGroupEntry) {
    prefs.SetDictionary("Accessibility", Dictionary{{"Zero", "0"}, {"One", "1"}, {"Word", "abc"}, {"Minus", "-3"}});
    struct Case {
        const char* key;
        bool start;
        bool expected;
    };
    for (const Case& c : {Case{"Accessibility:Zero", true, false}, Case{"Accessibility:One", false, true},
                          Case{"Accessibility:Word", false, true}, Case{"Accessibility:Minus", false, true},
                          Case{"Accessibility:Missing", true, true}, Case{"Accessibility:Missing", false, false},
                          Case{"::Accessibility::Zero::", true, false}}) {
        bool value = c.start;
        EXPECT_TRUE(prefs.GetBool(c.key, value)) << c.key;
        EXPECT_EQ(value, c.expected) << c.key;
    }
}

TEST_F(SVPreferencesTest, PlainBoolAnswersWhetherTheKeyHeldOne) {
    bool value = true;
    EXPECT_FALSE(prefs.GetBool("Backup Active", value));
    EXPECT_TRUE(value);
    prefs.SetBool("Backup Active", false);
    EXPECT_TRUE(prefs.GetBool("Backup Active", value));
    EXPECT_FALSE(value);
    prefs.SetString("Text", "true");
    value = false;
    EXPECT_FALSE(prefs.GetBool("Text", value)); // another kind of value counts as absent
    EXPECT_FALSE(value);
}

TEST_F(SVPreferencesTest, CompoundSetRewritesTheGroupKeepingOtherEntries) {
    prefs.SetDictionary("Accessibility", Dictionary{{"Alts", "0"}, {"Other", "kept"}});
    prefs.SetBool("Accessibility:Alts", true);
    prefs.SetBool("Accessibility:New", false);
    prefs.SetColor("Themes:Sepia+PageColor", SVColor(0xF0F0, 0xE0E0, 0xC0C0));

    Dictionary group;
    prefs.GetDictionary("Accessibility", group);
    EXPECT_EQ(group, (Dictionary{{"Alts", "1"}, {"New", "0"}, {"Other", "kept"}}));
    Dictionary themes;
    prefs.GetDictionary("Themes", themes);
    EXPECT_EQ(themes, (Dictionary{{"Sepia+PageColor", "#F0F0E0E0C0C0"}}));
    EXPECT_FALSE(prefs.GetImp().HasKey("Accessibility:Alts"));

    SVColor color;
    prefs.GetColor("Themes:Sepia+PageColor", color);
    EXPECT_EQ(color, SVColor(0xF0F0, 0xE0E0, 0xC0C0));
    SVColor untouched = SVColor::White();
    prefs.GetColor("Themes:Missing", untouched);
    EXPECT_EQ(untouched, SVColor::White());
}

TEST_F(SVPreferencesTest, KeyWithOnePartIsPlain) {
    prefs.SetBool(":Word", true);
    prefs.SetBool("Word:", false);
    EXPECT_TRUE(prefs.GetImp().HasKey(":Word"));
    EXPECT_TRUE(prefs.GetImp().HasKey("Word:"));
    EXPECT_FALSE(prefs.GetImp().HasKey("Word"));
}

TEST_F(SVPreferencesTest, HasKeyTriesTheEntryThenTheWholeKey) {
    prefs.SetDictionary("Group", Dictionary{{"Entry", "1"}});
    prefs.SetString("Other:Thing", "plain key with a colon");
    EXPECT_TRUE(prefs.HasKey("Group:Entry"));
    EXPECT_FALSE(prefs.HasKey("Group:Missing"));
    EXPECT_TRUE(prefs.HasKey("Other:Thing"));
    EXPECT_TRUE(prefs.HasKey("Group"));
    EXPECT_FALSE(prefs.HasKey("Nothing"));
}

TEST_F(SVPreferencesTest, PlainColorKeepsTheReadersAlpha) {
    prefs.SetColor("Writer Color", SVColor(SVColor(1, 2, 65535), 0.25F));
    SVColor color(SVColor::Black(), 0.5F);
    prefs.GetColor("Writer Color", color);
    EXPECT_EQ(color.GetRed(), 1);
    EXPECT_EQ(color.GetGreen(), 2);
    EXPECT_EQ(color.GetBlue(), 65535);
    EXPECT_DOUBLE_EQ(color.GetAlpha(), 0.5);
}

TEST_F(SVPreferencesTest, GettersOfAbsentKeysLeaveTheDefault) {
    std::string text = "default";
    std::int32_t number = 7;
    std::int64_t wide = 8;
    SVPreferences::Rect rect(1, 2, 3, 4);
    Dictionary dictionary{{"a", "b"}};
    SVColor color = SVColor::Red();
    SVFileSpec file;
    SVDirectorySpec folder;
    prefs.GetString("x", text);
    prefs.GetStringCached("x2", text);
    prefs.GetInt("x", number);
    prefs.GetLongAsData("x", wide);
    prefs.GetRect("x", rect);
    prefs.GetWindowFrame("x", rect);
    prefs.GetDictionary("x", dictionary);
    prefs.GetColor("x", color);
    prefs.GetFileSpec("x", file);
    prefs.GetDirectory("x", folder);
    EXPECT_EQ(text, "default");
    EXPECT_EQ(number, 7);
    EXPECT_EQ(wide, 8);
    EXPECT_EQ(rect, SVPreferences::Rect(1, 2, 3, 4));
    EXPECT_EQ(dictionary, (Dictionary{{"a", "b"}}));
    EXPECT_EQ(color, SVColor::Red());
    EXPECT_TRUE(file.IsEmpty());
    EXPECT_TRUE(folder.IsEmpty());
}

TEST_F(SVPreferencesTest, ValuesRoundTrip) {
    prefs.SetIntAsData("SVLOGLevel", -2);
    prefs.SetLongAsData("Wide", 0x0102030405060708LL);
    prefs.SetRect("Rect", SVPreferences::Rect(-5, 6, 700, 80));
    prefs.SetWindowFrame("Frame", SVPreferences::Rect(10, 20, 30, 40));
    std::int32_t number = 0;
    std::int64_t wide = 0;
    SVPreferences::Rect rect;
    SVPreferences::Rect frame;
    prefs.GetInt("SVLOGLevel", number);
    prefs.GetLongAsData("Wide", wide);
    prefs.GetRect("Rect", rect);
    prefs.GetRect("Frame", frame); // a store without a frame form of its own keeps frames as rectangles
    EXPECT_EQ(number, -2);
    EXPECT_EQ(wide, 0x0102030405060708LL);
    EXPECT_EQ(rect, SVPreferences::Rect(-5, 6, 700, 80));
    EXPECT_EQ(frame, SVPreferences::Rect(10, 20, 30, 40));

    Dictionary into{{"kept", "old"}};
    prefs.SetDictionary("Dict", Dictionary{{"kept", "new"}, {"added", "yes"}});
    prefs.GetDictionary("Dict", into);
    EXPECT_EQ(into, (Dictionary{{"kept", "old"}, {"added", "yes"}}));
}

TEST_F(SVPreferencesTest, FileAndFolderSpecsAreStoredAsPaths) {
    SVTempHome home;
    const std::string path = home.Path("Screenplay.svxt");
    prefs.SetFileSpec("Default Template", SVFileSpec(path)); // missing: nothing stored
    EXPECT_FALSE(prefs.HasKey("Default Template"));

    home.WriteFile(path, "template");
    prefs.SetFileSpec("Default Template", SVFileSpec(path));
    std::string stored;
    prefs.GetString("Default Template", stored);
    EXPECT_EQ(stored, path);
    SVFileSpec file;
    prefs.GetFileSpec("Default Template", file);
    EXPECT_EQ(file.GetPath(), path);

    prefs.SetDirectory("Backup Directory", SVFileSpec(path).GetDirectory());
    SVDirectorySpec folder;
    prefs.GetDirectory("Backup Directory", folder);
    EXPECT_EQ(folder.GetPath(), home.GetRoot() + "/");
}

TEST_F(SVPreferencesTest, StringCacheKeepsTheFirstAnswer) {
    std::string value = "x";
    prefs.GetStringCached("Sprint Timer Twitter Msg", value);
    EXPECT_EQ(value, "x");
    EXPECT_TRUE(prefs.IsCached("Sprint Timer Twitter Msg"));
    value = "y";
    SVPreferences().GetStringCached("Sprint Timer Twitter Msg", value); // shared by every accessor
    EXPECT_EQ(value, "x");

    prefs.CacheString("Only Cached", "c");
    EXPECT_FALSE(prefs.HasKey("Only Cached"));
    prefs.GetStringCached("Only Cached", value);
    EXPECT_EQ(value, "c");

    prefs.SetString("typewriter.view", "rect");
    prefs.GetImp().SetString("typewriter.view", "none"); // behind the cache's back
    prefs.GetStringCached("typewriter.view", value);
    EXPECT_EQ(value, "rect");
    prefs.GetString("typewriter.view", value);
    EXPECT_EQ(value, "none");

    prefs.Remove("typewriter.view");
    EXPECT_FALSE(prefs.IsCached("typewriter.view"));
    EXPECT_FALSE(prefs.HasKey("typewriter.view"));
    prefs.SetString("Null", static_cast<const char*>(nullptr));
    prefs.GetString("Null", value);
    EXPECT_EQ(value, "");
}

TEST_F(SVPreferencesTest, ReplacingTheStoreDropsItsCache) {
    prefs.CacheString("Key", "old store");
    SVPreferencesFactory::GetInstance(std::make_unique<SVMemoryPreferencesFactory>());
    EXPECT_FALSE(SVPreferences().IsCached("Key"));
    EXPECT_TRUE(prefs.IsCached("Key")); // an accessor made before keeps the store it was made over
}

TEST_F(SVPreferencesTest, WorkersMayUseTheirOwnAccessors) {
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([w] {
            for (int i = 0; i < 200; ++i) {
                SVPreferences local;
                const std::string key = std::string(1, 'k').append(std::to_string(i % 7));
                local.SetString(key, std::to_string(w));
                std::string value;
                local.GetStringCached(key, value);
                bool on = false;
                local.GetBool("Offline Mode", on);
                local.SetBool("Group:" + std::to_string(w), true);
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    Dictionary group;
    prefs.GetDictionary("Group", group);
    EXPECT_FALSE(group.empty());
}

TEST(SVPreferencesFactoryTest, AccessorNeedsAFactory) {
    SVScopedPreferences scoped;
    SVPreferencesFactory::Reset();
    EXPECT_THROW(SVPreferences(), std::logic_error);
    SVPreferencesFactory::GetInstance(SVPreferencesFactory::CreateInstance());
    EXPECT_NO_THROW(SVPreferences());
    EXPECT_EQ(SVPreferencesFactory::GetInstance()->GetDomain(), "memory");
}

} // namespace
