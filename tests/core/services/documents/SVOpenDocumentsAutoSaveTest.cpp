/*
 * Runs an autosave pass over a set of open documents and checks which files are written, which are
 * backed up and which are left alone. Open builds each document with a chosen name, file and
 * content, a test then adjusts its version or makes its save fail, and SaveModified does the pass.
 * The results are read from the recorded calls, the bytes on disk and the contents of the backup
 * folder, all below a temporary home.
 */
#include "core/services/documents/SVOpenDocumentsAutoSave.h"

#include "core/files/SVFileSpec.h"
#include "core/kernel/SVException.h"
#include "core/services/documents/SVDocumentBackup.h"
#include "core/services/documents/SVSaveDocumentCommand.h"
#include "support/fakes/SVFakePlatformDocument.h"
#include "support/recording/SVRecordingDialogFactory.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVTempHome.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// A test document with the ordinary Save command.
class SavingDocument : public SVTestDocument {
public:
    using SVTestDocument::SVTestDocument;
    // Gives the Save id a working command; other ids keep what the test document returns for them.
    SVCommand CreateCommand(int commandID) override {
        if (commandID == kSaveCommand)
            return SVCommand(std::make_shared<SVSaveDocumentCommand>(this));
        return SVTestDocument::CreateCommand(commandID);
    }
};

// A platform document whose file has a version of its own and whose save may throw.
class VersionedPlatformDocument : public SVFakePlatformDocument {
public:
    FileVersion GetFileVersion() const override { return version; }
    bool Save() override {
        if (failSave) {
            // Notes the attempt before throwing, so that a test can tell a save that failed from
            // one that was not tried.
            calls.push_back("Save");
            throw SVFileException("The disk is gone");
        }
        return SVFakePlatformDocument::Save();
    }
    FileVersion version = FileVersion::kCurrent;
    bool failSave = false;
};

class SVOpenDocumentsAutoSaveTest : public ::testing::Test {
protected:
    // A modified document named after the file (created with the bytes unless empty), or an
    // untitled one.
    VersionedPlatformDocument& Open(const std::string& name, const std::string& fileBytes, const std::string& content) {
        auto platform = std::make_unique<VersionedPlatformDocument>();
        platform->SetDocument(std::make_unique<SavingDocument>(platform.get(), content));
        platform->name = name;
        if (!fileBytes.empty()) {
            home.WriteFile(home.Path(name), fileBytes);
            platform->fileSpec = SVFileSpec(home.Path(name));
        }
        // Documents start out modified because the pass is about those; a test that wants an
        // unmodified one clears the flag itself.
        platform->modified = true;
        platforms.push_back(std::move(platform));
        // The reference stays valid when more documents are opened: a growing vector moves its
        // unique pointers, not the objects they point to.
        return *platforms.back();
    }
    // The bytes a document's binary form has, as its platform document writes them.
    std::string Bytes(VersionedPlatformDocument& platform) {
        // A separate file, so that working out the expected bytes does not touch the document's
        // own file. Each call writes over the one before.
        const std::string path = home.Path("reference.bin");
        EXPECT_TRUE(platform.WriteDocument(path));
        return SVTempHome::ReadFile(path);
    }
    std::vector<std::string> BackupContents() const {
        std::vector<std::string> contents;
        const std::string folder = sv::backup::GetBackupFolder().GetPath();
        // If the folder cannot be opened, for instance because no backup has been made yet, the
        // result is an empty list and not a failure.
        if (DIR* listing = ::opendir(folder.c_str())) {
            while (const dirent* entry = ::readdir(listing)) {
                const std::string name = entry->d_name;
                if (name != "." && name != "..")
                    contents.push_back(SVTempHome::ReadFile(folder + "/" + name));
            }
            ::closedir(listing);
        }
        // readdir promises no order, so both sides of a comparison are sorted.
        std::sort(contents.begin(), contents.end());
        return contents;
    }
    static std::string Status(const std::string& name) { return "saving " + name; }

    // Members are destroyed in reverse order, so the walker and the documents go before the
    // preferences and the home they worked with.
    SVTempHome home;
    SVScopedPreferences preferences;
    SVScopedDialogFactory<> dialogs;
    std::vector<std::unique_ptr<VersionedPlatformDocument>> platforms;
    SVOpenDocumentsAutoSave walker;
};

TEST_F(SVOpenDocumentsAutoSaveTest, EachModifiedDocumentIsSavedOrBackedUpAsItsFileAllows) {
    using Version = SVPlatformDocument::FileVersion;
    // The failing document is opened first, so that the others are saved only if the pass goes on
    // after the exception.
    VersionedPlatformDocument& failing = Open("Broken.svx", "broken on disk", "broken edits");
    failing.failSave = true;
    VersionedPlatformDocument& plain = Open("Pilot.svx", "pilot on disk", "pilot edits");
    VersionedPlatformDocument& untitled = Open("Untitled", "", "untitled edits");
    VersionedPlatformDocument& older = Open("Old.svx", "old version", "old edits");
    older.version = Version::kOlder;
    VersionedPlatformDocument& newer = Open("New.svx", "newer version", "new edits");
    newer.version = Version::kNewer;
    VersionedPlatformDocument& clean = Open("Clean.svx", "clean on disk", "clean");
    clean.modified = false;

    // Six documents are open and one is clean, which leaves five. The one with the newer file
    // counts as modified although the pass will skip it.
    EXPECT_EQ(walker.CountModified(), 5);
    EXPECT_EQ(walker.GetFirstModifiedName(), "Broken.svx");
    walker.SaveModified(Status);

    // The failed save did not stop the pass.
    EXPECT_EQ(failing.calls, (std::vector<std::string>{"AutosaveWillSave saving Broken.svx", "Save", "AutosaveDidSave"}));
    EXPECT_TRUE(failing.modified);
    EXPECT_EQ(SVTempHome::ReadFile(home.Path("Broken.svx")), "broken on disk");
    EXPECT_EQ(SVTempHome::ReadFile(home.Path("Pilot.svx")), Bytes(plain));
    EXPECT_FALSE(plain.modified);
    // Untitled: a recovery backup, no save, still modified.
    EXPECT_EQ(untitled.calls.front(), "AutosaveWillSave saving Untitled");
    EXPECT_EQ(std::count(untitled.calls.begin(), untitled.calls.end(), "Save"), 0);
    EXPECT_TRUE(untitled.modified);
    // Older: its original went to the backup folder first, then it was saved.
    EXPECT_EQ(SVTempHome::ReadFile(home.Path("Old.svx")), Bytes(older));
    EXPECT_FALSE(older.modified);
    // Newer: left alone.
    EXPECT_TRUE(newer.calls.empty());
    EXPECT_EQ(SVTempHome::ReadFile(home.Path("New.svx")), "newer version");
    EXPECT_TRUE(newer.modified);
    EXPECT_TRUE(clean.calls.empty());
    // Two backups: the current content of the untitled document and the original bytes of Old.svx.
    // The failed save and the newer file leave none.
    std::vector<std::string> backups = {Bytes(untitled), "old version"};
    std::sort(backups.begin(), backups.end());
    EXPECT_EQ(BackupContents(), backups);

    // The next pass copies no original again; the untitled document gets a new backup.
    older.modified = true;
    walker.SaveModified(Status);
    // Two from the first pass and a new one for the untitled document make three. A second copy of
    // the Old.svx original would make four.
    EXPECT_EQ(BackupContents().size(), 3u);
    EXPECT_FALSE(older.modified);
}

TEST_F(SVOpenDocumentsAutoSaveTest, WithBackupsOffAFileOfAnOlderVersionIsNotReplaced) {
    // Without a backup the save would destroy the only copy of the older original, so the document
    // has to stay unsaved and modified.
    sv::backup::SetBackupEnabled(false);
    VersionedPlatformDocument& older = Open("Old.svx", "old version", "old edits");
    older.version = SVPlatformDocument::FileVersion::kOlder;
    walker.SaveModified(Status);
    EXPECT_EQ(SVTempHome::ReadFile(home.Path("Old.svx")), "old version");
    EXPECT_TRUE(older.modified);
    // The pass must not even announce a save for this document.
    EXPECT_TRUE(older.calls.empty());
}

} // namespace
