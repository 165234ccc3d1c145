/*
 * Pins down two static checks of SVApplicationLauncher: which address strings pass IsURLAllowed
 * and which paths pass IsOpenablePath. The address test is a plain table of strings. The path test
 * works on real files, folders and symbolic links in a temporary folder, because the answer
 * depends on what exists on disk.
 */
#include "core/services/app/SVApplicationLauncher.h"

#include "support/scoped/SVTempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// A fresh temporary folder that makes small files in it.
class TempFolder {
public:
    std::string Make(const std::string& name) const {
        const std::string file = mFolder.File(name);
        // The unnamed stream closes at the end of this statement, so the file exists on disk
        // before its path is returned.
        std::ofstream(file) << "x";
        return file;
    }
    std::filesystem::path Path() const { return mFolder.GetPath(); }

private:
    SVTempFolder mFolder;
};

} // namespace

TEST(SVApplicationLauncherTest, OnlyWebAndMailAddressesAreLaunchable) {
    struct Case {
        const char* url;
        bool launchable;
    };
    const Case cases[] = {
        {"http://x", true},
        {"https://x", true},
        {"mailto:x", true},
        {"https://example.com/help?a=b", true},
        {"http://", false},
        {"https://", false},
        {"mailto:", false},
        {"HTTP://example.com", false},
        {"Mailto:someone", false},
        {"ftp://example.com", false},
        {"file:///etc/passwd", false},
        {" https://example.com", false},
        {"javascript:alert(1)", false},
        {"https://a\nfile:///x", false}, // the whole address must match
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SVApplicationLauncher::IsURLAllowed(c.url), c.launchable) << c.url;
}

TEST(SVApplicationLauncherTest, OnlyFoldersAndOwnDocumentsOpen) {
    TempFolder folder;
    EXPECT_TRUE(SVApplicationLauncher::IsOpenablePath(folder.Path().string()));
    EXPECT_TRUE(SVApplicationLauncher::IsOpenablePath(folder.Make("Script.svx")));
    // Unlike the scheme of an address, the extension may be in upper case.
    EXPECT_TRUE(SVApplicationLauncher::IsOpenablePath(folder.Make("Template.SVXT")));
    EXPECT_TRUE(SVApplicationLauncher::IsOpenablePath(folder.Make("Old.svr")));
    EXPECT_TRUE(SVApplicationLauncher::IsOpenablePath(folder.Make("Old template.svt")));
    EXPECT_FALSE(SVApplicationLauncher::IsOpenablePath(folder.Make("run.sh")));
    EXPECT_FALSE(SVApplicationLauncher::IsOpenablePath(folder.Make("app.desktop")));
    EXPECT_FALSE(SVApplicationLauncher::IsOpenablePath(folder.Make("notes.txt")));
    // The right extension is not enough: nothing was created under this name, so the path is
    // refused.
    EXPECT_FALSE(SVApplicationLauncher::IsOpenablePath((folder.Path() / "missing.svx").string()));
    EXPECT_FALSE(SVApplicationLauncher::IsOpenablePath(""));

    // A link is judged by what it points to.
    const std::string program = folder.Make("program");
    const std::filesystem::path disguised = folder.Path() / "disguised.svx";
    std::filesystem::create_symlink(program, disguised);
    EXPECT_FALSE(SVApplicationLauncher::IsOpenablePath(disguised.string()));
    const std::filesystem::path linkedFolder = folder.Path() / "backups";
    // The link points to the folder that contains it; it passes as a folder although its name has
    // no document extension.
    std::filesystem::create_directory_symlink(folder.Path(), linkedFolder);
    EXPECT_TRUE(SVApplicationLauncher::IsOpenablePath(linkedFolder.string()));
}
