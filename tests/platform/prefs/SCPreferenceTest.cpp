/*
 * Checks the preferences from two sides: what a handle gives back, and what a separate QSettings
 * reader finds in the INI file. The fixture installs a settings file in a private home before each
 * test body and puts memory preferences back afterwards, so tests share no stored values. Tests
 * usually write through SVPreferences and read again through the same or another handle over that
 * file. Output variables start with telling values, because a read that finds nothing usable is
 * expected to leave them alone.
 */
#include "core/files/SVFileSpec.h"
#include "core/kernel/SVException.h"
#include "core/services/prefs/SVMemoryPreferences.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/services/prefs/SVPrefsDataStore.h"
#include "core/text/colors/SVColor.h"
#include "platform/prefs/SCPreference.h"
#include "platform/prefs/SCPreferencesFactory.h"
#include "support/scoped/SVTempHome.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QSettings>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace {

using Dictionary = SVPreferences::Dictionary;

// The user's settings file in a private home, installed as the program's preferences.
class SCPreferenceTest : public testing::Test {
protected:
    SCPreferenceTest() { sv::platform::InstallPreferences(path); }
    // The shared store is dropped before the factory is replaced, so later tests in this process
    // do not go on using this file.
    ~SCPreferenceTest() override {
        SVPrefsDataStore::Reset();
        SVPreferencesFactory::GetInstance(std::make_unique<SVMemoryPreferencesFactory>());
    }

    // What another reader of the file finds.
    QVariant Raw(const char* key) const {
        // A new QSettings for each call reads the file's present state, not values held by an
        // earlier reader.
        return QSettings(QString::fromStdString(path), QSettings::IniFormat).value(key);
    }

    // Must stay declared before path, whose initialiser asks it for the config folder; members are
    // built in order of declaration.
    SVTempHome home;
    const std::string path = home.GetConfigHome() + "/Scrivora/Scrivora 13.conf";
};

TEST_F(SCPreferenceTest, SettingsFileLivesInTheXDGConfigFolder) {
    EXPECT_EQ(SCPreferencesFactory::GetDefaultSettingsPath(), path);
    EXPECT_EQ(SVPreferencesFactory::GetInstance()->GetDomain(), path);
    ::unsetenv("XDG_CONFIG_HOME");
    // Without the variable the XDG default applies, .config under the home folder.
    EXPECT_EQ(SCPreferencesFactory::GetDefaultSettingsPath(), home.GetHome() + "/.config/Scrivora/Scrivora 13.conf");
    ::setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    // The XDG rules accept absolute paths only, so a relative value counts as not set.
    EXPECT_EQ(SCPreferencesFactory::GetDefaultSettingsPath(), home.GetHome() + "/.config/Scrivora/Scrivora 13.conf");

    SVPreferences().SetBool("Backup Active", false); // the folders are made on the first write
    EXPECT_TRUE(SVTempHome::Exists(path));
    // QSettings escapes the space in an INI key as %20, so a search for the plain key would find
    // nothing.
    EXPECT_NE(SVTempHome::ReadFile(path).find("Backup%20Active=false"), std::string::npos);
}

TEST_F(SCPreferenceTest, StoredForms) {
    SVPreferences prefs;
    prefs.SetIntAsData("SVLOGLevel", 258);
    prefs.SetLongAsData("Wide", 0x0102030405060708LL);
    prefs.SetColor("Writer Color", SVColor(1, 2, 0xFFFF));
    prefs.SetRect("Rect", SVPreferences::Rect(-5, 6, 700, 80));
    prefs.SetBool("Accessibility:Alts", false);
    prefs.SetString("Writer Name", "Zoë");
    prefs.SetBool("SVLOG", true);

    // Integers stored as data are big-endian at full width whatever the machine: 258 is 0x0102 and
    // becomes 00 00 01 02.
    EXPECT_EQ(Raw("SVLOGLevel").toByteArray(), QByteArray("\x00\x00\x01\x02", 4));
    EXPECT_EQ(Raw("Wide").toByteArray(), QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08", 8));
    // Four hex digits for each 16-bit channel: 1, 2 and 65535 give 0001, 0002 and FFFF. Opacity
    // has no place in this form.
    EXPECT_EQ(Raw("Writer Color").toString(), QStringLiteral("#00010002FFFF"));
    EXPECT_EQ(Raw("Rect").toRect(), QRect(-5, 6, 700, 80));
    // The colon splits the key into a dictionary and an entry in it. A flag stored there is the
    // text 0, while a flag under a plain key is true or false.
    EXPECT_EQ(Raw("Accessibility").toMap(), (QVariantMap{{QStringLiteral("Alts"), QStringLiteral("0")}}));
    EXPECT_EQ(Raw("Writer Name").toString(), QStringLiteral("Zoë"));
    EXPECT_EQ(Raw("SVLOG").toString(), QStringLiteral("true"));

    std::int32_t level = 0;
    std::int64_t wide = 0;
    // Starts half opaque: the stored colour carries no opacity, so reading must replace the
    // channels and keep the 0.5.
    SVColor color(SVColor::Black(), 0.5F);
    SVPreferences::Rect rect;
    bool log = false;
    std::string name;
    SVPreferences again;
    again.GetInt("SVLOGLevel", level);
    again.GetLongAsData("Wide", wide);
    again.GetColor("Writer Color", color);
    again.GetRect("Rect", rect);
    EXPECT_TRUE(again.GetBool("SVLOG", log));
    again.GetString("Writer Name", name);
    EXPECT_EQ(level, 258);
    EXPECT_EQ(wide, 0x0102030405060708LL);
    EXPECT_EQ(color, SVColor(SVColor(1, 2, 0xFFFF), 0.5F));
    EXPECT_EQ(rect, SVPreferences::Rect(-5, 6, 700, 80));
    EXPECT_TRUE(log);
    EXPECT_EQ(name, "Zoë");
}

TEST_F(SCPreferenceTest, HandEditedValuesOfTheWrongKindCountAsAbsent) {
    home.MakeFolder(home.GetConfigHome() + "/Scrivora");
    // Each line is readable INI but of the wrong kind for its getter: Short has two bytes where
    // four or eight are needed, and Rect is plain text, not a stored rectangle. The last line is
    // no setting at all.
    home.WriteFile(path, "[General]\n"
                         "Writer%20Color=not a colour\n"
                         "Short=@ByteArray(ab)\n"
                         "Rect=1 2 3 4\n"
                         "Group=text\n"
                         "Flag=maybe\n"
                         "Number=12\n"
                         "this line is no setting\n");
    SVPreferences prefs;
    // None of these starting values can come from the file, so a getter that wrongly accepts its
    // entry shows up below.
    SVColor color = SVColor::Red();
    std::int32_t number = 7;
    std::int64_t wide = 8;
    SVPreferences::Rect rect(1, 1, 1, 1);
    Dictionary group{{"kept", "yes"}};
    bool flag = true;
    prefs.GetColor("Writer Color", color);
    prefs.GetInt("Short", number);
    prefs.GetLongAsData("Short", wide);
    prefs.GetRect("Rect", rect);
    prefs.GetDictionary("Group", group);
    // The two answers differ: text that is no flag gives false, while a missing entry of a group
    // gives true. After both calls the flag still has its starting value.
    EXPECT_FALSE(prefs.GetBool("Flag", flag));
    EXPECT_TRUE(prefs.GetBool("Group:Entry", flag)); // a group that holds no dictionary has no entries
    // Integers are read from their data form only, so the digits 12 as text do not count and
    // number stays 7.
    prefs.GetInt("Number", number);
    EXPECT_EQ(color, SVColor::Red());
    EXPECT_EQ(number, 7);
    EXPECT_EQ(wide, 8);
    EXPECT_EQ(rect, SVPreferences::Rect(1, 1, 1, 1));
    EXPECT_EQ(group, (Dictionary{{"kept", "yes"}}));
    EXPECT_TRUE(flag);

    prefs.SetBool("Flag", false); // the damaged file is replaced by the write
    EXPECT_TRUE(prefs.GetBool("Flag", flag));
    EXPECT_FALSE(flag);
    // The rewrite keeps the entries that could be read, even those its own typed getter refuses.
    std::string text;
    prefs.GetString("Number", text);
    EXPECT_EQ(text, "12");
}

TEST_F(SCPreferenceTest, KeysAreFlatWhateverTheyHold) {
    SVPreferences prefs;
    // QSettings takes a slash as a group separator and a backslash much the same, and %2F is the
    // usual escape of a slash. Without careful escaping these three keys could fall together or
    // open groups.
    prefs.SetString("a/b", "slash");
    prefs.SetString("a\\b", "backslash");
    prefs.SetString("a%2Fb", "percent");
    std::string value;
    prefs.GetString("a/b", value);
    EXPECT_EQ(value, "slash");
    prefs.GetString("a\\b", value);
    EXPECT_EQ(value, "backslash");
    prefs.GetString("a%2Fb", value);
    EXPECT_EQ(value, "percent");
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_TRUE(QSettings(QString::fromStdString(path), QSettings::IniFormat).childGroups().isEmpty());
    std::vector<std::string> keys = prefs.GetKeys();
    // Sorted because the order of the keys is not part of the check; by character code the percent
    // sign comes before the slash and the slash before the backslash.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"a%2Fb", "a/b", "a\\b"}));
    prefs.Remove("a/b");
    EXPECT_FALSE(prefs.HasKey("a/b"));
    EXPECT_TRUE(prefs.HasKey("a\\b"));
}

TEST_F(SCPreferenceTest, PresenceAndRemoval) {
    SVPreferences prefs;
    EXPECT_FALSE(prefs.HasKey("Install ID"));
    EXPECT_NO_THROW(prefs.Remove("Install ID"));
    EXPECT_FALSE(SVTempHome::Exists(path)); // removing nothing writes nothing
    // An empty text is still a stored value, so the key must count as present until it is removed.
    prefs.SetString("Install ID", "");
    EXPECT_TRUE(prefs.HasKey("Install ID"));
    prefs.Remove("Install ID");
    EXPECT_FALSE(prefs.HasKey("Install ID"));

    prefs.SetDictionary("Themes", Dictionary{{"a", "new"}, {"b", "2"}});
    // Reading a dictionary merges into the one given: an entry already there wins, so a stays old,
    // and only the missing b is added.
    Dictionary into{{"a", "old"}};
    prefs.GetDictionary("Themes", into);
    EXPECT_EQ(into, (Dictionary{{"a", "old"}, {"b", "2"}}));
}

TEST_F(SCPreferenceTest, AliasDataFindsTheFileWhileItExists) {
    SCPreference store(path);
    const std::string file = home.Path("Backup.svx");
    // An alias can be made only for a file that exists, hence the throw here and the file written
    // before the next attempt.
    EXPECT_THROW(SCPreference::MakeAliasData(SVFileSpec(file)), SVException);
    home.WriteFile(file, "x");
    store.SetValue("Alias", SCPreference::MakeAliasData(SVFileSpec(file)));
    // The alias data is simply the bytes of the path, so a file that is later deleted can no
    // longer be resolved.
    EXPECT_EQ(store.CopyValue("Alias").toByteArray(), QByteArray::fromStdString(file));
    EXPECT_FALSE(store.CopyValue("Missing").isValid());

    SVFileSpec resolved;
    EXPECT_EQ(store.ResolveAliasData("Alias", resolved), 0);
    EXPECT_EQ(resolved.GetPath(), file);
    ASSERT_TRUE(SVFileSpec(file).Delete());
    // Stays empty through both failures: an alias whose file is gone and a key that was never
    // stored.
    SVFileSpec untouched;
    EXPECT_NE(store.ResolveAliasData("Alias", untouched), 0);
    EXPECT_NE(store.ResolveAliasData("Missing", untouched), 0);
    EXPECT_TRUE(untouched.IsEmpty());
}

TEST_F(SCPreferenceTest, WindowFramesAreKeptAgainstTheDesktop) {
    ASSERT_FALSE(QGuiApplication::screens().isEmpty());
    const QRect screen = QGuiApplication::screens().front()->geometry();
    const QRect desktop = screen; // the offscreen platform has one screen
    SVPreferences prefs;
    const SVPreferences::Rect frame(screen.x() + 10, screen.y() + 20, 300, 200);
    prefs.SetWindowFrame("Frame", frame);
    std::string text;
    prefs.GetString("Frame", text);
    // The stored text counts y upwards from the bottom of the desktop to the frame's lower edge.
    // On a desktop 800 high starting at 0, a frame at y 20 and 200 high is stored as 800 - 20 -
    // 200 = 580.
    const int flipped = desktop.y() + desktop.height() - frame.y - frame.height;
    const int screenFlipped = desktop.y() + desktop.height() - screen.y() - screen.height();
    // Eight numbers, each followed by a space, the last one too: the frame, then the screen it was
    // on, both flipped in the same way.
    EXPECT_EQ(text, std::to_string(frame.x) + " " + std::to_string(flipped) + " 300 200 " + std::to_string(screen.x()) +
                        " " + std::to_string(screenFlipped) + " " + std::to_string(screen.width()) + " " +
                        std::to_string(screen.height()) + " ");
    SVPreferences::Rect read;
    prefs.GetWindowFrame("Frame", read);
    EXPECT_EQ(read, frame);

    // A frame on a screen that is gone comes back at the top left of the first screen, with its
    // size, in the core's co-ordinates like every frame read.
    prefs.SetString("Gone", std::to_string(screen.right() + 5000) + " 0 120 90");
    // Only the four numbers of the frame, without a screen, and an x far beyond the right edge, so
    // no present screen holds it.
    prefs.GetWindowFrame("Gone", read);
    const QPoint origin = QGuiApplication::screens().front()->availableGeometry().topLeft();
    EXPECT_EQ(read, SVPreferences::Rect(origin.x(), screen.height() - origin.y() - 90, 120, 90));

    SVPreferences::Rect untouched(1, 2, 3, 4);
    prefs.GetWindowFrame("Missing", untouched);
    EXPECT_EQ(untouched, SVPreferences::Rect(1, 2, 3, 4));
}

TEST_F(SCPreferenceTest, UnwritableSettingsAreReportedNotIgnored) {
    home.MakeFolder(home.GetConfigHome());
    // A plain file under the folder's name blocks making the folder whatever rights the user has,
    // which a read-only folder would not do for root.
    home.WriteFile(home.GetConfigHome() + "/Scrivora", "a file where the folder belongs");
    SVPreferences prefs;
    EXPECT_THROW(prefs.SetBool("Backup Active", true), SVException);
    // Even an empty dictionary has to be written, so it fails in the same way.
    EXPECT_THROW(prefs.SetDictionary("Accessibility", {}), SVException);
}

TEST_F(SCPreferenceTest, WorkersUseTheirOwnHandles) {
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        // Each worker writes its own key, but all keys lie in one file. A write that put back an
        // old copy of the file would lose another worker's value.
        workers.emplace_back([w] {
            for (int i = 0; i < 10; ++i) {
                SVPreferences prefs;
                prefs.SetIntAsData("Worker " + std::to_string(w), i);
                bool offline = false;
                prefs.GetBool("Offline Mode", offline);
            }
        });
    }
    SVPreferences shared; // one handle used by several threads: each operation takes its lock
    std::thread reader([&shared] {
        for (int i = 0; i < 20; ++i) {
            std::int32_t value = 0;
            shared.GetInt("Worker 0", value);
        }
    });
    // Writes through the same handle the reader thread is using, so reads and writes meet on one
    // object.
    for (int i = 0; i < 10; ++i)
        shared.SetString("Main", std::to_string(i));
    // The threads must be joined before the values are checked, and before their objects are
    // destroyed, which would end the program.
    for (std::thread& worker : workers)
        worker.join();
    reader.join();
    for (int w = 0; w < 4; ++w) {
        // Starts at -1 so a lost key shows; the last turn of each worker stored 9.
        std::int32_t value = -1;
        SVPreferences().GetInt("Worker " + std::to_string(w), value);
        EXPECT_EQ(value, 9);
    }
}

} // namespace
