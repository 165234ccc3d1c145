/*
 * Tests how the list of open documents is saved when a session ends and reopened after launch. The
 * fixture puts fake platform documents over real files in a temp folder, and the stored list lives
 * in numbered preference keys that start at 1. Tests either drive the application core through its
 * session and launch calls or call the workspace functions directly, then read the list back
 * through LoadWorkspaceFiles or probe single keys. The application preferences and the workspace
 * helper are process-wide objects, so the fixture's destructor puts them back.
 */
#include "core/files/SVFileSpec.h"
#include "core/services/app/SVAppPrefs.h"
#include "core/services/documents/SVWorkspaceHelper.h"
#include "core/services/prefs/SVPreferences.h"
#include "model/app/SVTestScrivoraApp.h"
#include "model/app/SVWorkspaceFiles.h"
#include "support/fakes/SVFakePlatformDocument.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVTempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using sv::workspace::WorkspaceFileKey;

// An application core that records the files it is asked to open.
class OpeningApp : public SVTestScrivoraApp {
public:
    bool OpenDocumentFile(const SVFileSpec& file) override {
        // Only the path is recorded and nothing is loaded, so a test can compare both the files
        // and the order in which they were requested.
        opened.push_back(file.GetPath());
        return true;
    }
    std::vector<std::string> opened;
};

// Ranks the documents whose content says "front" above the others.
class ContentRankHelper : public SVWorkspaceHelper {
public:
    int GetDocumentRank(const SVDocument* document) const override {
        // The cast gives null for a document of another type, which then ranks 0 like one with
        // other content.
        const auto* test = dynamic_cast<const SVTestDocument*>(document);
        return test && test->content == "front" ? 1 : 0;
    }
};

// Open documents over files of a temp folder, the "Workspace" preference and the application core.
class SVWorkspaceFilesTest : public testing::Test {
protected:
    // The program's preferences object stays for the tests after this one.
    SVWorkspaceFilesTest() : mOwnsAppPrefs(!SVAppPrefs::GetInstance()) {
        // The flag was set before this creation, so it still tells whether an instance existed
        // beforehand. The preferences member is already constructed here, because members are
        // initialized before the constructor body runs.
        if (mOwnsAppPrefs)
            SVAppPrefs::GetInstance(std::make_unique<SVAppPrefs>());
    }
    ~SVWorkspaceFilesTest() override {
        // The destructor body runs before the members are destroyed, so the application
        // preferences go while the scoped preferences still exist. An instance that was there
        // before the test is left alone.
        if (mOwnsAppPrefs)
            SVAppPrefs::Reset();
        // Without this the ranking helper installed by one test would reorder the lists of later
        // tests.
        SVWorkspaceHelper::Reset();
    }

    std::string MakeFile(const std::string& name) const {
        const std::string path = folder.File(name);
        // The temporary stream closes at the end of the statement, so the file is complete on disk
        // before its path is used.
        std::ofstream(path) << "script";
        return path;
    }
    // An open document, saved to a new file of that name unless the name is empty (untitled).
    void Open(const std::string& name, const std::string& content = std::string()) {
        auto platform = std::make_unique<SVFakePlatformDocument>(std::make_unique<SVTestDocument>(nullptr, content));
        // The document gets a raw pointer to its platform object. Moving the unique_ptr into the
        // vector below doesn't move that object, so the pointer stays valid.
        platform->GetDocument()->Attach(platform.get());
        if (!name.empty())
            platform->fileSpec = SVFileSpec(MakeFile(name));
        documents.push_back(std::move(platform));
    }
    void EndSession() {
        app.StartSession();
        app.EndSession();
    }
    std::vector<std::string> StoredPaths() const {
        std::vector<std::string> paths;
        for (const SVFileSpec& file : sv::workspace::LoadWorkspaceFiles())
            paths.push_back(file.GetPath());
        return paths;
    }

    SVScopedPreferences preferences;
    SVTempFolder folder;
    OpeningApp app;
    // Declared after the application core, so the documents are destroyed before it.
    std::vector<std::unique_ptr<SVFakePlatformDocument>> documents;

private:
    bool mOwnsAppPrefs;
};

TEST_F(SVWorkspaceFilesTest, EachSessionEndRewritesTheWholeList) {
    SVAppPrefs::GetInstance()->SetWorkspace(true);
    Open("a.svx");
    Open("b.svx");
    // An untitled document has no file to store. It sits between two saved ones to show that
    // skipping it leaves no gap: c.svx must land under key 3, not 4, or loading would stop at
    // b.svx.
    Open(std::string());
    Open("c.svx");
    EndSession();
    EXPECT_EQ(StoredPaths(), (std::vector<std::string>{folder.File("a.svx"), folder.File("b.svx"), folder.File("c.svx")}));

    // Only a.svx stays open. The second session end must shrink the stored list from three entries
    // to one, so keys 2 and 3 have to disappear.
    documents.erase(documents.begin() + 1, documents.end());
    EndSession();
    EXPECT_EQ(StoredPaths(), std::vector<std::string>{folder.File("a.svx")});
    const SVPreferences prefs;
    EXPECT_FALSE(prefs.HasKey(WorkspaceFileKey(2)));
    EXPECT_FALSE(prefs.HasKey(WorkspaceFileKey(3)));
}

TEST_F(SVWorkspaceFilesTest, HigherRankedDocumentsComeFirst) {
    SVWorkspaceHelper::GetInstance(std::make_unique<ContentRankHelper>());
    // The ranks are 0, 1 and 0 in opening order, so b.svx moves to the front while a.svx and
    // c.svx, being equal, keep their order.
    Open("a.svx");
    Open("b.svx", "front");
    Open("c.svx");
    sv::workspace::SaveWorkspace();
    EXPECT_EQ(StoredPaths(), (std::vector<std::string>{folder.File("b.svx"), folder.File("a.svx"), folder.File("c.svx")}));
}

// The list ends at a gap; clearing it leaves nothing after the gap to come back once a later
// list fills the gap again.
TEST_F(SVWorkspaceFilesTest, AGapEndsTheListAndClearingRemovesWhatFollowsIt) {
    SVPreferences prefs;
    prefs.SetString(WorkspaceFileKey(1), MakeFile("a.svx"));
    prefs.SetString(WorkspaceFileKey(3), MakeFile("c.svx"));
    prefs.SetString("WorkspaceFileName", "kept");
    EXPECT_EQ(StoredPaths(), std::vector<std::string>{folder.File("a.svx")});

    // The two new files fill keys 1 and 2. Had key 3 survived, the list would now read x, y, c.
    sv::workspace::StoreWorkspaceFiles({SVFileSpec(MakeFile("x.svx")), SVFileSpec(MakeFile("y.svx"))});
    EXPECT_EQ(StoredPaths(), (std::vector<std::string>{folder.File("x.svx"), folder.File("y.svx")}));
    EXPECT_FALSE(prefs.HasKey(WorkspaceFileKey(3)));
    // This key isn't a numbered entry, although its name resembles one, so clearing the list must
    // spare it.
    EXPECT_TRUE(prefs.HasKey("WorkspaceFileName"));
}

TEST_F(SVWorkspaceFilesTest, WithThePreferenceOffTheSessionEndRemovesEveryEntry) {
    SVAppPrefs::GetInstance()->SetWorkspace(false);
    Open("a.svx");
    SVPreferences prefs;
    prefs.SetString(WorkspaceFileKey(1), folder.File("a.svx"));
    prefs.SetString(WorkspaceFileKey(2), folder.File("a.svx"));
    // Key 3 is left out on purpose: removal that stopped at the first gap would leave key 4
    // behind.
    prefs.SetString(WorkspaceFileKey(4), folder.File("a.svx"));
    EndSession();
    for (int number : {1, 2, 4})
        EXPECT_FALSE(prefs.HasKey(WorkspaceFileKey(number))) << number;
}

TEST_F(SVWorkspaceFilesTest, TheAfterLaunchStepReopensTheFilesThatStillExist) {
    SVAppPrefs::GetInstance()->SetWorkspace(true);
    SVPreferences prefs;
    prefs.SetString(WorkspaceFileKey(1), MakeFile("a.svx"));
    // This path is never created on disk, so reopening has to pass over it and still go on to
    // entry 3.
    prefs.SetString(WorkspaceFileKey(2), folder.File("gone.svx"));
    prefs.SetString(WorkspaceFileKey(3), MakeFile("c.svx"));
    app.DidLaunch();
    EXPECT_EQ(app.opened, (std::vector<std::string>{folder.File("a.svx"), folder.File("c.svx")}));

    // The entries are still stored at this point, so the empty result comes from the preference
    // and not from an empty list.
    SVAppPrefs::GetInstance()->SetWorkspace(false);
    app.opened.clear();
    app.DidLaunch();
    EXPECT_TRUE(app.opened.empty());
}

TEST_F(SVWorkspaceFilesTest, NothingReopensWhenEveryFileIsGone) {
    SVPreferences prefs;
    prefs.SetString(WorkspaceFileKey(1), MakeFile("a.svx"));
    prefs.SetString(WorkspaceFileKey(2), MakeFile("b.svx"));
    // The files are created first and then deleted, so both keys hold paths that were once valid.
    // The false result reports that no file was opened.
    std::remove(folder.File("a.svx").c_str());
    std::remove(folder.File("b.svx").c_str());
    EXPECT_FALSE(sv::workspace::ReopenWorkspace(app));
    EXPECT_TRUE(app.opened.empty());
}

} // namespace
