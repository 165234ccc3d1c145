/*
 * Runs backups in a temporary home with scripted dialogs and scoped preferences, then compares
 * folder listings, file contents, settings and recorded alerts. The fixture makes the default
 * backup folder and a platform document before a test body starts. Tests script an alert's button
 * through answer and the folder chooser through chosenFolder, so both must be set before the call
 * that opens the dialog. A backup's name leads with a fourteen-digit local time stamp, on which
 * counting, pruning and finding the oldest backup depend.
 */
#include "core/services/documents/SVDocumentBackup.h"

#include "core/files/SVDirectory.h"
#include "core/files/SVDirectoryFactory.h"
#include "core/files/SVDirectorySpec.h"
#include "core/files/SVFile.h"
#include "core/files/SVFileSpec.h"
#include "core/resources/SVStringResource.h"
#include "core/resources/SVStringTableMgr.h"
#include "core/services/dialogs/SVChooseDirectoryDialogImp.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/strings/SVXMLStringMgr.h"
#include "support/fakes/SVFakePlatformDocument.h"
#include "support/recording/SVRecordingDialogFactory.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVScopedTimeZone.h"
#include "support/scoped/SVTempHome.h"
#include "support/fakes/SVUnwritablePreferences.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <iterator>
#include <memory>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

SVDirectorySpec Spec(const std::string& path) { return SVDirectoryFactory::Instance().MakeDirectorySpec(path); }

using Alert = SVRecordedAlert;

// Records alerts and answers them with the scripted button; the folder chooser answers with the
// scripted folder, or cancels without one.
class FakeDialogs : public SVRecordingDialogFactory {
public:
    std::unique_ptr<SVChooseDirectoryDialogImp> NewChooseFolderDialog(const SVDirectory& start,
                                                                      const std::string& caption) override {
        class Chooser : public SVChooseDirectoryDialogImp {
        public:
            explicit Chooser(std::string path) : mPath(std::move(path)) {}
            SVDirectory GetDirectory() const override { return SVDirectory(Spec(mPath)); }
            // True means cancelled, so an empty path plays the user who closes the chooser without
            // a choice.
            bool Run() override { return mPath.empty(); }

        private:
            std::string mPath;
        };
        // Start folder and caption are kept for later checks. The chooser gets its own copy of
        // chosenFolder, so a change made after this point does not reach it.
        chooserStart = start.GetPath();
        chooserCaption = caption;
        return std::make_unique<Chooser>(chosenFolder);
    }

    std::string chosenFolder;
    std::string chooserStart;
    std::string chooserCaption;
};

// A document whose copy cannot be written.
class FailingDocument : public SVTestDocument {
public:
    using SVTestDocument::SVTestDocument;
    // Fails in the middle of a backup, when the copy is being written, and not before it starts.
    void Write(SVOStream&) const override { throw std::runtime_error("disk gone"); }
};

// Looks the text up by number through the string factory in force, so the expected messages need
// not be repeated here.
std::string Resource(int number) { return GetStringResourceText(SVStringResourceFactory::CreateStringResource(number)); }

class BackupTest : public testing::Test {
protected:
    void SetUp() override {
        SVXMLStringMgr::GetInstance(SVStringTableMgr::FromApplicationResources());
        sv::backup::GetDefaultBackupFolder(); // made, as the first read of the folder does
        mPlatform.SetDocument(std::make_unique<SVTestDocument>(&mPlatform, "INT. HOUSE - DAY"));
    }
    void TearDown() override {
        SVXMLStringMgr::Reset();
    }

    // Ends in a slash, so the tests can append a file name directly.
    std::string DefaultFolder() const { return mHome.GetDataHome() + "/Scrivora/Scrivora 13/Backup/"; }

    // Lists hidden entries too, so a temporary file left behind shows up in the comparisons. The
    // names are sorted because readdir promises no order. A folder that cannot be opened gives an
    // empty list, so an empty result does not prove that the folder exists.
    static std::vector<std::string> Names(const std::string& folder) {
        std::vector<std::string> names;
        if (DIR* listing = ::opendir(folder.c_str())) {
            while (const dirent* entry = ::readdir(listing)) {
                const std::string name = entry->d_name;
                if (name != "." && name != "..")
                    names.push_back(name);
            }
            ::closedir(listing);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // A file with the modification time of the second (and nanosecond) given.
    void Plant(const std::string& path, std::time_t second, long nanosecond = 0) const {
        // The write comes first, since it would itself set a new modification time. It replaces
        // whatever content the file had.
        mHome.WriteFile(path, "old backup");
        const timespec times[2] = {{second, nanosecond}, {second, nanosecond}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }

    // What the platform document writes as a copy.
    std::string CopyBytes() {
        // Lies outside the backup folder, so the reference copy is neither counted nor pruned.
        const std::string path = mHome.Path("reference.svx");
        EXPECT_TRUE(mPlatform.WriteDocument(path));
        return SVTempHome::ReadFile(path);
    }

    // Declared first, so the temporary home exists before the preferences, dialogs and document
    // are built and is removed after they are gone.
    SVTempHome mHome;
    SVScopedPreferences mPreferences;
    SVScopedDialogFactory<FakeDialogs> mDialogs;
    SVFakePlatformDocument mPlatform;
};

// Four digits for the year and two each for month, day, hour, minute and second.
const std::regex kStamp(R"(\d{14})");

} // namespace

TEST(SVDocumentBackupNames, TheLocalTimeStampLeadsTheName) {
    // The names use local time, while timegm below reads the fields as UTC. With the zone set to
    // UTC both agree, whatever the machine's own setting.
    const SVScopedTimeZone zone("UTC");
    std::tm moment{};
    // tm_year counts from 1900 and tm_mon from 0, so these fields mean March 2, 2024, and 14:03:09
    // becomes the stamp's last six digits, 140309.
    moment.tm_year = 2024 - 1900;
    moment.tm_mon = 2;
    moment.tm_mday = 2;
    moment.tm_hour = 14;
    moment.tm_min = 3;
    moment.tm_sec = 9;
    const std::time_t when = timegm(&moment);
    EXPECT_EQ(sv::backup::MakeTimeStampedName("notes", when), "20240302140309notes");
    EXPECT_EQ(sv::backup::MakeBackupName("My Script", when), "20240302140309My Script.svx");
    // An empty document name still gives a usable file name, made of the stamp and the extension.
    EXPECT_EQ(sv::backup::MakeBackupName("", when), "20240302140309.svx");
}

TEST_F(BackupTest, TheSettingsHaveTheirDefaultsAndLimits) {
    EXPECT_TRUE(sv::backup::IsBackupEnabled());
    EXPECT_EQ(sv::backup::GetMaxBackups(), 1000);
    EXPECT_EQ(sv::backup::GetBackupFolder().GetPath(), DefaultFolder());
    EXPECT_EQ(SVTempHome::Permissions(DefaultFolder()), 0700u);

    // Puts a negative limit straight into the preferences, past the setter, to show that the
    // getter falls back to 1000 by itself.
    SVPreferences().SetIntAsData(sv::prefs::kBackupMaximumFiles, -5);
    EXPECT_EQ(sv::backup::GetMaxBackups(), 1000);
    // The setter replaces a negative limit before it stores it, which the raw value read below
    // confirms. Zero is a legal limit and is kept as it is.
    sv::backup::SetMaxBackups(-1);
    std::int32_t stored = 0;
    SVPreferences().GetInt(sv::prefs::kBackupMaximumFiles, stored);
    EXPECT_EQ(stored, 1000);
    sv::backup::SetMaxBackups(0);
    EXPECT_EQ(sv::backup::GetMaxBackups(), 0);

    const std::string elsewhere = mHome.Path("elsewhere/");
    mHome.MakeFolder(elsewhere);
    sv::backup::SetBackupFolder(Spec(elsewhere));
    // rmdir removes empty folders only, so this also confirms that nothing has been written to the
    // default folder so far.
    ASSERT_EQ(::rmdir(DefaultFolder().c_str()), 0);
    EXPECT_EQ(sv::backup::GetBackupFolder().GetPath(), elsewhere);
    EXPECT_TRUE(SVTempHome::Exists(DefaultFolder())); // the default is made even so

    // Leaves the scope through an exception, to show that unwinding ends the suspension as a
    // normal exit would.
    try {
        const sv::backup::SuspendScope suspend;
        EXPECT_TRUE(sv::backup::SuspendScope::IsActive());
        // The suspension lives in memory: the stored switch is never turned off, so nothing that
        // ends the process inside a scope can leave backups off for good.
        EXPECT_TRUE(sv::backup::IsBackupEnabled());
        throw std::runtime_error("leaves the scope");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(sv::backup::SuspendScope::IsActive());
    EXPECT_TRUE(sv::backup::IsBackupEnabled());
}

TEST_F(BackupTest, OnlyTheProgramsOwnBackupsAreCountedAndPruned) {
    const std::string folder = DefaultFolder();
    for (int i = 0; i < 5; ++i)
        Plant(folder + "2024030214030" + std::to_string(i) + "Draft.svx", 1700000000 + i);
    // Not backups: other names, a folder and a link with a backup's name, a twelve-digit name.
    mHome.WriteFile(folder + "notes.txt", "mine");
    // Four digits are too few for a stamp, although the extension fits. The Letter file below has
    // a full stamp but the wrong extension.
    mHome.WriteFile(folder + "2024.svx", "mine");
    mHome.WriteFile(folder + "202403021403Old Form.svx", "mine");
    mHome.WriteFile(folder + "20240302140300Letter.txt", "mine");
    mHome.MakeFolder(folder + "20240302140300Folder.svx");
    mHome.WriteFile(mHome.Path("outside.svx"), "outside");
    // The stamp from 2000 would make this link the oldest backup and the first to be pruned, if
    // links counted.
    ASSERT_EQ(::symlink(mHome.Path("outside.svx").c_str(), (folder + "20000101000000Link.svx").c_str()), 0);

    EXPECT_EQ(sv::backup::CountBackups(), 5);
    EXPECT_EQ(sv::backup::FindOldestBackup().GetName(), "20240302140300Draft.svx");
    // Five backups against a limit of 3: the stamps ending in 00 and 01 go, and 02, 03 and 04
    // stay. The other entries neither use up the limit nor get deleted.
    sv::backup::SetMaxBackups(3);
    sv::backup::PruneBackups();
    EXPECT_EQ(Names(folder), (std::vector<std::string>{"20000101000000Link.svx", "2024.svx", "20240302140300Folder.svx",
                                                       "20240302140300Letter.txt", "20240302140302Draft.svx",
                                                       "20240302140303Draft.svx", "20240302140304Draft.svx",
                                                       "202403021403Old Form.svx", "notes.txt"}));
    // The file behind the link must survive as well as the link itself.
    EXPECT_EQ(SVTempHome::ReadFile(mHome.Path("outside.svx")), "outside");
}

TEST_F(BackupTest, TheWholeTimeStampOrdersThenTheModificationTime) {
    const std::string folder = DefaultFolder();
    // The two Draft files share a stamp and a whole second of modification time, so the
    // nanoseconds decide: 100 comes before 900.
    Plant(folder + "20240302140309Draft-2.svx", 1700000000, 100);
    Plant(folder + "20240302140309Draft.svx", 1700000000, 900);
    // Modified five seconds after the others but stamped ten seconds earlier. It still counts as
    // the oldest, because the stamp is compared before the modification time.
    Plant(folder + "20240302140259Zed.svx", 1700000005);
    EXPECT_EQ(sv::backup::FindOldestBackup().GetName(), "20240302140259Zed.svx");
    ASSERT_TRUE(sv::backup::DeleteOldestBackup());
    EXPECT_EQ(sv::backup::FindOldestBackup().GetName(), "20240302140309Draft-2.svx"); // written first
    ASSERT_TRUE(sv::backup::DeleteOldestBackup());
    ASSERT_TRUE(sv::backup::DeleteOldestBackup());

    // Without a backup the result is a placeholder in the backup folder, not an empty spec. Its
    // twelve digits are too few for a stamp, so it cannot be mistaken for a backup; callers tell
    // the case by Exists().
    const SVFileSpec none = sv::backup::FindOldestBackup();
    EXPECT_EQ(none.GetName(), "999999999999.svx");
    EXPECT_EQ(none.GetPath(), folder + "999999999999.svx");
    EXPECT_FALSE(none.Exists());
    EXPECT_FALSE(sv::backup::DeleteOldestBackup());
    sv::backup::PruneBackups(); // nothing to do, and it stops
}

TEST_F(BackupTest, ADocumentIsBackedUpUnderItsNameAndTheFolderPruned) {
    const std::string folder = DefaultFolder();
    // The time fits the stamp: 946684800 seconds after the epoch is midnight UTC on January 1,
    // 2000.
    Plant(folder + "20000101000000Old.svx", 946684800);
    // With the planted file, the four backups below make five, so two must go: the planted one and
    // then "My Script", the first one written.
    sv::backup::SetMaxBackups(3);
    // The extension is added where it is missing and not doubled where it is present, and the dot
    // in "1.2" is not taken for one. Slashes and colons become underscores, so a name full of
    // "../" still ends up as one file inside the backup folder.
    const struct {
        const char* documentName;
        const char* backupEnd;
    } cases[] = {
        {"My Script.svx", "My Script.svx"},
        {"Pilot", "Pilot.svx"},
        {"Episode 1.2.svx", "Episode 1.2.svx"},
        {"../../Escape/a:b.svx", ".._.._Escape_a_b.svx"},
    };
    const std::string bytes = CopyBytes();
    for (const auto& c : cases) {
        sv::backup::BackupDocument(*mPlatform.GetDocument(), c.documentName);
        EXPECT_TRUE(sv::backup::IsBackupEnabled());
    }
    const std::vector<std::string> names = Names(folder);
    ASSERT_EQ(names.size(), 3u); // the old one and the first new one were pruned
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        EXPECT_TRUE(std::regex_match(name.substr(0, 14), kStamp)) << name;
        EXPECT_EQ(SVTempHome::ReadFile(folder + name), bytes);
        EXPECT_EQ(SVTempHome::Permissions(folder + name), 0600u);
    }
    std::vector<std::string> ends;
    // Drops the fourteen-digit stamp. The rest is sorted again, because the stamps, which depend
    // on the clock, decided the order so far.
    for (const std::string& name : names)
        ends.push_back(name.substr(14));
    std::sort(ends.begin(), ends.end());
    EXPECT_EQ(ends, (std::vector<std::string>{".._.._Escape_a_b.svx", "Episode 1.2.svx", "Pilot.svx"}));
    EXPECT_TRUE(mDialogs->alerts.empty());
    // Nothing may appear beside the Backup folder, neither from the name with "../" in it nor as a
    // stray temporary file.
    EXPECT_EQ(Names(mHome.GetDataHome() + "/Scrivora/Scrivora 13"), (std::vector<std::string>{"Backup"}));
}

TEST_F(BackupTest, BackupsInOneSecondGetTheirOwnNames) {
    for (int i = 0; i < 3; ++i)
        sv::backup::BackupDocument(*mPlatform.GetDocument(), "Same.svx");
    const std::vector<std::string> names = Names(DefaultFolder());
    ASSERT_EQ(names.size(), 3u);
    // Backups in the same second become Same, Same-2 and Same-3. The suffix is optional here
    // because the clock may move on to the next second between two calls, and the plain name is
    // then free again.
    const std::regex same(R"(\d{14}Same(-[23])?\.svx)");
    for (const std::string& name : names)
        EXPECT_TRUE(std::regex_match(name, same)) << name;
    // A numbered suffix must not hide a file from counting, or it would escape pruning.
    EXPECT_EQ(sv::backup::CountBackups(), 3);
}

TEST_F(BackupTest, AFileBackupIsAByteForByteCopyOfTheFile) {
    // Larger than one copy buffer and of bytes of every kind, and an empty file; a file that
    // cannot be read gives no backup and leaves nothing behind.
    std::string large;
    // The multiplication needs long long: 299999 * 7919 is 2375692081, above the largest 32-bit
    // int. The values run from 0 to at most 254, so zero bytes and bytes above 127 are both
    // included; for i = 1 the value is 138 + 4 = 142.
    for (int i = 0; i < 300000; ++i)
        large += static_cast<char>((static_cast<long long>(i) * 7919) % 251 + (i % 5 == 0 ? 0 : 4));
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {{"Large.svx", large}, {"Empty.svx", std::string()}};
    for (const auto& c : cases) {
        const std::string source = mHome.Path(c.name);
        mHome.WriteFile(source, c.bytes);
        const std::vector<std::string> before = Names(DefaultFolder());
        ASSERT_TRUE(sv::backup::BackupFile(source, c.name)) << c.name;
        const std::vector<std::string> after = Names(DefaultFolder());
        ASSERT_EQ(after.size(), before.size() + 1) << c.name;
        std::vector<std::string> added;
        // set_difference needs both lists sorted, which Names() guarantees. What remains is the
        // one new backup, whose stamped name the test cannot know beforehand.
        std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
        ASSERT_EQ(added.size(), 1u);
        EXPECT_EQ(SVTempHome::ReadFile(DefaultFolder() + added[0]), c.bytes) << c.name;
    }
    const std::vector<std::string> kept = Names(DefaultFolder());
    // A missing source gives false and one alert. The listing must stay exactly the same, so a
    // half-made temporary file would fail the test too.
    EXPECT_FALSE(sv::backup::BackupFile(mHome.Path("missing.svx"), "missing.svx"));
    EXPECT_EQ(Names(DefaultFolder()), kept);
    ASSERT_EQ(mDialogs->alerts.size(), 1u);
    EXPECT_EQ(mDialogs->alerts[0].message, Resource(121));
}

TEST_F(BackupTest, WithBackupsOffNothingIsWrittenOrMade) {
    sv::backup::SetBackupEnabled(false);
    // SetUp has made the folder, so it is removed first; otherwise the test could not tell whether
    // the backup call makes it again.
    ASSERT_EQ(::rmdir(DefaultFolder().c_str()), 0);
    sv::backup::BackupDocument(*mPlatform.GetDocument(), "Pilot.svx");
    EXPECT_FALSE(SVTempHome::Exists(DefaultFolder()));
    const SVPreferences preferences;
    // A disabled backup must not store the default folder or limit as a side effect either.
    EXPECT_FALSE(preferences.HasKey(sv::prefs::kBackupDirectory));
    EXPECT_FALSE(preferences.HasKey(sv::prefs::kBackupMaximumFiles));
    EXPECT_FALSE(sv::backup::IsBackupEnabled());
}

TEST_F(BackupTest, AFailedBackupIsShownAndLeavesNoFile) {
    // Uses a platform document of its own, so the fixture's working document stays as it is.
    SVFakePlatformDocument failing;
    failing.SetDocument(std::make_unique<FailingDocument>(&failing, "x"));
    // The exception thrown by Write does not reach the caller; the failure is reported as an alert
    // instead.
    sv::backup::BackupDocument(*failing.GetDocument(), "Pilot.svx");
    ASSERT_EQ(mDialogs->alerts.size(), 1u);
    EXPECT_EQ(mDialogs->alerts[0].message, Resource(121));
    // Guards the comparison above, which would also hold if both texts were empty.
    EXPECT_FALSE(Resource(121).empty());
    EXPECT_EQ(mDialogs->alerts[0].buttonSet, 0);
    EXPECT_TRUE(Names(DefaultFolder()).empty()); // neither a backup nor a temporary file
    EXPECT_TRUE(sv::backup::IsBackupEnabled());
}

// Settings that cannot be written neither stop a backup nor silence a failed one, and a backup
// tries to write none; a copy that starts a backup of its own, as
// saving documents does, makes no second one.
TEST_F(BackupTest, UnwritableSettingsNeitherStopNorSilenceABackup) {
    SVUnwritablePreferences unwritable;
    // Reads the folder once before Lock(), so that what a first read sets up is done while
    // settings can still be written.
    sv::backup::GetDefaultBackupFolder();
    unwritable.Lock();
    sv::backup::BackupDocument(*mPlatform.GetDocument(), "Pilot.svx");
    EXPECT_EQ(Names(DefaultFolder()).size(), 1u);
    EXPECT_TRUE(mDialogs->alerts.empty());
    EXPECT_EQ(unwritable.GetRefusedWrites(), 0); // a backup writes no setting

    SVFakePlatformDocument failing;
    failing.SetDocument(std::make_unique<FailingDocument>(&failing, "x"));
    sv::backup::BackupDocument(*failing.GetDocument(), "Pilot.svx");
    ASSERT_EQ(mDialogs->alerts.size(), 1u);
    EXPECT_EQ(mDialogs->alerts[0].message, Resource(121));

    class SelfBackingUp : public SVTestDocument {
    public:
        using SVTestDocument::SVTestDocument;
        // Runs while the outer backup writes its copy, so the call below is a backup inside a
        // backup. It must do nothing: if it made a copy, that copy would call Write again, and so
        // on without end. The cast is valid because the document itself is not const.
        void Write(SVOStream& stream) const override {
            sv::backup::BackupDocument(const_cast<SelfBackingUp&>(*this), "Nested.svx");
            SVTestDocument::Write(stream);
        }
    };
    SVFakePlatformDocument saving;
    saving.SetDocument(std::make_unique<SelfBackingUp>(&saving, "y"));
    sv::backup::BackupDocument(*saving.GetDocument(), "Outer.svx");
    const std::vector<std::string> names = Names(DefaultFolder());
    // One file is "Pilot" from the first step and the other is "Outer"; the failed backup and the
    // nested one add none. The alert count also stays at the single failure from before.
    EXPECT_EQ(names.size(), 2u);
    EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.ends_with("Outer.svx"); }), 1);
    EXPECT_EQ(mDialogs->alerts.size(), 1u);
}

TEST_F(BackupTest, AMissingFolderIsChosenAgainOrBackupsAreTurnedOff) {
    const std::string gone = mHome.Path("gone/");
    // The folder is never created, yet the setter accepts it, so the problem comes up when a
    // backup needs the folder.
    sv::backup::SetBackupFolder(Spec(gone));
    mDialogs->answer = 1; // "Turn Off Backups"
    sv::backup::BackupDocument(*mPlatform.GetDocument(), "Pilot.svx");
    ASSERT_EQ(mDialogs->alerts.size(), 1u);
    const Alert& alert = mDialogs->alerts[0];
    // The placeholder must be gone from the message and the missing path must stand in it.
    EXPECT_EQ(alert.message.find("%s"), std::string::npos);
    EXPECT_NE(alert.message.find(gone), std::string::npos) << alert.message;
    EXPECT_EQ(alert.buttonSet, 1);
    EXPECT_EQ(alert.firstTitle, Resource(125));
    EXPECT_EQ(alert.secondTitle, Resource(127));
    EXPECT_FALSE(sv::backup::IsBackupEnabled()); // the writer's choice stays
    // Turning backups off also drops the missing folder, so the setting points to the default
    // again. This call writes no backup, as the next check shows.
    EXPECT_EQ(sv::backup::GetBackupFolder().GetPath(), DefaultFolder());
    EXPECT_TRUE(Names(DefaultFolder()).empty());

    sv::backup::SetBackupEnabled(true);
    sv::backup::SetBackupFolder(Spec(gone));
    const std::string chosen = mHome.Path("chosen/");
    mHome.MakeFolder(chosen);
    // Answer 0 leads to the folder chooser. It opens at the default folder, since the configured
    // one does not exist, and the backup that raised the question then goes straight into the
    // chosen folder.
    mDialogs->answer = 0;
    mDialogs->chosenFolder = chosen;
    sv::backup::BackupDocument(*mPlatform.GetDocument(), "Pilot.svx");
    EXPECT_EQ(mDialogs->chooserStart, DefaultFolder());
    EXPECT_EQ(mDialogs->chooserCaption, Resource(131));
    EXPECT_EQ(sv::backup::GetBackupFolder().GetPath(), chosen);
    EXPECT_EQ(Names(chosen).size(), 1u);
    EXPECT_TRUE(sv::backup::IsBackupEnabled());

    sv::backup::SetBackupFolder(Spec(gone));
    mDialogs->chosenFolder.clear(); // the chooser is cancelled: the default folder
    sv::backup::BackupDocument(*mPlatform.GetDocument(), "Pilot.svx");
    EXPECT_EQ(sv::backup::GetBackupFolder().GetPath(), DefaultFolder());
    // Cancelling the chooser does not cancel the backup: it is written to the default folder,
    // which was empty until now.
    EXPECT_EQ(Names(DefaultFolder()).size(), 1u);
    // One alert for each of the three backup calls: after an answer the question is not asked
    // again within the same call.
    EXPECT_EQ(mDialogs->alerts.size(), 3u);
}

TEST_F(BackupTest, TheMissingFolderTextIsNeverAFormat) {
    // Replaces the program's texts, so that the message for id 122 contains format signs beyond
    // its one real placeholder. Used as a printf format, it would read arguments that nobody
    // passed.
    class Texts : public SVStringResourceFactory {
    public:
        std::unique_ptr<SVStringResourceImp> NewStringResource(int id) override {
            class Text : public SVStringResourceImp {
            public:
                using SVStringResourceImp::SVStringResourceImp;
                std::string GetText() const override { return GetID() == 122 ? "%n%d “%s” %s %%" : "t"; }
            };
            return std::make_unique<Text>(id);
        }
    };
    SVStringResourceFactory::GetInstance(std::make_unique<Texts>());
    // The folder name contains "%s" too, to show that the inserted path is not searched for
    // placeholders again.
    EXPECT_TRUE(sv::backup::AskForBackupFolder(Spec(mHome.Path("gone%s/"))));
    // The factory is global, so the regular one is put back before other code asks for a text.
    SVStringResourceFactory::Reset();
    SVStringResourceFactory::GetInstance(SVStringResourceFactory::CreateInstance());
    ASSERT_EQ(mDialogs->alerts.size(), 1u);
    // The first "%s" becomes the path. The later "%s", the "%n%d" and the "%%" stay as they are,
    // since the text is filled in by replacement and not by formatting.
    EXPECT_EQ(mDialogs->alerts[0].message, "%n%d “" + mHome.Path("gone%s/") + "” %s %%");
}

// Backups take new names each time: what a killed backup left is swept by the next backup.
TEST_F(BackupTest, WhatAKilledBackupLeftIsSweptByTheNext) {
    const std::string folder = DefaultFolder();
    // A leftover is a hidden file: a dot, the final name, a random part and ".svtmp". Here the
    // final name is a backup's name, so the file may be swept. The other file has the same form,
    // but "notes.txt" is no backup name, so it must stay.
    const std::string stale = folder + ".20240302140309Pilot.svx.Ab3dE9.svtmp";
    const std::string other = folder + ".notes.txt.Ab3dE9.svtmp";
    for (const std::string& path : {stale, other}) {
        mHome.WriteFile(path, "half a copy");
        // Sets the files back by one hour, so they do not look as if they had just been written.
        Plant(path, std::time(nullptr) - 3600);
    }
    sv::backup::BackupDocument(*mPlatform.GetDocument(), "Pilot.svx");
    EXPECT_FALSE(SVTempHome::Exists(stale));
    EXPECT_TRUE(SVTempHome::Exists(other));
    // Just the new backup counts; the leftover that stays in the folder is not one.
    EXPECT_EQ(sv::backup::CountBackups(), 1);
}

namespace {

using Alert = SVRecordedAlert;

TEST(SVDocumentBackup, CheckBackupCountAlertsOutsideTheRange) {
    SVScopedDialogFactory<> dialogs;
    std::vector<Alert>& alerts = dialogs->alerts;
    // Both limits belong to the range, and an accepted count shows no alert.
    EXPECT_TRUE(sv::CheckBackupCount(1, 1, 10000));
    EXPECT_TRUE(sv::CheckBackupCount(10000, 1, 10000));
    EXPECT_TRUE(alerts.empty());

    EXPECT_FALSE(sv::CheckBackupCount(0, 1, 10000));
    EXPECT_FALSE(sv::CheckBackupCount(10001, 1, 10000));
    // Must stop the test on a mismatch, because front() on an empty list is undefined.
    ASSERT_EQ(alerts.size(), 2u);
    const Alert& alert = alerts.front();
    EXPECT_EQ(alert.message, "Enter a number of backups between 1 and 10000.");
    EXPECT_EQ(alert.informative, "");
    EXPECT_EQ(alert.buttonSet, 0);
    EXPECT_FALSE(alert.hasDialogType);
    EXPECT_FALSE(alert.hasParent);
    EXPECT_EQ(alert.firstTitle, "");
    EXPECT_EQ(alert.secondTitle, "");
    EXPECT_EQ(alert.key, "");
}

TEST(SVDocumentBackup, CheckBackupCountWithoutADialogFactoryStillRefuses) {
    // With no factory there is nothing to show an alert with. The count must still be refused, so
    // the answer may not depend on the dialog.
    SVDialogFactory::Reset();
    EXPECT_FALSE(sv::CheckBackupCount(-5, 1, 10));
}

} // namespace
