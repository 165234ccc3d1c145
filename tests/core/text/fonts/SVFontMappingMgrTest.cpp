/*
 * Checks how a requested font name becomes the name of a family to use, and how the list of
 * substitutions is stored. A lookup cuts a known style suffix, tries the installed families, then
 * the substitution list, and ends at Courier Scrivora when neither helps. The installed families
 * come from a small table each test builds, so results do not depend on the machine. The list is
 * observed through the bytes it writes, which makes its order and duplicates part of each
 * comparison. The last tests cover the preference record, damaged data and the process-wide
 * manager.
 */
#include "core/kernel/SVException.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/streams/StreamBytes.h"
#include "core/text/fonts/SVFontMappingMgr.h"
#include "core/text/fonts/SVFontTable.h"

#include "support/scoped/SVTestFontMappingPreferences.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using streamtest::Block;
using streamtest::Hex;
using streamtest::HexOfText;
using streamtest::Written;

// Builds a font table without asking the platform. The compact name is the family name without
// spaces, which is what lets \"CourierNew\" find \"Courier New\".
SVFontTable Table(const std::vector<std::string>& families) {
    std::vector<SVFontTableItem> items;
    for (const std::string& family : families) {
        SVFontTableItem item;
        item.familyName = family;
        item.compactName = family;
        std::erase(item.compactName, ' ');
        items.push_back(item);
    }
    return SVFontTable(std::move(items));
}

// The stored list: one block holding the count and each entry as a block of two strings.
std::string ListBytes(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string inner;
    // Starts at 4 for the count, which lies inside the block and is included in its length.
    int innerLength = 4;
    char count[16];
    std::snprintf(count, sizeof count, "%08X", static_cast<unsigned>(entries.size()));
    for (const auto& [font, mapped] : entries) {
        // Two four-byte string lengths plus the text. For \"Ab\" and \"C\" this is 8 + 3 = 11,
        // written as 0000000B.
        const int entryLength = 8 + static_cast<int>(font.size() + mapped.size());
        char header[48];
        std::snprintf(header, sizeof header, " %08X %08X", static_cast<unsigned>(entryLength),
                      static_cast<unsigned>(font.size()));
        inner += header;
        // An empty string is written as its zero length alone, with no text bytes after it.
        if (!font.empty())
            inner += " " + HexOfText(font);
        std::snprintf(header, sizeof header, " %08X", static_cast<unsigned>(mapped.size()));
        inner += header;
        if (!mapped.empty())
            inner += " " + HexOfText(mapped);
        // The extra 4 is the entry's own length field, which the entry's length does not include.
        // One entry of 11 bytes gives 4 + 4 + 11 = 19, or 00000013.
        innerLength += 4 + entryLength;
    }
    char length[16];
    std::snprintf(length, sizeof length, "%08X ", static_cast<unsigned>(innerLength));
    // Parsing the digits and printing them again gives the spaced byte form that Stored returns,
    // so the two strings can be compared directly.
    return Hex(Block(std::string(length) + count + inner));
}

// The list a new manager starts with. It is compared as bytes, so the order of the entries counts
// too.
const std::vector<std::pair<std::string, std::string>> kDefaults = {
    {"Courier New", "Courier Scrivora"},    {"Courier BC", "Courier Scrivora"},
    {"System", "Courier Scrivora"},         {"Scrivora Heavy", "Courier Scrivora"},
    {"VTScreenplayCourier", "Courier Scrivora"},
};

// Shows the manager's list as the bytes it writes, without the outer length that the preference
// record adds.
std::string Stored(const SVFontMappingMgr& manager) {
    return Written([&](SVOStream& s) { manager.Write(s); });
}

} // namespace

TEST(SVFontMappingMgr, InstalledNamesMapToThePlatformSpelling) {
    const SVFontTable table = Table({"Courier New", "Arial", "Courier", "Foo-Bar", "Courier Scrivora"});
    SVFontMappingMgr manager(table);
    // \"Courier New\" also stands in the default list, but an installed family wins over a
    // substitution. \"-Bold\", \"-BoldMT\" and \"-ExtraLightOblique\" are cut as style suffixes,
    // while \"-Bar\" and \"-XBold\" are not; \"Arial-XBold\" is therefore looked up whole, matches
    // nothing and gets the fallback.
    const struct {
        const char* name;
        const char* mapped;
    } cases[] = {
        {"Courier New", "Courier New"}, {"CourierNew", "Courier New"}, {"Courier-Bold", "Courier"},
        {"Arial-BoldMT", "Arial"},      {"Foo-Bar-Bold", "Foo-Bar"},   {"Foo-Bar", "Foo-Bar"},
        {"Arial-XBold", "Courier Scrivora"}, {"Helvetica", "Courier Scrivora"}, {"", "Courier Scrivora"},
        {"Courier-ExtraLightOblique", "Courier"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(manager.GetMappedFontName(c.name), c.mapped) << c.name;
    EXPECT_EQ(Stored(manager), ListBytes(kDefaults)); // lookups of installed names change nothing
}

TEST(SVFontMappingMgr, StyleSuffixIsCutBeforeTheLookup) {
    // An installed family that itself ends in a hyphen and a style word is not found by its name.
    const SVFontTable table = Table({"Foo-Light", "Courier Scrivora"});
    // The name is cut to \"Foo\", which is neither installed nor listed, so the lookup ends at the
    // fallback although the full name is in the table.
    SVFontMappingMgr manager(table);
    EXPECT_EQ(manager.GetMappedFontName("Foo-Light"), "Courier Scrivora");

    // An empty name finds a family with an empty name.
    const SVFontTable withEmpty = Table({"", "Arial"});
    SVFontMappingMgr emptyManager(withEmpty);
    EXPECT_EQ(emptyManager.GetMappedFontName(""), "");
}

TEST(SVFontMappingMgr, SubstitutionsNeedAnInstalledTarget) {
    const SVFontTable table = Table({"Courier Scrivora", "Arial"});
    SVFontMappingMgr manager(table);
    EXPECT_EQ(manager.GetMappedFontName("VTScreenplayCourier"), "Courier Scrivora");
    EXPECT_EQ(manager.GetMappedFontName("Courier New-Bold"), "Courier Scrivora");

    // The name is passed in and out: it is overwritten when a substitute is found and left as it
    // was when the call returns false.
    std::string name = "System";
    EXPECT_TRUE(manager.FindSubstitute(name));
    EXPECT_EQ(name, "Courier Scrivora");
    name = "system"; // exact names only
    EXPECT_FALSE(manager.FindSubstitute(name));
    EXPECT_EQ(name, "system");
}

TEST(SVFontMappingMgr, MissingTargetIsPassedOverButNeverDropped) {
    const SVFontTable withoutScriptFont = Table({"Arial", "Liberation Mono"});
    SVFontMappingMgr manager(withoutScriptFont);
    manager.Reset(false);
    // Two entries share the name \"Old\", so both the order of duplicates and the step from one to
    // the next can be seen.
    SVMemObject list = Block(ListBytes({{"Old", "Courier Scrivora"}, {"Old", "Liberation Mono"}, {"X", "Arial"}}));
    SVIStream in(list);
    manager.Read(in);

    // The first entry's target is missing: this lookup falls back, later ones use the next entry,
    // as they would if the entry were gone.
    EXPECT_EQ(manager.GetMappedFontName("Old"), "Courier Scrivora");
    // The same question gets a different answer the second time, because the first lookup marked
    // the entry with the missing target as passed over. The mark lives in the manager and is not
    // part of what it stores.
    EXPECT_EQ(manager.GetMappedFontName("Old"), "Liberation Mono");
    EXPECT_EQ(manager.GetMappedFontName("X"), "Arial");
    // Reading replaced the list, so this name has no entry any more. The fallback name is returned
    // without a check that the family is installed.
    EXPECT_EQ(manager.GetMappedFontName("VTScreenplayCourier"), "Courier Scrivora");

    // What is saved keeps every entry: the family may be there at the next start.
    SVTestFontMappingPreferences preferences;
    SVFontMappingMgr::SaveToPrefs(&manager, preferences);
    const SVFontTable nextTable = Table({"Courier Scrivora", "Liberation Mono", "Arial"});
    SVFontMappingMgr next(nextTable);
    SVFontMappingMgr::LoadFromPrefs(&next, preferences);
    // In a new manager no entry is marked, and with the target installed the first \"Old\" entry
    // wins again.
    EXPECT_EQ(next.GetMappedFontName("Old"), "Courier Scrivora");
    EXPECT_EQ(Stored(next), ListBytes({{"Old", "Courier Scrivora"}, {"Old", "Liberation Mono"}, {"X", "Arial"}}));

    // The default list likewise survives a session without the script font.
    SVFontMappingMgr defaults(withoutScriptFont);
    EXPECT_EQ(defaults.GetMappedFontName("VTScreenplayCourier"), "Courier Scrivora");
    EXPECT_EQ(defaults.GetMappedFontName("Courier New"), "Courier Scrivora");
    EXPECT_EQ(Stored(defaults), ListBytes(kDefaults));
}

TEST(SVFontMappingMgr, ResetAndDefaults) {
    const SVFontTable table = Table({"Arial"});
    SVFontMappingMgr manager(table);
    EXPECT_EQ(Stored(manager), ListBytes(kDefaults));
    // False empties the list and true restores the defaults. An empty list is still written as a
    // block: length 4, then a count of zero.
    manager.Reset(false);
    EXPECT_EQ(Stored(manager), "00 00 00 04 00 00 00 00");
    std::string name = "System";
    EXPECT_FALSE(manager.FindSubstitute(name));
    manager.Reset(true);
    EXPECT_EQ(Stored(manager), ListBytes(kDefaults));
    manager.Reset(false);
    manager.ResetToDefaults();
    EXPECT_EQ(Stored(manager), ListBytes(kDefaults));
}

TEST(SVFontMappingMgr, PreferenceRecordFmaP) {
    const SVFontTable table = Table({"Courier Scrivora"});
    SVTestFontMappingPreferences preferences;

    // Nothing stored: the list stays.
    SVFontMappingMgr manager(table);
    // Without a record the loading step must leave the defaults alone; this differs from a stored
    // list of no entries, tested further down.
    SVFontMappingMgr::LoadFromPrefs(&manager, preferences);
    EXPECT_EQ(Stored(manager), ListBytes(kDefaults));

    // The record: outer length, inner length, count, then each entry's length and two strings.
    manager.Reset(false);
    SVMemObject one = Block(ListBytes({{"Ab", "C"}}));
    SVIStream in(one);
    manager.Read(in);
    SVFontMappingMgr::SaveToPrefs(&manager, preferences);
    ASSERT_EQ(preferences.records.count("FmaP"), 1u);
    // The record wraps the list in one more block: 17 is 23 bytes, made of the inner length field
    // (4) and the inner block of 13, or 19 bytes.
    EXPECT_EQ(Hex(*preferences.records["FmaP"]),
              "00 00 00 17 00 00 00 13 00 00 00 01 00 00 00 0B 00 00 00 02 41 62 00 00 00 01 43");

    // A stored list of no entries empties the manager's list.
    SVFontMappingMgr empty(table);
    empty.Reset(false);
    SVFontMappingMgr::SaveToPrefs(&empty, preferences);
    // This manager begins with the five defaults, so the empty list seen afterwards can only come
    // from the record.
    SVFontMappingMgr loaded(table);
    SVFontMappingMgr::LoadFromPrefs(&loaded, preferences);
    EXPECT_EQ(Stored(loaded), "00 00 00 04 00 00 00 00");
    EXPECT_EQ(loaded.GetMappedFontName("Courier New"), "Courier Scrivora");
    EXPECT_EQ(loaded.GetMappedFontName("Unknown"), "Courier Scrivora");

    SVFontMappingMgr::LoadFromPrefs(nullptr, preferences); // no manager after shut-down: nothing
    SVFontMappingMgr::SaveToPrefs(nullptr, preferences);
}

TEST(SVFontMappingMgr, CorruptedListsRaiseAndKeepTheList) {
    const SVFontTable table = Table({"Courier Scrivora"});
    // In the first list the block of 14 bytes is consistent, but the name claims 255 bytes where 2
    // remain. In the second a count of 2147483647 is followed by only four bytes.
    const std::string broken[] = {
        "00 00 00 0E 00 00 00 01 00 00 00 06 00 00 00 FF 41 42", // a name longer than its block
        "00 00 00 08 7F FF FF FF 00 00 00 00",                   // a count the data cannot hold
        "00 00 00 04 FF FF FF FF",                               // a negative count
    };
    for (const std::string& bytes : broken) {
        // A new manager for each case starts with the defaults. Finding them unchanged after the
        // exception shows that a failed read leaves no partly read list behind.
        SVFontMappingMgr manager(table);
        SVMemObject block = Block(bytes);
        SVIStream in(block);
        try {
            manager.Read(in);
            ADD_FAILURE() << "no exception for " << bytes;
        } catch (const SVException& e) {
            EXPECT_STREQ(e.what(), "Corrupted file");
        }
        EXPECT_EQ(Stored(manager), ListBytes(kDefaults)) << bytes;
    }
}

TEST(SVFontMappingMgr, ProcessManagerIsASingleton) {
    SVFontMappingMgr* first = SVFontMappingMgr::GetInstance().get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, SVFontMappingMgr::GetInstance().get());
    // Takes the process-wide manager away and keeps GetInstance from making another, so callers
    // get null from then on. The pointer in first must not be used after this.
    SVFontMappingMgr::GetInstance(nullptr, true);
    EXPECT_EQ(SVFontMappingMgr::GetInstance().get(), nullptr); // not made again after shut-down
    // Installing a manager explicitly ends that state, and leaves one in place for tests that run
    // later in the same process.
    SVFontMappingMgr::GetInstance(std::make_unique<SVFontMappingMgr>());
    EXPECT_NE(SVFontMappingMgr::GetInstance().get(), nullptr);
}
