/*
 * Checks which folders the program picks for its data, documents, temporary files and resources,
 * and which of them it creates when asked. The lookups go by environment variables first and then
 * by files or defaults, so each test begins with an SVTempHome and changes the variables step by
 * step. Most tests use the one shared factory, whose answers must follow those changes from call
 * to call. A folder without a location comes back as an empty path, while a support folder that
 * cannot be made throws.
 */
#include "core/files/SVDirectoryFactory.h"

#include "core/files/SVDirectory.h"
#include "core/files/SVDirectorySpec.h"
#include "core/files/posix/SVPosixDirectoryFactory.h"
#include "core/kernel/SVException.h"
#include "support/scoped/SVTempHome.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Drops one trailing slash so that folder paths compare equal to names built by hand: "/a/b/"
// becomes "/a/b". The length check keeps the root "/" from turning into an empty text.
std::string Plain(const SVDirectorySpec& spec) {
    std::string path = spec.GetPath();
    if (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

TEST(SVDirectoryFactory, DataDirectoryOnAFreshAccount) {
    SVTempHome home;
    // Nothing exists yet, so the call below has to make all three levels, and each is checked for
    // 0700, not just the innermost.
    ASSERT_FALSE(SVTempHome::Exists(home.GetDataHome()));
    const SVDirectory data = SVDirectory::GetDataDirectory();
    EXPECT_EQ(data.GetPath(), home.GetDataHome() + "/Scrivora/Scrivora 13/");
    EXPECT_TRUE(data.GetDirectorySpec().Exists());
    for (const std::string& level : {home.GetDataHome(), home.GetDataHome() + "/Scrivora",
                                     home.GetDataHome() + "/Scrivora/Scrivora 13"})
        EXPECT_EQ(SVTempHome::Permissions(level), 0700u) << level;
    // Its children are private too, and a second call changes nothing.
    home.WriteFile(home.GetDataHome() + "/Scrivora/Scrivora 13/Scrivora.log", "line\n");
    EXPECT_EQ(SVTempHome::Permissions(data.GetChild("Data").GetPath()), 0700u);
    EXPECT_TRUE(SVDirectory::GetDataDirectory().IsSame(data));
    // The log written before the second call shows that an existing folder is taken as it is,
    // contents included.
    EXPECT_EQ(SVTempHome::ReadFile(home.GetDataHome() + "/Scrivora/Scrivora 13/Scrivora.log"), "line\n");
}

TEST(SVDirectoryFactory, DataDirectoryBehindAPlainFileIsNone) {
    SVTempHome home;
    home.MakeFolder(home.GetDataHome());
    // A plain file sits where the middle folder should be. The answer is an empty path, not an
    // exception, and the file is left alone.
    home.WriteFile(home.GetDataHome() + "/Scrivora", "stray file");
    EXPECT_EQ(SVDirectory::GetDataDirectory().GetPath(), "");
    EXPECT_EQ(SVTempHome::ReadFile(home.GetDataHome() + "/Scrivora"), "stray file");
}

TEST(SVDirectoryFactory, UserSupportFolderFollowsXDGThenHome) {
    SVTempHome home;
    // One instance serves the whole test, so each check below also shows that the variable is read
    // anew.
    const auto& directories = SVDirectoryFactory::Instance();
    EXPECT_EQ(Plain(directories.GetUserSupportFolderSpec()), home.GetDataHome());

    ::setenv("XDG_DATA_HOME", home.Path("elsewhere/data").c_str(), 1);
    EXPECT_EQ(Plain(directories.GetUserSupportFolderSpec()), home.Path("elsewhere/data"));
    // Neither elsewhere nor data existed before, so asking for the folder makes missing parents
    // too.
    EXPECT_TRUE(SVTempHome::Exists(home.Path("elsewhere/data")));

    // A relative or empty value does not count.
    for (const char* value : {"relative/data", ""}) {
        ::setenv("XDG_DATA_HOME", value, 1);
        // Both values fall back to the same default as an unset variable; a relative path would
        // otherwise depend on the current folder.
        EXPECT_EQ(Plain(directories.GetUserSupportFolderSpec()), home.GetHome() + "/.local/share") << value;
    }
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Plain(directories.GetUserSupportFolderSpec()), home.GetHome() + "/.local/share");

    // Without HOME the password database names the home folder.
    ::unsetenv("HOME");
    const SVPosixDirectoryFactory posix;
    // The answer is the real account's folder, which the test cannot know, so it just has to be
    // non-empty. HOME stays unset from here on, and the last step therefore uses an absolute
    // XDG_DATA_HOME.
    EXPECT_FALSE(posix.GetHomePath().empty());

    // A support folder that cannot be made is reported.
    ::setenv("XDG_DATA_HOME", home.Path("blocked/data").c_str(), 1);
    // With a file named blocked, blocked/data cannot be created.
    home.WriteFile(home.Path("blocked"), "a file in the way");
    EXPECT_THROW(directories.GetUserSupportFolderSpec(), SVFileException);
}

TEST(SVDirectoryFactory, DocumentsFolder) {
    SVTempHome home;
    const auto& directories = SVDirectoryFactory::Instance();
    // The steps below climb in precedence: the home folder itself, then Documents once it exists,
    // then the entry in user-dirs.dirs, and last the environment variable.
    EXPECT_EQ(Plain(directories.GetUserDocumentsFolderSpec()), home.GetHome());
    home.MakeFolder(home.GetHome() + "/Documents");
    EXPECT_EQ(Plain(directories.GetUserDocumentsFolderSpec()), home.GetHome() + "/Documents");

    home.MakeFolder(home.GetConfigHome());
    home.WriteFile(home.GetConfigHome() + "/user-dirs.dirs",
                   "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    // The entry wins over the existing Documents folder although Papers does not exist, and $HOME
    // in its value is replaced.
    EXPECT_EQ(Plain(directories.GetUserDocumentsFolderSpec()), home.GetHome() + "/Papers");
    EXPECT_FALSE(SVTempHome::Exists(home.GetHome() + "/Papers")); // not created

    ::setenv("XDG_DOCUMENTS_DIR", home.Path("scripts").c_str(), 1);
    EXPECT_EQ(Plain(directories.GetUserDocumentsFolderSpec()), home.Path("scripts"));
}

TEST(SVDirectoryFactory, TemporaryFolderIsPrivate) {
    SVTempHome home;
    const auto& directories = SVDirectoryFactory::Instance();
    // The user id in the name keeps accounts that share one temporary folder apart.
    const std::string usual = home.GetTemporaryFolder() + "/scrivora-" + std::to_string(::geteuid());
    EXPECT_EQ(Plain(directories.GetTemporaryFolderSpec()), usual);
    EXPECT_EQ(SVTempHome::Permissions(usual), 0700u);
    // Opened to everybody on purpose: the next call has to keep the folder and set it back to
    // 0700.
    ASSERT_EQ(::chmod(usual.c_str(), 0777), 0);
    EXPECT_EQ(Plain(directories.GetTemporaryFolderSpec()), usual);
    EXPECT_EQ(SVTempHome::Permissions(usual), 0700u);

    // A link planted at the usual name is never used.
    ::setenv("TMPDIR", home.Path("other").c_str(), 1);
    home.MakeFolder(home.Path("other"));
    home.MakeFolder(home.Path("target"));
    const std::string planted = home.Path("other/scrivora-" + std::to_string(::geteuid()));
    // The link leads to a real folder of the same user, so a check that followed it would find
    // nothing wrong.
    ASSERT_EQ(::symlink(home.Path("target").c_str(), planted.c_str()), 0);
    const std::string chosen = Plain(directories.GetTemporaryFolderSpec());
    EXPECT_NE(chosen, planted);
    // rfind with position 0 tests for a prefix: the replacement is the usual name, a dash and some
    // ending.
    EXPECT_EQ(chosen.rfind(planted + "-", 0), 0u) << chosen;
    EXPECT_EQ(SVTempHome::Permissions(chosen), 0700u);
    // Without this each call would add another folder, and files stored under the first would not
    // be found again.
    EXPECT_EQ(Plain(directories.GetTemporaryFolderSpec()), chosen); // kept for later calls
}

TEST(SVDirectoryFactory, ResourcesFolders) {
    SVTempHome home;
    const auto& directories = SVDirectoryFactory::Instance();
    ::setenv("SCRIVORA_RESOURCE_DIR", home.Path("res").c_str(), 1);
    // The test never makes res, yet the paths come back, so the variable is taken at its word.
    EXPECT_EQ(Plain(directories.GetApplicationResourcesFolderSpec()), home.Path("res"));
    EXPECT_EQ(Plain(directories.GetDataResourcesFolderSpec()), home.Path("res/Data"));
    EXPECT_EQ(Plain(directories.GetTemplatesFolderSpec()), home.Path("res/Data/Templates"));
    EXPECT_EQ(Plain(directories.GetStringListsFolderSpec()), home.Path("res/Data/Resources"));
    EXPECT_EQ(Plain(directories.GetSpellingFolderSpec()), home.Path("res/Data/Spelling and Thesaurus"));
    EXPECT_EQ(Plain(directories.GetTutorialFolderSpec()), home.Path("res/Data/Tutorial"));

    // Without the variable, the installed folder beside the program or the source tree's.
    ::unsetenv("SCRIVORA_RESOURCE_DIR");
    // Where this lies depends on how the program was built and installed, so the test asks for no
    // more than a non-empty path.
    const std::string resources = Plain(directories.GetApplicationResourcesFolderSpec());
    EXPECT_FALSE(resources.empty());
    const std::string executable = Plain(directories.GetExecutableFolderSpec());
    char self[4096] = {};
    // readlink adds no terminating zero. The array starts zeroed and its last byte is held back,
    // so self ends properly even if the path fills it.
    ASSERT_GT(::readlink("/proc/self/exe", self, sizeof self - 1), 0);
    EXPECT_EQ(executable, std::filesystem::path(self).parent_path().string());
}

TEST(SVDirectoryFactory, FoldersWithoutLocation) {
    SVTempHome home;
    const auto& directories = SVDirectoryFactory::Instance();
    for (const SVDirectorySpec& spec : {directories.GetSharedFolderSpec(), directories.GetUnavailableFolderSpec()}) {
        EXPECT_FALSE(spec.Exists());
        EXPECT_EQ(spec.GetPath(), "");
    }
    // The shared data folder does not exist here, and nothing is created for it.
    EXPECT_EQ(SVDirectory::GetSharedDataDirectory(directories).GetPath(), "");
    // A child of a folder without location has none either; joining the name to the empty path
    // would give a relative one.
    EXPECT_EQ(SVDirectory(directories.GetSharedFolderSpec()).GetChild("Scrivora").GetPath(), "");
}

TEST(SVDirectoryFactory, UserTemplatesFolderIsNamedByTheStringTable) {
    SVTempHome home;
    // Made without a string lookup, this factory has no name for the folder and answers with an
    // empty path.
    const SVPosixDirectoryFactory withoutStrings;
    EXPECT_EQ(withoutStrings.GetUserTemplatesFolderSpec().GetPath(), "");

    // Declared before the factory because the lambda holds a reference to it and must not outlive
    // it.
    int asked = 0;
    const SVPosixDirectoryFactory withStrings([&asked](int number) {
        asked = number;
        return std::string("My Templates");
    });
    // The folder sits beside the versioned data folder, not inside it.
    EXPECT_EQ(withStrings.GetUserTemplatesFolderSpec().GetPath(), home.GetDataHome() + "/Scrivora/My Templates/");
    EXPECT_EQ(asked, 61603);
    // Asking for the path does not create the folder, unlike the data directory in the first test.
    EXPECT_FALSE(SVTempHome::Exists(home.GetDataHome() + "/Scrivora/My Templates"));
}
