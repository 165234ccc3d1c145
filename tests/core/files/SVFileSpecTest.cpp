/*
 * Checks the values that name a file location, whether or not a file is there. A spec is built
 * from a path, a file URL, or a folder spec and a name, and the tests read back its path, name and
 * folder. Existence, deletion and the lock flag go to the disk, which SVTempHome prepares and
 * inspects. An empty spec answers neutrally, while the lock flag of a missing file raises
 * SVFileException.
 */
#include "core/files/SVFileSpec.h"

#include "core/files/SVDirectoryFactory.h"
#include "core/files/SVDirectorySpec.h"
#include "core/files/SVFileSpecImp.h"
#include "core/kernel/SVException.h"
#include "support/scoped/SVTempHome.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>

TEST(SVFileSpec, EqualityAndEmptySpecs) {
    SVTempHome home;
    const SVFileSpec one(home.Path("a.svx"));
    const SVFileSpec two(home.Path("a.svx"));
    // Neither file has been written, so equality goes by the location and not by an object on
    // disk.
    EXPECT_EQ(one, two);
    EXPECT_NE(one, SVFileSpec(home.Path("b.svx")));
    const SVFileSpec copy = one;
    // A copy shares the implementation object, so whatever is changed through one spec's GetImp is
    // seen through the other.
    EXPECT_EQ(copy.GetImp(), one.GetImp());

    const SVFileSpec empty;
    // Empty specs compare unequal to everything, themselves included. Test for an empty path
    // instead of comparing with SVFileSpec().
    EXPECT_NE(empty, empty);
    EXPECT_NE(empty, SVFileSpec());
    EXPECT_NE(one, empty);
    EXPECT_EQ(empty.GetPath(), "");
    EXPECT_EQ(empty.GetName(), "");
    EXPECT_FALSE(empty.Exists());
    EXPECT_FALSE(empty.Delete());
    EXPECT_TRUE(empty.GetDirectory().IsEmpty());
}

TEST(SVFileSpec, PartsOfTheLocation) {
    SVTempHome home;
    const SVFileSpec spec(home.Path("docs/a.svx"));
    EXPECT_EQ(spec.GetName(), "a.svx");
    EXPECT_EQ(spec.GetPath(), home.Path("docs/a.svx"));
    // The folder part is worked out from the text alone: docs has not been made at this point.
    EXPECT_EQ(spec.GetDirectory().GetPath(), home.Path("docs/"));
    EXPECT_FALSE(spec.Exists());

    // A relative path is taken from the current folder.
    const SVFileSpec relative("notes.txt");
    char current[4096];
    ASSERT_NE(::getcwd(current, sizeof current), nullptr);
    EXPECT_EQ(relative.GetPath(), std::string(current) + "/notes.txt");

    // A name in a folder: only when the folder exists.
    const auto& directories = SVDirectoryFactory::Instance();
    home.MakeFolder(home.Path("docs"));
    EXPECT_EQ(SVFileSpec(directories.MakeDirectorySpec(home.Path("docs")), "b.svx").GetPath(), home.Path("docs/b.svx"));
    // With a missing folder the name is dropped too, so the result is a fully empty spec. The
    // plain path "docs/a.svx" above kept its parts although its folder was missing.
    const SVFileSpec nowhere(directories.MakeDirectorySpec(home.Path("none")), "b.svx");
    EXPECT_EQ(nowhere.GetPath(), "");
    EXPECT_EQ(nowhere.GetName(), "");
    EXPECT_FALSE(nowhere.Exists());
    // An existing folder named by a plain path is still a file location.
    EXPECT_TRUE(SVFileSpec(home.Path("docs")).Exists());
    // The closing slash is removed before the last component is taken; otherwise the name would be
    // empty.
    EXPECT_EQ(SVFileSpec(home.Path("docs/")).GetName(), "docs");
}

TEST(SVFileSpec, OnlyFileURLsAreURLs) {
    SVTempHome home;
    // Each pair is a text and the path it must give. The scheme matches in either case, and the
    // host may be absent, empty or "localhost". Escapes are decoded, so "b%2fc.svx" becomes
    // "b/c.svx", and "?x=1#top" is cut off.
    const std::pair<std::string, std::string> cases[] = {
        {"file://" + home.Path("My%20Script.svx"), home.Path("My Script.svx")},
        {"file:" + home.Path("a.svx"), home.Path("a.svx")},
        {"FILE://localhost" + home.Path("b%2fc.svx"), home.Path("b/c.svx")},
        {"file://" + home.Path("a.svx") + "?x=1#top", home.Path("a.svx")},
        // Another host, or a NUL byte, names nothing.
        {"file://server/etc/passwd", ""},
        {"file:///etc/pass%00wd", ""},
    };
    for (const auto& [text, path] : cases)
        EXPECT_EQ(SVFileSpec(text).GetPath(), path) << text;

    // Any other scheme is no URL: the text stays a (relative) path and never names the URL's
    // path on this machine.
    const SVFileSpec web("https://example.com/etc/passwd");
    EXPECT_NE(web.GetPath(), "/etc/passwd");
    EXPECT_NE(web.GetPath().find("https:"), std::string::npos);
}

TEST(SVFileSpec, DeleteRemovesFilesAndLinksButNeverFolders) {
    SVTempHome home;
    home.WriteFile(home.Path("a.txt"), "a");
    EXPECT_TRUE(SVFileSpec(home.Path("a.txt")).Delete());
    EXPECT_FALSE(SVTempHome::Exists(home.Path("a.txt")));
    EXPECT_FALSE(SVFileSpec(home.Path("a.txt")).Delete());

    home.MakeFolder(home.Path("docs/inner"));
    home.WriteFile(home.Path("docs/inner/keep.txt"), "k");
    EXPECT_FALSE(SVFileSpec(home.Path("docs")).Delete());
    EXPECT_FALSE(SVFileSpec(home.Path("docs/inner")).Delete());
    EXPECT_TRUE(SVTempHome::Exists(home.Path("docs/inner/keep.txt")));

    // The link points to a folder, yet Delete takes it away as an entry of its own. The folder
    // behind it keeps its contents.
    ASSERT_EQ(::symlink(home.Path("docs").c_str(), home.Path("link").c_str()), 0);
    EXPECT_TRUE(SVFileSpec(home.Path("link")).Delete());
    EXPECT_TRUE(SVTempHome::Exists(home.Path("docs/inner/keep.txt")));

    // Root is not held back by permission bits, so this refusal can be provoked only as an
    // ordinary user.
    if (!SVTempHome::IsRoot()) {
        home.WriteFile(home.Path("docs/locked.txt"), "l");
        // Removing an entry needs write permission on the folder that holds it, not on the file,
        // hence the mode is changed on docs.
        ASSERT_EQ(::chmod(home.Path("docs").c_str(), 0555), 0);
        EXPECT_FALSE(SVFileSpec(home.Path("docs/locked.txt")).Delete());
        EXPECT_TRUE(SVTempHome::Exists(home.Path("docs/locked.txt")));
    }
}

TEST(SVFileSpec, LockedFlagIsTheOwnerWriteBit) {
    SVTempHome home;
    home.WriteFile(home.Path("a.txt"), "a");
    ASSERT_EQ(::chmod(home.Path("a.txt").c_str(), 0644), 0);
    const SVFileSpec file(home.Path("a.txt"));
    SVFileSpecImp& spec = *file.GetImp();
    EXPECT_FALSE(spec.IsLocked());
    spec.SetLocked(true);
    EXPECT_TRUE(spec.IsLocked());
    // Taking the owner write bit 0200 from 0644 leaves 0444, and unlocking puts it back to give
    // 0644. The read bits stay as they were.
    EXPECT_EQ(SVTempHome::Permissions(home.Path("a.txt")), 0444u);
    spec.SetLocked(false);
    EXPECT_EQ(SVTempHome::Permissions(home.Path("a.txt")), 0644u);

    const SVFileSpec missingFile(home.Path("missing.txt"));
    SVFileSpecImp& missing = *missingFile.GetImp();
    try {
        // Unlike Exists and Delete, which answer false for a missing file, this call must throw,
        // and the exception carries the errno value as its code.
        missing.IsLocked();
        FAIL() << "the flag of a missing file was read";
    } catch (const SVFileException& e) {
        EXPECT_EQ(e.GetCode(), ENOENT);
    }
    EXPECT_THROW(missing.SetLocked(true), SVFileException);
}
