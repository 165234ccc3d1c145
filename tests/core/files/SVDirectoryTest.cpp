/*
 * Runs folder handles against a real temporary tree and compares their answers with what is on
 * disk. SVDirectoryFactory turns a path below SVTempHome into an SVDirectory, which may name a
 * folder that does not exist. Tests therefore lay out the tree with MakeFolder and WriteFile first
 * and then act through the handle. Refusals come back as empty handles or false, so the checks
 * after them look at the disk to show that nothing was changed.
 */
#include "core/files/SVDirectory.h"

#include "core/files/SVDirectoryFactory.h"
#include "core/files/SVDirectoryImp.h"
#include "core/files/SVDirectorySpecImp.h"
#include "core/files/SVFile.h"
#include "support/scoped/SVTempHome.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class SVDirectoryTest : public ::testing::Test {
protected:
    // Makes the handle without making the folder, so a test can ask for "missing" on purpose; a
    // test that needs the folder calls home.MakeFolder itself.
    SVDirectory Folder(const std::string& relative) const {
        return SVDirectoryFactory::Instance().MakeDirectory(home.Path(relative));
    }

    // GoogleTest builds a new fixture object for each test, so the tests can all use names like
    // "docs" without seeing each other's files.
    SVTempHome home;
};

} // namespace

TEST_F(SVDirectoryTest, PathsNamesAndEmptySpecs) {
    home.MakeFolder(home.Path("docs"));
    const SVDirectory folder = Folder("docs");
    // A folder path ends in a slash even when the handle was made without one, while GetName
    // leaves it off.
    EXPECT_EQ(folder.GetPath(), home.Path("docs/"));
    EXPECT_EQ(folder.GetName(), "docs");
    EXPECT_EQ(folder.GetType(), 30);
    EXPECT_FALSE(folder.IsFile());
    EXPECT_TRUE(folder.IsWritable());
    EXPECT_EQ(folder.GetDirectorySpec().GetImp()->GetParentPath(), home.GetRoot());
    // The root already ends in its slash and must not gain a second one.
    EXPECT_EQ(SVDirectoryFactory::Instance().MakeDirectorySpec("/").GetPath(), "/");

    const SVDirectory none{SVDirectorySpec()};
    EXPECT_EQ(none.GetPath(), "");
    EXPECT_EQ(none.GetName(), "");
    EXPECT_FALSE(none.IsWritable());
    EXPECT_FALSE(none.GetDirectorySpec().Exists());
    // A handle on nothing is not even the same as itself, so IsSame cannot be used to find out
    // whether two handles are both empty.
    EXPECT_FALSE(none.IsSame(none));

    EXPECT_FALSE(Folder("missing").IsWritable());
    EXPECT_FALSE(Folder("missing").GetDirectorySpec().Exists());
}

TEST_F(SVDirectoryTest, SpecsCompareResolvedLocations) {
    home.MakeFolder(home.Path("docs/sub"));
    const auto& directories = SVDirectoryFactory::Instance();
    // ".." cancels "sub" and the last "." drops out, which leaves docs; a closing slash makes no
    // difference either.
    EXPECT_EQ(directories.MakeDirectorySpec(home.Path("docs/sub/../.")), directories.MakeDirectorySpec(home.Path("docs")));
    EXPECT_EQ(directories.MakeDirectorySpec(home.Path("docs/")), directories.MakeDirectorySpec(home.Path("docs")));
    EXPECT_NE(directories.MakeDirectorySpec(home.Path("docs/sub")), directories.MakeDirectorySpec(home.Path("docs")));
    EXPECT_TRUE(Folder("docs/sub/..").IsSame(Folder("docs")));
    // A plain file is no folder.
    home.WriteFile(home.Path("docs/plain"), "p");
    EXPECT_FALSE(directories.MakeDirectorySpec(home.Path("docs/plain")).Exists());
    EXPECT_FALSE(Folder("docs").IsSame(Folder("docs").GetFile("plain")));
}

TEST_F(SVDirectoryTest, GetChildCreatesPrivateFoldersAndTakesOnlyFolders) {
    home.MakeFolder(home.Path("docs"));
    const SVDirectory folder = Folder("docs");

    // Backup does not exist yet, so this call creates it. GetSubdirectory, at the end of this
    // test, leaves the disk alone.
    const SVDirectory child = folder.GetChild("Backup");
    EXPECT_EQ(child.GetPath(), home.Path("docs/Backup/"));
    EXPECT_TRUE(child.GetDirectorySpec().Exists());
    EXPECT_EQ(SVTempHome::Permissions(home.Path("docs/Backup")), 0700u);
    // An existing folder is answered as it is.
    home.WriteFile(home.Path("docs/Backup/keep.svx"), "k");
    // The second call has to find the folder and leave it in place; keep.svx would be gone if it
    // had been made anew.
    EXPECT_TRUE(folder.GetChild("Backup").IsSame(child));
    EXPECT_TRUE(SVTempHome::Exists(home.Path("docs/Backup/keep.svx")));

    // A plain file of that name never passes for the folder.
    home.WriteFile(home.Path("docs/Logs"), "not a folder");
    const SVDirectory notAFolder = folder.GetChild("Logs");
    // The refusal shows as an empty path and not as an exception, so callers have to look at the
    // handle they get.
    EXPECT_EQ(notAFolder.GetPath(), "");
    EXPECT_FALSE(notAFolder.GetDirectorySpec().Exists());
    EXPECT_EQ(SVTempHome::ReadFile(home.Path("docs/Logs")), "not a folder");

    // Below a missing folder nothing is created.
    EXPECT_EQ(Folder("missing").GetChild("x").GetPath(), "");
    EXPECT_FALSE(SVTempHome::Exists(home.Path("missing")));

    // Names are single entries.
    for (const char* name : {"", ".", "..", "a/b"})
        EXPECT_EQ(folder.GetChild(name).GetPath(), "") << name;
    // Of the refused names, "a/b" is the one that could have left a new folder "a" behind.
    EXPECT_FALSE(SVTempHome::Exists(home.Path("docs/a")));

    // A sub-folder handle is neither checked nor created.
    EXPECT_EQ(folder.GetSubdirectory("later").GetPath(), home.Path("docs/later/"));
    EXPECT_FALSE(SVTempHome::Exists(home.Path("docs/later")));
}

TEST_F(SVDirectoryTest, MakeFileCreatesOnlyWhatIsMissing) {
    home.MakeFolder(home.Path("docs"));
    const SVDirectory folder = Folder("docs");

    // The second argument agrees with the type map: 6 goes with svx and 20 with txt.
    const SVFile made = folder.MakeFile("new.svx", 6);
    EXPECT_TRUE(SVTempHome::Exists(home.Path("docs/new.svx")));
    EXPECT_EQ(SVTempHome::ReadFile(home.Path("docs/new.svx")), "");
    EXPECT_EQ(SVTempHome::Permissions(home.Path("docs/new.svx")), 0600u);
    EXPECT_TRUE(made.IsWritable());

    home.WriteFile(home.Path("docs/old.txt"), "contents");
    // MakeFile on an existing file hands back a handle and must not truncate it.
    EXPECT_EQ(folder.MakeFile("old.txt", 20).GetName(), "old.txt");
    EXPECT_EQ(SVTempHome::ReadFile(home.Path("docs/old.txt")), "contents");

    // A file that cannot be made is a handle on nothing.
    EXPECT_FALSE(Folder("missing").MakeFile("x.txt", 20).IsWritable());
    // From docs this name would lead to escape.txt in the root of the home, which is where the
    // next check looks.
    EXPECT_FALSE(folder.MakeFile("../escape.txt", 20).IsWritable());
    EXPECT_FALSE(SVTempHome::Exists(home.Path("escape.txt")));
    EXPECT_FALSE(folder.GetFile("notyet.txt").IsWritable());
    EXPECT_FALSE(SVTempHome::Exists(home.Path("docs/notyet.txt")));
}

TEST_F(SVDirectoryTest, DeleteChildNeverEmptiesAFolder) {
    home.MakeFolder(home.Path("docs/full"));
    home.MakeFolder(home.Path("docs/empty"));
    home.WriteFile(home.Path("docs/full/x.txt"), "x");
    home.WriteFile(home.Path("docs/a.txt"), "a");
    const SVDirectory folder = Folder("docs");
    EXPECT_FALSE(folder.DeleteChild("missing.txt"));
    EXPECT_TRUE(folder.DeleteChild("a.txt"));
    EXPECT_FALSE(SVTempHome::Exists(home.Path("docs/a.txt")));
    // A folder goes only when it is empty: "full" still holds x.txt and is refused, "empty" is
    // removed.
    EXPECT_FALSE(folder.DeleteChild("full"));
    EXPECT_TRUE(SVTempHome::Exists(home.Path("docs/full/x.txt")));
    EXPECT_TRUE(folder.DeleteChild("empty"));
    EXPECT_FALSE(folder.DeleteChild(".."));
    // The file does exist, so the refusal is due to the name, which reaches below a direct entry
    // of docs.
    EXPECT_FALSE(folder.DeleteChild("full/x.txt"));
    EXPECT_TRUE(SVTempHome::Exists(home.Path("docs/full/x.txt")));
}

TEST_F(SVDirectoryTest, StandardPermissionsArePrivate) {
    home.MakeFolder(home.Path("docs"));
    // Starting from 0755 makes sure that the 0700 seen below was set by SetStandardPermissions and
    // was not there from the start.
    ASSERT_EQ(::chmod(home.Path("docs").c_str(), 0755), 0);
    const SVDirectory folder = Folder("docs");
    auto* imp = folder.GetImp();
    ASSERT_TRUE(imp->SetStandardPermissions());
    EXPECT_EQ(SVTempHome::Permissions(home.Path("docs")), 0700u);
    EXPECT_FALSE(Folder("missing").GetImp()->SetStandardPermissions());
}
