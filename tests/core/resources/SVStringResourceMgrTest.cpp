/*
 * Checks string lists read from text files and the lookup of a text by set name and entry number.
 * The fixture writes small files to a temporary folder; SVStringResList parses one of them, and
 * SVStringResourceMgr gathers a folder's lists and searches them in turn. The last test uses the
 * process-wide manager and therefore needs the real resource folder to be found.
 */
#include "core/resources/SVStringResourceMgr.h"

#include "core/files/SVDirectory.h"
#include "core/files/SVDirectoryFactory.h"
#include "core/files/SVFile.h"
#include "core/files/SVFileSpec.h"
#include "core/resources/SVStringResList.h"
#include "core/services/app/SVUnauthorizedMediaException.h"
#include "core/strings/SVString.h"
#include "core/strings/SVStringID.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

SVDirectory Folder(const fs::path& path) { return SVDirectoryFactory::Instance().MakeDirectory(path.string()); }

class SVStringListFolder : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/svstrings.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    void Write(const std::string& name, const std::string& text) const {
        // Binary mode keeps the line ends exactly as given, and the temporary stream closes at the
        // end of the statement, so the file is complete before it is read.
        std::ofstream(folder / name, std::ios::binary) << text;
    }
    SVFile File(const std::string& name) const { return SVFile(SVFileSpec((folder / name).string())); }

    fs::path folder;
};

} // namespace

TEST_F(SVStringListFolder, LinesCommentsAndSetName) {
    Write("a.txt", "##Scrivora\n// note\n\nOpen\nSave\\tAs\nx\n");
    const SVStringResList list(File("a.txt"));
    EXPECT_EQ(list.GetSetName(), "Scrivora");
    // Set name, comment and blank line take no entry number, so "Open" is entry 0. The file holds
    // a backslash and a t, which become one tab.
    EXPECT_EQ(list.GetEntries(), (std::vector<std::string>{"Open", "Save\tAs", "x"}));

    // Any line end ends a line; a later "##" line renames the set; a byte-order mark is no text.
    Write("b.txt", "\xEF\xBB\xBF##First\r\nA\rB\r\n\r\n##Second\nC");
    const SVStringResList mixed(File("b.txt"));
    EXPECT_EQ(mixed.GetSetName(), "Second");
    EXPECT_EQ(mixed.GetEntries(), (std::vector<std::string>{"A", "B", "C"}));

    Write("c.txt", "");
    EXPECT_TRUE(SVStringResList(File("c.txt")).GetEntries().empty());
    // Without a "##" line the list is still read, and its set name stays empty.
    Write("d.txt", "no name");
    EXPECT_EQ(SVStringResList(File("d.txt")).GetSetName(), "");
}

TEST(SVStringResList, Escapes) {
    const struct {
        const char* written;
        const char* text;
    } cases[] = {
        {"C:\\\\Path", "C:\\Path"}, {"a\\qb", "ab"},       {"ends\\", "ends"},
        {"1\\n2\\r3\\t4", "1\n2\r3\t4"}, {"\\\\\\\\", "\\\\"}, {"\\", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sv::UnescapeResourceString(c.written), c.text) << c.written;
}

TEST_F(SVStringListFolder, LookupWalksTheListsInOrder) {
    Write("a.txt", "\xEF\xBB\xBF##Scrivora\r\nzero\r\none\r\n\r\ntwo");
    // The extension matches in any case, while d.strings and the folder sub.txt below are passed
    // over, which leaves three lists.
    Write("b.TXT", "##Scrivora\n0\n1\n2\n3\n4\n5\n6\nseven\n8\n9\n");
    Write("c.txt", "##Core\nCore zero\nCore one\nCore two\nCore three\nCore four\n");
    Write("d.strings", "##Core\nnot read\n");
    fs::create_directory(folder / "sub.txt");
    Write("sub.txt/e.txt", "##Core\nnot read either\n");

    const SVStringResourceMgr manager(Folder(folder));
    ASSERT_EQ(manager.GetLists().size(), 3u);
    EXPECT_EQ(manager.Lookup(SVStringID("Scrivora", 2)), "two");    // the first file
    // The entry number is not reduced by the length of the first list: 7 is looked up as 7 in the
    // second file, where 7 - 3 would have found "4".
    EXPECT_EQ(manager.Lookup(SVStringID("Scrivora", 7)), "seven");  // past it: the second file
    // Both lists of that set are too short, as the second ends at entry 9, and the answer is an
    // empty text instead of an error.
    EXPECT_EQ(manager.Lookup(SVStringID("Scrivora", 10)), "");
    EXPECT_EQ(manager.Lookup(SVStringID("Core", 4)), "Core four");
    EXPECT_EQ(manager.Lookup(SVStringID("Core", 5)), "");            // the list has 5 entries
    EXPECT_EQ(manager.Lookup(SVStringID("core", 0)), "");            // set names are case-sensitive
    EXPECT_EQ(manager.Lookup(SVStringID("Scrivora", -1)), "");
    EXPECT_EQ(manager.Lookup(SVStringID("Nobody", 0)), "");
}

TEST_F(SVStringListFolder, UnreadableFilesAreSkippedAndReported) {
    Write("b.txt", "##Core\nkept\n");
    // A link to nothing appears in the folder under a .txt name but cannot be opened. One bad file
    // must not cost the manager the others.
    fs::create_symlink(folder / "missing", folder / "a.txt");

    testing::internal::CaptureStderr();
    const SVStringResourceMgr manager(Folder(folder));
    const std::string report = testing::internal::GetCapturedStderr();
    ASSERT_EQ(manager.GetLists().size(), 1u);
    EXPECT_EQ(manager.Lookup(SVStringID("Core", 0)), "kept");
    EXPECT_NE(report.find("Unable to read the string list"), std::string::npos);
    EXPECT_NE(report.find("a.txt"), std::string::npos);

    // Read directly, the same file throws; it is the manager that turns the failure into a report
    // and carries on.
    EXPECT_THROW(SVStringResList(File("a.txt")), SVFileException);
    const SVStringResList kept(File("b.txt"));
    EXPECT_EQ(kept.GetEntries(), (std::vector<std::string>{"kept"}));
}

TEST(SVStringResourceMgr, AMissingFolderGivesNoLists) {
    const SVStringResourceMgr manager(Folder("/nonexistent/string/lists"));
    EXPECT_TRUE(manager.GetLists().empty());
    EXPECT_EQ(manager.Lookup(SVStringID("Core", 0)), "");
}

// Run from the build tree, the standard folders find the resources of the source tree.
TEST(SVStringResourceMgr, TheProcessWideManagerReadsTheShippedLists) {
    using namespace sv::strings;
    // The index into each table is the entry number itself, so a constant such as
    // kCoreInputProgressTitle can serve as an index.
    EXPECT_EQ(kCore[39], SVStringID("Core", 39));
    EXPECT_EQ(kScrivora[567].GetSetName(), "Scrivora");
    EXPECT_EQ(kAdditional[446], SVStringID("Additional Strings", 446));

    EXPECT_EQ(sv::GetString(kCore[1]), "Bold");
    EXPECT_EQ(sv::GetStringCopy(kCore[12]), "Subscript");
    EXPECT_EQ(sv::LoadString(kCore[15]), "Undo");
    EXPECT_FALSE(sv::GetString(kCore[kCoreInputProgressTitle]).empty());
    EXPECT_FALSE(sv::GetString(kCore[kCoreOutputProgressTitle]).empty());
    EXPECT_EQ(SVString(kCore[16]).str(), "Redo");
    // An entry with no text behind it gives an empty string, so a wrong number shows as a blank
    // and not as a failure.
    EXPECT_EQ(sv::GetString(SVStringID("Core", 116)), "");

    const SVUnauthorizedMediaException exception;
    EXPECT_EQ(exception.GetCode(), 0);
    // The exception takes its message from the string lists, so its wording follows the resource
    // file.
    EXPECT_EQ(exception.GetMessage(), sv::GetString(kCore[kCoreUnauthorizedMedia]));
    EXPECT_FALSE(exception.GetMessage().empty());
}
