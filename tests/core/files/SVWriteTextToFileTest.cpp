/*
 * Checks that writing a text replaces the whole file, and that failures surface as exceptions. A
 * path without an existing folder gives SVPathNotFoundException, and a protected file gives
 * SVFileException.
 */
#include "core/files/SVWriteTextToFile.h"

#include "core/files/SVDirectoryFactory.h"
#include "core/files/SVDirectorySpec.h"
#include "core/files/SVFileSpec.h"
#include "core/kernel/SVException.h"
#include "support/scoped/SVTempHome.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

TEST(SVWriteTextToFile, WritesAndReplacesWholeTexts) {
    SVTempHome home;
    const SVFileSpec file(home.Path("notes.txt"));
    // The file does not exist yet; this call creates it, readable and writable by its owner alone.
    sv::WriteTextToFile("a long first version of the notes", file);
    EXPECT_EQ(SVTempHome::ReadFile(home.Path("notes.txt")), "a long first version of the notes");
    EXPECT_EQ(SVTempHome::Permissions(home.Path("notes.txt")), 0600u);
    // A shorter text leaves no tail of the older one.
    sv::WriteTextToFile("short", file);
    EXPECT_EQ(SVTempHome::ReadFile(home.Path("notes.txt")), "short");

    // An empty text writes nothing.
    sv::WriteTextToFile("", file);
    // The older text stays, so an empty text cannot be used to clear a file.
    EXPECT_EQ(SVTempHome::ReadFile(home.Path("notes.txt")), "short");
    sv::WriteTextToFile("", SVFileSpec(home.Path("never.txt")));
    EXPECT_FALSE(SVTempHome::Exists(home.Path("never.txt")));
}

TEST(SVWriteTextToFile, FailuresAreReported) {
    SVTempHome home;
    const auto& directories = SVDirectoryFactory::Instance();
    EXPECT_THROW(sv::WriteTextToFile("x", SVFileSpec(home.Path("missing/notes.txt"))), SVPathNotFoundException);
    EXPECT_THROW(sv::WriteTextToFile("x", SVFileSpec(directories.MakeDirectorySpec(home.Path("missing")), "n.txt")),
                 SVPathNotFoundException);
    // An empty spec is reported in the same way as a missing folder.
    EXPECT_THROW(sv::WriteTextToFile("x", SVFileSpec()), SVPathNotFoundException);

    home.WriteFile(home.Path("protected.txt"), "keep");
    ASSERT_EQ(::chmod(home.Path("protected.txt").c_str(), 0444), 0);
    if (!SVTempHome::IsRoot()) {
        EXPECT_THROW(sv::WriteTextToFile("x", SVFileSpec(home.Path("protected.txt"))), SVFileException);
        // The refusal has to come before the old text is touched; truncating first would lose
        // "keep".
        EXPECT_EQ(SVTempHome::ReadFile(home.Path("protected.txt")), "keep");
    }
}
