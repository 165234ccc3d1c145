/*
 * Checks text lookup in tab-separated .strings tables, first directly through a table manager and
 * then through numbered resources that ask the process-wide manager. The fixture makes a fresh
 * folder under /tmp, a test writes small tables into it, and a manager built from that folder
 * answers by key. Keys are compared as text, so a resource numbered 61603 finds the row that
 * begins with "61603". The last two tests load the application's own tables instead.
 */
#include "core/resources/SVStringTableMgr.h"

#include "core/files/SVDirectoryFactory.h"
#include "core/files/SVDirectorySpec.h"
#include "core/resources/SVStringResource.h"
#include "support/scoped/SVTempHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class SVStringTables : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so this must be a writable array, and it
        // holds the real path only after the call.
        char pattern[] = "/tmp/svtables.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        // A test may have installed a process-wide manager; without this the next test would start
        // with its texts.
        SVXMLStringMgr::Reset();
        fs::remove_all(folder);
    }

    void Write(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the table is complete on
        // disk before a manager reads it.
        std::ofstream(folder / name, std::ios::binary) << text;
    }

    fs::path folder;
};

} // namespace

TEST_F(SVStringTables, TheFirstNonEmptyTextWins) {
    // Row 200 has a key but no text, so the lookup goes on to b.strings. Row 300 holds a backslash
    // and a t, which come back as one tab character. The last line has no tab and gives no entry.
    Write("a.strings", "// first\n100\tFirst hundred\n200\t\n-5\tMinus five\n300\tTabbed\\tText\nbroken line\n");
    Write("b.strings", "100\tSecond hundred\n200\tTwo hundred\nkStoppedString\tStopped\n");
    Write("c.txt", "400\tnot a table\n");

    const auto manager = SVStringTableMgr::FromFolder(folder.string());
    EXPECT_EQ(manager->GetTableCount(), 2u);
    EXPECT_EQ(manager->GetString("100"), "First hundred");
    EXPECT_EQ(manager->GetString("200"), "Two hundred"); // empty in the first table
    EXPECT_EQ(manager->GetString("-5"), "Minus five");
    EXPECT_EQ(manager->GetString("300"), "Tabbed\tText");
    EXPECT_EQ(manager->GetString("kStoppedString"), "Stopped");
    EXPECT_EQ(manager->GetString("400"), "");
    EXPECT_EQ(manager->GetString("broken line"), "");
    EXPECT_EQ(manager->Transcode(u"Caf\u00E9"), "Caf\xC3\xA9");
}

TEST_F(SVStringTables, UnreadableTablesAreSkipped) {
    testing::internal::CaptureStderr();
    const auto manager = SVStringTableMgr::FromFile((folder / "missing.strings").string());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Unable to read the string table"), std::string::npos);
    EXPECT_EQ(manager->GetTableCount(), 0u);
    EXPECT_EQ(manager->GetString("1"), "");
    EXPECT_EQ(SVStringTableMgr::FromFolder((folder / "nowhere").string())->GetTableCount(), 0u);
}

TEST_F(SVStringTables, NumberedResourcesLookUpTheirDecimalNumber) {
    Write("a.strings", "61603\tTemplates\n-7\tNegative\n");
    // Without a manager every resource answers the empty text.
    SVXMLStringMgr::Reset();
    SVStringResourceHandle templates = SVStringResourceFactory::CreateStringResource(61603);
    ASSERT_NE(templates, nullptr);
    EXPECT_EQ(templates->GetID(), 61603);
    EXPECT_EQ(GetStringResourceText(templates), "");

    // The handle was made before this manager existed and still finds its text, so the lookup
    // happens at the call and not at creation.
    SVXMLStringMgr::GetInstance(SVStringTableMgr::FromFolder(folder.string()));
    EXPECT_EQ(GetStringResourceText(templates), "Templates");
    EXPECT_EQ(GetStringResourceText(SVStringResourceFactory::CreateStringResource(-7)), "Negative");
    EXPECT_EQ(GetStringResourceText(SVStringResourceFactory::CreateStringResource(1)), "");

    EXPECT_TRUE(StringEqualsResource("Templates", templates));
    EXPECT_TRUE(ResourceEqualsString(templates, "Templates"));
    EXPECT_TRUE(StringDiffersFromResource("templates", templates));
    EXPECT_TRUE(ResourceDiffersFromString(templates, "Templates "));
    EXPECT_FALSE(ResourceDiffersFromString(templates, "Templates"));

    // Release also sets the caller's handle to null, and a null handle then counts as the empty
    // text.
    ReleaseStringResource(templates);
    EXPECT_EQ(templates, nullptr);
    EXPECT_EQ(GetStringResourceText(templates), "");
    EXPECT_TRUE(StringEqualsResource("", templates));
}

TEST(SVShippedStringTables, HoldTheTextsTheProgramUses) {
    // Run from the build tree, the application's resources are those of the source tree.
    const auto manager = SVStringTableMgr::FromApplicationResources();
    ASSERT_GE(manager->GetTableCount(), 1u);
    for (const char* key : {"121", "122", "125", "127", "131", "61603"})
        EXPECT_FALSE(manager->GetString(key).empty()) << key;
    // The missing-backup-folder question is a printf format with exactly one placeholder.
    const std::string question = manager->GetString("122");
    const std::size_t placeholder = question.find('%');
    ASSERT_NE(placeholder, std::string::npos);
    EXPECT_EQ(question.compare(placeholder, 2, "%s"), 0);
    // A second percent sign of any kind fails here, even an escaped one.
    EXPECT_EQ(question.find('%', placeholder + 1), std::string::npos);
}

TEST(SVShippedStringTables, NameTheUserTemplatesFolder) {
    SVTempHome home;
    SVXMLStringMgr::GetInstance(SVStringTableMgr::FromApplicationResources());
    const auto directories = SVDirectoryFactory::CreateInstance();
    EXPECT_EQ(directories->GetUserTemplatesFolderSpec().GetPath(), home.GetDataHome() + "/Scrivora/Templates/");
    SVXMLStringMgr::Reset();
    EXPECT_EQ(directories->GetUserTemplatesFolderSpec().GetPath(), "");
}
