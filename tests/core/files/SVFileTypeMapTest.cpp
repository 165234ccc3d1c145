/*
 * Checks the table that links extensions, type numbers and four-character codes. Lookups that find
 * nothing answer type 29 or an empty text instead of failing. Going from a type to its code and
 * back gives the same type for the numbers listed in the round-trip test, while 0 and 1 come back
 * as 29.
 */
#include "core/files/SVFileTypeMap.h"

#include <gtest/gtest.h>

using sv::fs::SVFileTypeMap;

TEST(SVFileTypeMap, ExtensionsGiveTheirTypes) {
    const std::pair<const char*, int> cases[] = {
        {"svr", 5},  {"svx", 6},   {"svxt", 9},  {"svt", 10}, {"key", 11}, {"kth", 12}, {"idx", 13},
        {"dat", 14}, {"svdct", 15}, {"ths", 17}, {"fcf", 18}, {"rtf", 19}, {"txt", 20}, {"html", 21},
        {"pdf", 22}, {"suit", 25}, {"gif", 26},  {"jpg", 27}, {"jpeg", 27}, {"png", 28},
        // The lookup is exact: callers lower-case first.
        {"SVX", 29}, {"", 29}, {"doc", 29},
    };
    for (const auto& [extension, type] : cases)
        EXPECT_EQ(SVFileTypeMap::TypeFromExtension(extension), type) << extension;
    // jpg and jpeg both give 27, but the way back has to pick one, and that is jpg.
    EXPECT_EQ(SVFileTypeMap::ExtensionFromType(27), "jpg");
    // Type 7 has a code, as the next test shows, but no extension.
    EXPECT_EQ(SVFileTypeMap::ExtensionFromType(7), "");
    EXPECT_EQ(SVFileTypeMap::ExtensionFromType(29), "");
}

TEST(SVFileTypeMap, CodesLeadBackToTypes) {
    for (int type : {5, 7, 10, 11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 22, 25, 26, 27, 28, 2, 3, 4}) {
        const SVFourCharCode code = SVFileTypeMap::CodeFromType(type);
        EXPECT_FALSE(code.GetText().empty()) << type;
        EXPECT_EQ(SVFileTypeMap::TypeFromCode(code), type) << type;
    }
    EXPECT_EQ(SVFileTypeMap::TypeFromCode(SVFourCharCode("TEXT")), 20);
    // Three-character codes are made as written.
    EXPECT_EQ(SVFileTypeMap::CodeFromType(13).GetStoredCode(), SVFourCharCode("IDX").GetStoredCode());

    // Types without a code answer an empty text with the value 29.
    for (int type : {6, 9, 29, 30, 8}) {
        const SVFourCharCode code = SVFileTypeMap::CodeFromType(type);
        EXPECT_TRUE(code.GetText().empty());
        // The stored value is the plain number 29 and not packed characters, so look at GetText
        // before using it as a code.
        EXPECT_EQ(code.GetStoredCode(), 29);
    }
    // Types 0 and 1 have a code that does not lead back.
    EXPECT_FALSE(SVFileTypeMap::CodeFromType(0).GetText().empty());
    EXPECT_EQ(SVFileTypeMap::TypeFromCode(SVFileTypeMap::CodeFromType(0)), 29);
    EXPECT_EQ(SVFileTypeMap::TypeFromCode(SVFileTypeMap::CodeFromType(1)), 29);
    EXPECT_EQ(SVFileTypeMap::TypeFromCode(SVFourCharCode("ZZZZ")), 29);
}
