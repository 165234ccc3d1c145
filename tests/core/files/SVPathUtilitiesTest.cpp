#include "core/files/SVPathUtilities.h"

#include "core/files/SVDirectorySpec.h"
#include "core/files/SVFileSpec.h"
#include "support/scoped/SVTempHome.h"

#include <gtest/gtest.h>

#include <set>

using sv::fs::MakeSafeFileName;
using sv::fs::NormalizePath;

TEST(SVPathUtilities, NormalizePathFoldsDotsWithoutMovingThePath) {
    const std::pair<const char*, const char*> cases[] = {
        {"/a/./b", "/a/b"},
        {"/x/..", "/"},
        {"/..", "/"},
        {"/Users/me/Docs/../x.svx", "/Users/me/x.svx"},
        {"/a/b/c.svx", "/a/b/c.svx"},
        {"", ""},
        // ".." folds into the name before it, never into nothing.
        {"a/../b", "b"},
        {"a/b/../../c", "c"},
        {"../x.svx", "../x.svx"},
        {"../../a", "../../a"},
        {"a/../../b", "../b"},
        {"./a", "a"},
        {"a/..", "."},
        {".", "."},
        // Backslashes separate too and are kept as written.
        {"C:\\x\\..\\y", "C:\\y"},
        {"a//../b", "b"},
    };
    for (const auto& [path, normal] : cases)
        EXPECT_EQ(NormalizePath(path), normal) << path;
}

TEST(SVPathUtilities, SafeFileNames) {
    const std::pair<std::string, std::string> cases[] = {
        {"a:b?.txt", "a_b_.txt"},
        {"Scene 5..", "Scene 5"},
        {"con", "con_safe"},
        {"LPT9", "LPT9_safe"},
        {"CON.txt", "CON.txt"},
        {"x<>\"/\\|*y", "x_______y"},
        // Never empty, and control characters never reach the disk.
        {" . . ", "untitled"},
        {"", "untitled"},
        {"..", "untitled"},
        {"line\nbreak\ttab", "line_break_tab"},
        {std::string("nul\0byte", 8), "nul_byte"},
    };
    for (const auto& [text, name] : cases)
        EXPECT_EQ(MakeSafeFileName(text), name) << text;

    EXPECT_EQ(MakeSafeFileName(std::string(300, 'x')), std::string(255, 'x'));
    // A cut at 255 bytes falls between characters: 127 two-byte characters and the first byte of
    // the 128th would make 255 bytes.
    std::string accents;
    for (int i = 0; i < 140; ++i)
        accents += "\xC3\xA9";
    EXPECT_EQ(MakeSafeFileName(accents), accents.substr(0, 254));
    // The cut does not leave a trailing blank behind.
    EXPECT_EQ(MakeSafeFileName(std::string(254, 'y') + " tail"), std::string(254, 'y'));
}

TEST(SVPathUtilities, ImageExtensions) {
    ASSERT_EQ(sv::fs::kImageExtensions.size(), 4u);
    EXPECT_EQ(sv::fs::kImageExtensions[0], "gif");
    EXPECT_EQ(sv::fs::kImageExtensions[3], "png");
}

TEST(SVPathUtilities, TemporaryFileSpecsAreCreatedPrivatelyAndGoAwayWithThePointer) {
    SVTempHome home;
    std::set<std::string> paths;
    std::string folder;
    {
        auto first = sv::fs::MakeTemporaryFileSpec(".wav");
        auto second = sv::fs::MakeTemporaryFileSpec(".wav");
        for (const auto* spec : {first.get(), second.get()}) {
            ASSERT_TRUE(spec->Exists());
            EXPECT_EQ(SVTempHome::Permissions(spec->GetPath()), 0600u);
            EXPECT_EQ(spec->GetName().substr(spec->GetName().size() - 4), ".wav");
            paths.insert(spec->GetPath());
        }
        folder = first->GetDirectory().GetPath();
        EXPECT_EQ(folder.rfind(home.GetTemporaryFolder() + "/scrivora-", 0), 0u) << folder;
        EXPECT_EQ(SVTempHome::Permissions(folder), 0700u);
        EXPECT_EQ(paths.size(), 2u);
        // Releasing a spec whose file is already gone does not fail.
        ASSERT_TRUE(second->Delete());
    }
    for (const auto& path : paths)
        EXPECT_FALSE(SVTempHome::Exists(path));
}
