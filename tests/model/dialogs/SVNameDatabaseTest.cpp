// The names database: built from a list written here, then looked up by prefix.
#include "model/dialogs/SVCharacterNamesDialog.h"
#include "model/dialogs/SVNameDatabase.h"

#include "core/kernel/SVException.h"
#include "model/spelling/SVScrambleString.h"
#include "support/recording/SVRecordingUserLiason.h"
#include "support/scoped/SVTempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::int32_t BigEndianAt(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes.at(at + i));
    return static_cast<std::int32_t>(value);
}

class SVNameDatabaseTest : public testing::Test {
protected:
    // Blank lines, trailing blanks, tabs and carriage returns; a duplicate; a name beginning with
    // a digit; a name stored in capitals; no name under "B"; "Z" the last group.
    void SetUp() override {
        std::ofstream(mFolder.File("names.txt"), std::ios::binary)
            << "Ada\nAnna  \n\nANDREW\t\r\nAnnabel\nAnna\nAntonio\n7even\n"
               "Carl\nStrasser\nStraßenbauer\nStrassmann\nStella\nZack\nZoe \n";
        SVNameDatabase::BuildFromList(mFolder.File("names.txt"), Data());
    }
    std::string Data() const { return mFolder.File("Name Database.svdat"); }
    Names LookUp(const std::string& prefix) const { return SVCharacterNamesDialog(Data()).LookUpNames(prefix); }

    SVTempFolder mFolder;
    SVScopedRecordingUserLiason mLiaison;
};

TEST_F(SVNameDatabaseTest, TheFileIsTheIndexThenTheScrambledTrimmedNames) {
    const std::string bytes = ReadBytes(Data());
    ASSERT_GE(bytes.size(), 108u);
    EXPECT_EQ(BigEndianAt(bytes, 0), 104);
    // Walk the records: only the non-empty trimmed lines, in list order.
    Names stored;
    for (std::size_t at = 108; at + 4 <= bytes.size();) {
        const auto length = static_cast<std::size_t>(BigEndianAt(bytes, at));
        stored.push_back(sv::ScrambleString(bytes.substr(at + 4, length)));
        EXPECT_NE(bytes.substr(at + 4, length), stored.back()) << "names are stored scrambled";
        at += 4 + length;
    }
    EXPECT_EQ(stored, (Names{"Ada", "Anna", "ANDREW", "Annabel", "Anna", "Antonio", "7even", "Carl", "Strasser",
                             "Straßenbauer", "Strassmann", "Stella", "Zack", "Zoe"}));
    // A's group starts right after the index, C's after "7even"; B has none.
    EXPECT_EQ(BigEndianAt(bytes, 4 + 0 * 4), 108);
    EXPECT_EQ(BigEndianAt(bytes, 4 + 1 * 4), -1);
    const std::int32_t c = BigEndianAt(bytes, 4 + 2 * 4);
    EXPECT_EQ(sv::ScrambleString(bytes.substr(static_cast<std::size_t>(c) + 4, 4)), "Carl");
    EXPECT_EQ(BigEndianAt(bytes, 4 + ('Y' - 'A') * 4), -1);
}

TEST_F(SVNameDatabaseTest, LookUpsReadOneLetterGroupByTheUpperCasedPrefix) {
    struct Case {
        const char* prefix;
        Names names;
        int beeps;
    };
    const Case cases[] = {
        {"", {}, 0},
        {"an", {"Anna", "ANDREW", "Annabel", "Anna", "Antonio"}, 0},
        {"AN", {"Anna", "ANDREW", "Annabel", "Anna", "Antonio"}, 0},
        {"Anna", {"Anna", "Annabel", "Anna"}, 0},
        // A prefix longer than a name never matches it.
        {"Annabella", {}, 0},
        // "straße" is compared as STRASSE, on the first seven bytes of each name: "Straße" of
        // "Straßenbauer" upper-cases to it too, "Strassm" does not.
        {"straße", {"Strasser", "Straßenbauer"}, 0},
        {"É", {}, 1},
        {"é", {}, 1},
        {"7", {}, 1},
        {" a", {}, 1},
        // The last group runs to the end of the file.
        {"z", {"Zack", "Zoe"}, 0},
        // A letter without names.
        {"b", {}, 0},
        {"y", {}, 0},
    };
    for (const Case& c : cases) {
        const int before = mLiaison->beeps;
        EXPECT_EQ(LookUp(c.prefix), c.names) << c.prefix;
        EXPECT_EQ(mLiaison->beeps - before, c.beeps) << c.prefix;
    }
}

TEST_F(SVNameDatabaseTest, AMissingOrCorruptFileThrows) {
    EXPECT_ANY_THROW(SVCharacterNamesDialog(mFolder.File("none.svdat")).LookUpNames("a"));
    std::string bytes = ReadBytes(Data());
    // The length of the first record made longer than the bytes left.
    bytes[108] = 0x7f;
    WriteBytes(Data(), bytes);
    EXPECT_THROW(LookUp("a"), SVException);
}

TEST(SVNameDatabaseLetterRange, EveryLetterRangeEndsAtTheNextIndexedLetter) {
    SVNameDatabase index;
    index.SetPosition(0, 108);
    index.SetPosition(3, 200);
    index.SetPosition(25, 400);
    using Range = std::pair<std::int32_t, std::int32_t>;
    EXPECT_EQ(index.GetLetterRange('a'), Range(108, 200));
    EXPECT_EQ(index.GetLetterRange('B'), Range(-1, 200));
    EXPECT_EQ(index.GetLetterRange('d'), Range(200, 400));
    EXPECT_EQ(index.GetLetterRange('Z'), Range(400, -1));
    EXPECT_EQ(index.GetLetterRange('\xc3'), Range(SVNameDatabase::kNoLetterStart, 0));
    EXPECT_EQ(index.GetLetterRange('['), Range(SVNameDatabase::kNoLetterStart, 0));
}

TEST(SVNameDatabaseNames, ShownNamesAreTitleCasedWordByWord) {
    EXPECT_EQ(SVCharacterNamesDialog::GetShownName("ANDREW"), "Andrew");
    EXPECT_EQ(SVCharacterNamesDialog::GetShownName("MARY ANN"), "Mary Ann");
    EXPECT_EQ(SVCharacterNamesDialog::GetShownName("ÉLODIE"), "Élodie");
}

} // namespace
