/*
 * Checks the last steps of a program that dies from an unhandled exception: describe it, back up
 * the modified documents, tell the user and end with exit code 1. The description and the handling
 * are called directly first, with a recording dialog factory. The terminate handler itself ends
 * the process, so the death tests run it in a forked child. Parent and child share the temporary
 * home on disk but not their memory, so the parent judges the child by its exit code, its error
 * stream and the files it left.
 */
#include "model/app/SVUnhandledException.h"

#include "core/files/SVDirectorySpec.h"
#include "core/files/SVFileSpec.h"
#include "core/kernel/SVException.h"
#include "core/services/documents/SVDocumentBackup.h"
#include "core/services/loop/SVMainThread.h"
#include "core/streams/SVOStream.h"
#include "model/app/SVHeadlessDialogFactory.h"
#include "support/fakes/SVFakePlatformDocument.h"
#include "support/recording/SVRecordingDialogFactory.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVTempHome.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using sv::crash::kAlertBackedUp;
using sv::crash::kAlertNotBackedUp;
using sv::crash::kAlertStart;

// A dialog factory that must never be asked: the crash path on a worker thread shows nothing.
class NoDialogs : public SVDialogFactory {
public:
    // Aborting ends the child by a signal instead of exit code 1, so a single alert is enough to
    // fail the death test.
    int ShowAlert(const std::string&, const std::string&, int, const std::shared_ptr<SVDialogTypeImp>&, SVWindow*,
                  const std::string&, const std::string&, const std::string&) override {
        std::abort();
    }
};

// A dialog factory that leaves a file behind for each alert, so that the test sees what a child
// process showed.
class MarkingDialogs : public SVDialogFactory {
public:
    // The path is held in a static because the factory is created by the scoped helper. It must be
    // set before the fork, so that the child inherits it.
    static std::string& Marker() {
        static std::string path;
        return path;
    }
    int ShowAlert(const std::string& message, const std::string&, int, const std::shared_ptr<SVDialogTypeImp>&,
                  SVWindow*, const std::string&, const std::string&, const std::string&) override {
        SVTempHome::WriteFile(Marker(), message);
        return 0;
    }
};

// A document whose copy ends the process through a second terminate.
class TerminatingDocument : public SVTestDocument {
public:
    using SVTestDocument::SVTestDocument;
    // The backup calls this while the first terminate is being handled, which puts the second one
    // in the middle of that work.
    void Write(SVOStream&) const override { std::terminate(); }
};

class SVUnhandledExceptionTest : public ::testing::Test {
protected:
    SVUnhandledExceptionTest() {
        // Records the thread that runs the test as the main one. A thread started by a test then
        // counts as a worker, for which the crash path shows no dialog.
        sv::SetMainThread();
        sv::backup::GetDefaultBackupFolder(); // made, as the first read of the folder does
    }

    // A modified (or clean) open document with the name.
    SVFakePlatformDocument& Open(const std::string& name, bool modified, bool terminates = false) {
        // The documents are held by pointer, so the returned reference stays valid when the vector
        // grows with the next call.
        auto& platform = *documents.emplace_back(std::make_unique<SVFakePlatformDocument>());
        if (terminates)
            platform.SetDocument(std::make_unique<TerminatingDocument>(&platform, "FADE IN:"));
        else
            platform.SetDocument(std::make_unique<SVTestDocument>(&platform, "FADE IN:"));
        platform.name = name;
        platform.modified = modified;
        return platform;
    }

    // Returns the backups in the order readdir gives them, which is not sorted, so tests must not
    // rely on positions. A folder that cannot be opened counts as having no backups.
    std::vector<std::string> Backups() const {
        std::vector<std::string> names;
        const std::string folder = sv::backup::GetBackupFolder().GetPath();
        if (DIR* listing = ::opendir(folder.c_str())) {
            while (const dirent* entry = ::readdir(listing)) {
                const std::string name = entry->d_name;
                if (name.size() > 4 && name.compare(name.size() - 4, 4, ".svx") == 0)
                    names.push_back(name);
            }
            ::closedir(listing);
        }
        return names;
    }

    // The home comes first so that it is destroyed last, after the preferences and the documents
    // that may still use it.
    SVTempHome home;
    SVScopedPreferences preferences;
    std::vector<std::unique_ptr<SVFakePlatformDocument>> documents;
};

TEST(SVUnhandledExceptionDescribe, EachKindOfExceptionGivesItsMessageAndDetail) {
    struct Row {
        const char* name;
        std::function<void()> raise;
        std::string message;
        std::string detail;
    };
    const std::vector<Row> rows = {
        {"core", [] { throw SVException("Disk gone", 12); }, "Disk gone", " (code: 12)"},
        {"standard", [] { throw std::runtime_error("bad alloc-ish"); }, "bad alloc-ish", ""},
        {"anything else", [] { throw 42; }, "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        sv::crash::Description description;
        try {
            row.raise();
        } catch (...) {
            // Must run inside the catch block, since the exception is current only while it is
            // being handled.
            description = sv::crash::DescribeCurrent();
        }
        EXPECT_EQ(description.message, row.message);
        EXPECT_EQ(description.detail, row.detail);
    }
}

TEST_F(SVUnhandledExceptionTest, EveryModifiedDocumentIsBackedUpUnderANameOfItsOwnAndTheAlertSaysSo) {
    SVScopedDialogFactory<> dialogs;
    Open("Draft.svx", true);
    Open("Draft.svx", true); // the same name from another folder
    Open("Clean.svx", false);
    // The clean document counts neither as modified nor as backed up, so three open documents give
    // 2 and 2.
    const sv::crash::Outcome outcome = sv::crash::HandleUnhandledException("Disk gone", " (code: 12)", nullptr, 0);
    EXPECT_EQ(outcome.modified, 2);
    EXPECT_EQ(outcome.backedUp, 2);
    const std::vector<std::string> backups = Backups();
    ASSERT_EQ(backups.size(), 2u);
    EXPECT_NE(backups[0], backups[1]);
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    // The alert carries the detail but not the message "Disk gone".
    EXPECT_EQ(dialogs->alerts[0].message, std::string(kAlertStart) + " (code: 12)" + kAlertBackedUp);
    EXPECT_EQ(dialogs->alerts[0].buttonSet, 0);
}

// A document whose platform gives it no name (opened without a window) but has a file is backed
// up under its file's name.
TEST_F(SVUnhandledExceptionTest, ADocumentWithAFileButNoNameIsBackedUpUnderItsFilesName) {
    SVScopedDialogFactory<> dialogs;
    Open("", true).fileSpec = SVFileSpec(home.Path("The Keeper.svx"));
    EXPECT_EQ(sv::crash::HandleUnhandledException("Disk gone", "", nullptr, 0).backedUp, 1);
    const std::vector<std::string> backups = Backups();
    ASSERT_EQ(backups.size(), 1u);
    const std::string name = "The Keeper.svx"; // after the backup's time stamp
    // Guards the subtraction below, which would wrap around for a shorter name.
    ASSERT_GT(backups[0].size(), name.size());
    EXPECT_EQ(backups[0].substr(backups[0].size() - name.size()), name) << backups[0];
}

TEST_F(SVUnhandledExceptionTest, TheAlertSaysWhenAModifiedDocumentWasNotBackedUp) {
    struct Row {
        const char* name;
        bool modified;
        bool backupsOn;
        const char* ending;
    };
    // With nothing modified there is nothing to lose, so the alert ends like a successful backup
    // although no file is written.
    const std::vector<Row> rows = {
        {"nothing modified", false, true, kAlertBackedUp},
        {"backups off", true, false, kAlertNotBackedUp},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SVScopedDialogFactory<> dialogs;
        // Drops the previous row's document, which would otherwise still be open and change this
        // row's count.
        documents.clear();
        Open("Draft.svx", row.modified);
        sv::backup::SetBackupEnabled(row.backupsOn);
        const sv::crash::Outcome outcome = sv::crash::HandleUnhandledException("", "", nullptr, 0);
        // Switched on again before the checks, so that a failed assertion cannot leave backups
        // off.
        sv::backup::SetBackupEnabled(true);
        EXPECT_TRUE(Backups().empty());
        ASSERT_EQ(dialogs->alerts.size(), 1u);
        EXPECT_EQ(dialogs->alerts[0].message, std::string(kAlertStart) + row.ending);
    }
}

using SVUnhandledExceptionDeathTest = SVUnhandledExceptionTest;

TEST_F(SVUnhandledExceptionDeathTest, AnEscapedExceptionBacksUpTellsTheWriterAndEndsWithOne) {
    // Forked without a new start, so that the child backs up into this test's home.
    GTEST_FLAG_SET(death_test_style, "fast");
    Open("Draft.svx", true);
    SVScopedDialogFactory<SVHeadlessDialogFactory> dialogs;
    // Installed before the fork, so the child inherits the handler.
    std::set_terminate(&sv::crash::TerminateHandler);
    EXPECT_EXIT(
        {
            try {
                throw SVException("Disk gone", 12);
            } catch (...) {
                // Called inside the catch block so that the exception is still current and the
                // handler can read its code, 12, for the alert.
                std::terminate();
            }
        },
        ::testing::ExitedWithCode(1),
                "Alert: An unexpected error occurred \\(code: 12\\)\\. Your documents have been backed up");
    // The child made this file. It is visible here because both processes use the same folder.
    EXPECT_EQ(Backups().size(), 1u);
}

TEST_F(SVUnhandledExceptionDeathTest, OnAWorkerThreadNothingIsShownAndTheAlertGoesToTheErrorStream) {
    // Forked without a new start, so that the child backs up into this test's home.
    GTEST_FLAG_SET(death_test_style, "fast");
    Open("Draft.svx", true);
    // The text expected below can then come only from the error stream, because asking for a
    // dialog would abort the child.
    SVScopedDialogFactory<NoDialogs> dialogs;
    EXPECT_EXIT(
        {
            std::set_terminate(&sv::crash::TerminateHandler);
            std::thread([] { throw std::runtime_error("worker failed"); }).join();
        },
        ::testing::ExitedWithCode(1), "An unexpected error occurred\\. Your documents have been backed up");
    EXPECT_EQ(Backups().size(), 1u);
}

TEST_F(SVUnhandledExceptionDeathTest, ASecondTerminateDuringTheHandlingEndsAtOnceWithoutASecondBackup) {
    // Forked without a new start, so that the child backs up into this test's home.
    GTEST_FLAG_SET(death_test_style, "fast");
    Open("First.svx", true, true);
    // Would be backed up if the handling went on after the first document failed, so the empty
    // folder below shows that it stopped.
    Open("Second.svx", true);
    // The alert would leave this file in the shared home, the one trace of a dialog that the
    // parent can see.
    MarkingDialogs::Marker() = home.Path("alerted");
    SVScopedDialogFactory<MarkingDialogs> dialogs;
    EXPECT_EXIT(
        {
            std::set_terminate(&sv::crash::TerminateHandler);
            std::terminate();
        },
        ::testing::ExitedWithCode(1), "");
    EXPECT_TRUE(Backups().empty());
    EXPECT_FALSE(SVTempHome::Exists(home.Path("alerted"))) << "the first handling went on";
}

} // namespace
