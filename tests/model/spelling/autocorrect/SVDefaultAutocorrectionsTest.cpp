/*
 * Checks the built-in table of misspellings and corrections: its size and order, known pairs, the
 * words that map to themselves and the use of capitals. The table is walked in key order, which
 * several expectations rely on. The last test feeds short texts to the parser, which wants a
 * misspelling, a tab, a correction and a line feed on each line.
 */
#include "model/spelling/autocorrect/SVDefaultAutocorrections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

TEST(DefaultAutocorrectionsTest, HoldsTheBuiltInPairsInByteOrder) {
    ASSERT_EQ(kDefaultAutocorrections.size(), 1123u);
    // Capitals sort before small letters in byte order, so with Youtube first no key can begin
    // with an earlier capital, such as Lazer.
    EXPECT_EQ(kDefaultAutocorrections.begin()->first, "Youtube");
    EXPECT_EQ(kDefaultAutocorrections.rbegin()->first, "zyphre");
    EXPECT_FALSE(kDefaultAutocorrections.contains("Lazer"));
    EXPECT_EQ(kDefaultAutocorrections.at("lazer"), "laser");
    for (const auto& [misspelling, correction] : kDefaultAutocorrections) {
        // A space, tab or line end left inside an entry would show that a line was split wrongly.
        EXPECT_EQ(misspelling.find_first_of(" \t\r\n"), std::string::npos) << misspelling;
        EXPECT_EQ(correction.find_first_of(" \t\r\n"), std::string::npos) << misspelling;
    }
}

TEST(DefaultAutocorrectionsTest, KnownPairs) {
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"Youtube", "YouTube"}, {"youtube", "YouTube"}, {"abotu", "about"},     {"i", "I"},
        {"celcius", "Celsius"}, {"tampa", "Tampa"},     {"dosen't", "doesn't"}, {"x-ray", "X-ray"},
        {"xray", "X-ray"},      {"youl", "you'll"},     {"your's", "yours"},    {"aggresive", "aggressive"},
        {"aggressive", "aggressive"}, {"zeiw", "zwei"}, {"teh", "the"},        {"nozel", "nozzle"}};
    for (const auto& [misspelling, correction] : pairs) {
        // Asserted first, because at() throws on a missing key and would end the test without
        // naming the word.
        ASSERT_TRUE(kDefaultAutocorrections.contains(misspelling)) << misspelling;
        EXPECT_EQ(kDefaultAutocorrections.at(misspelling), correction) << misspelling;
    }
}

TEST(DefaultAutocorrectionsTest, ExactlyTheNineteenWordsMapToThemselves) {
    std::vector<std::string> selfMapped;
    for (const auto& [misspelling, correction] : kDefaultAutocorrections)
        if (misspelling == correction)
            selfMapped.push_back(misspelling);
    // Collected in key order, so this list has to stay alphabetical.
    const std::vector<std::string> expected = {
        "aggressive", "authority",  "elicit",     "emissary",   "emission",    "equally", "glamour",
        "incarcerate", "jailbreak", "jokey",      "judiciary",  "junior",      "laught",  "neutralize",
        "quarrelsome", "quieten",   "quotient",   "transferring", "xenophobe"};
    EXPECT_EQ(selfMapped, expected);
}

TEST(DefaultAutocorrectionsTest, CapitalsOnlyInNamesAndI) {
    // Every correction is lower case but for the names, "I" and the hyphenated "X-ray".
    const std::vector<std::string> capitalized = {
        "YouTube",     "Byzantine", "Caesar",  "Celsius",   "I",         "January",     "Michigan",  "Milwaukee",
        "Minneapolis", "Minnesota", "Mississippi", "Missouri", "Montana", "Tallahassee", "Tampa", "Tennessee",
        "Tucson",      "Tulsa",     "Tuskegee", "X-ray",    "Xanadu",    "Xerox",       "Xeroxes"};
    // The check runs from the table to the list: a new correction with a capital needs its place
    // in the list above.
    for (const auto& [misspelling, correction] : kDefaultAutocorrections) {
        const bool hasCapital = std::any_of(correction.begin(), correction.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
        if (hasCapital) {
            EXPECT_NE(std::find(capitalized.begin(), capitalized.end(), correction), capitalized.end()) << misspelling;
        }
    }
}

TEST(DefaultAutocorrectionsTest, ParsingKeepsTheFirstPairAndRejectsMalformedLines) {
    // Three lines give two pairs, since the second nozel is dropped.
    const auto pairs = sv::ParseAutocorrectPairs("nozel\tnozzle\nnozel\tnuzzle\nteh\tthe\n");
    EXPECT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs.at("nozel"), "nozzle");
    // One malformed line each: a space instead of the tab, an empty correction, an empty
    // misspelling, a space within the correction, and a carriage return before the line feed.
    for (const std::string text : {"teh the\n", "teh\t\n", "\tthe\n", "teh\tthe now\n", "teh\tthe\r\n"})
        EXPECT_THROW(sv::ParseAutocorrectPairs(text), std::invalid_argument) << text;
}
