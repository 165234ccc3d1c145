/*
 * Checks how report preference records are filled from the preferences store when they are
 * constructed and written back to it when they are destroyed. Tests that look at stored data
 * change a record inside a block, so that leaving the block triggers the write, and then compare
 * the store's bytes with a string composed from the small encoders below. Fresh objects read those
 * bytes back, or bytes that are short or damaged, and the last test swaps in a store whose writes
 * throw.
 */
#include "model/reports/prefs/SVCastReportPrefs.h"
#include "model/reports/prefs/SVCharacterReportPrefs.h"
#include "model/reports/prefs/SVLocationReportPrefs.h"
#include "model/reports/prefs/SVSceneReportPrefs.h"
#include "model/reports/prefs/SVScriptNoteReportPrefs.h"
#include "model/reports/prefs/SVScriptReportPrefs.h"
#include "model/reports/prefs/SVStatisticsReportPrefs.h"
#include "model/reports/prefs/SVTagsReportPrefs.h"

#include "core/strings/SVStringID.h"
#include "core/strings/SVStringLookup.h"
#include "core/services/prefs/SVPrefsDataStore.h"
#include "support/scoped/SVScopedPreferences.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// The stored forms are written out byte by byte: big-endian 32-bit lengths and ints, 16-bit
// bools, the record itself one nested object.
std::string Int(std::int32_t value) {
    // The unsigned copy makes the shifts bring in zeros whatever the sign. Int(5000), which is
    // 0x1388, gives the bytes 00 00 13 88.
    const auto v = static_cast<std::uint32_t>(value);
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}
// The explicit length of 1 is needed, since a string built from "\0" without it stops at the
// terminator and is empty. True becomes 00 01 and false 00 00.
std::string Bool(bool value) { return std::string("\0", 1) + (value ? "\1" : std::string("\0", 1)); }
// The length counts bytes and no terminator follows the text, so Str("") is just four zero bytes.
std::string Str(const std::string& text) { return Int(static_cast<std::int32_t>(text.size())) + text; }
// The length leaves out its own four bytes. Object(Int(0)), used below for an empty list, is a
// length of 4 followed by a count of zero.
std::string Object(const std::string& content) { return Int(static_cast<std::int32_t>(content.size())) + content; }
// Two lengths are nested: Font("Arial") has 9 for the object, then 5 for the name, 13 bytes in
// all.
std::string Font(const std::string& name = "Courier Scrivora") { return Object(Str(name)); }

TEST(SVReportPrefs, EveryKindStartsFromItsDefaultsInTheScriptFont) {
    SVScopedPreferences preferences;
    const SVCharacterReportPrefs character;
    EXPECT_EQ(character.GetFontName(), "Courier Scrivora");
    EXPECT_EQ(character.GetCharacterName(), "");
    EXPECT_TRUE(character.GetIncludeArcBeats());
    const SVStatisticsReportPrefs statistics;
    EXPECT_TRUE(statistics.GetIncludeCharacters());
    EXPECT_TRUE(statistics.GetIncludeScenes());
    EXPECT_FALSE(statistics.GetIncludeProfanity());
    const SVLocationReportPrefs location;
    EXPECT_EQ(location.GetSortOrder(), sv::GetString(SVStringID(sv::strings::kScrivoraSet, 95)));
    // The comparison above would also hold if both strings were empty, so this rules that out.
    EXPECT_FALSE(location.GetSortOrder().empty());
    const SVTagsReportPrefs tags;
    EXPECT_EQ(tags.GetReportFormat(), SVTagsReportPrefs::kByScene);

    const SVReportElementPrefs& elements = statistics.GetElementPrefs();
    ASSERT_EQ(elements.GetElements().size(), 9u);
    // Elements are numbered from 1: with nine of them, 9 is the last, and asking for 10 gives an
    // undefined element instead of failing.
    const SVReportElement title = elements.GetElement(1);
    EXPECT_EQ(title.GetFontSpec().GetSize(), 18);
    EXPECT_EQ(title.GetFontSpec().GetStyle(), 0x8005u);
    EXPECT_EQ(title.GetParagraphDesc().GetAlignment(), 1);
    EXPECT_EQ(title.GetParagraphDesc().GetLeftIndent(), 72);
    EXPECT_EQ(title.GetParagraphDesc().GetRightIndent(), 540);
    EXPECT_EQ(elements.GetElement(9).GetParagraphDesc().GetAlignment(), 2);
    EXPECT_FALSE(elements.GetElement(10).IsDefined());
}

// What each kind stores, byte for byte, and that the bytes read back to the same values.
TEST(SVReportPrefs, EachRecordIsStoredInItsOwnFieldOrder) {
    SVScopedPreferences preferences;
    SVMemoryPrefsDataStore& store = preferences.GetDataStore();
    {
        // The block matters: the record reaches the store when prefs is destroyed, so the bytes
        // can be compared only after the closing brace.
        SVStatisticsReportPrefs prefs;
        prefs.SetIncludeProfanity(true);
        prefs.SetFontName("Liberation Mono");
    }
    // The font stands after the flags here, unlike in the records below that hold both. With
    // profanity on, all three flags are true, so these bytes fix their number but not their order.
    EXPECT_EQ(store.GetBytes("StrT"), Object(Bool(true) + Bool(true) + Bool(true) + Font("Liberation Mono")));
    {
        SVCharacterReportPrefs prefs;
        prefs.SetCharacterName("JOHN");
        prefs.SetIncludeDialogue(false);
    }
    // Only dialogue was switched off, which places its flag second of the three.
    EXPECT_EQ(store.GetBytes("ChrT"), Object(Font() + Bool(true) + Bool(false) + Bool(true) + Str("JOHN")));
    {
        SVScriptNoteReportPrefs prefs;
        prefs.SetExcludedTypes({"Idea"});
        prefs.SetFontName("Arial");
    }
    // A list is a nested object holding a count and then the strings: 4 bytes for the count and 8
    // for "Idea", behind a length of 12.
    const std::string vector = Object(Int(1) + Str("Idea"));
    // One SetFontName call shows up in all three font fields, and the excluded types stand between
    // the first and the second.
    EXPECT_EQ(store.GetBytes("SnrT"),
              Object(Font("Arial") + vector + Font("Arial") + Object(Int(0)) + Font("Arial") + Str("Script Order")));
    {
        SVCastReportPrefs prefs;
        prefs.SetSortOrder("");
        prefs.SetShowTotalDialogues(false);
    }
    // The empty sort order is stored as it is. The default takes its place when such a record is
    // read, as the test of short records shows.
    EXPECT_EQ(store.GetBytes("CarT"),
              Object(Font() + Str("") + Bool(true) + Bool(true) + Bool(true) + Bool(false)));
    {
        SVTagsReportPrefs prefs;
        prefs.SetReportFormat(SVTagsReportPrefs::kByTag);
        // The 5 must end up as a plain true, 00 01, in the stored bytes.
        prefs.SetIncludeSceneHeadings(5);
    }
    EXPECT_EQ(store.GetBytes("TarT"), Object(Int(2) + Bool(true)));
    {
        SVSceneReportPrefs prefs;
        prefs.SetSortOrder("By Length");
    }
    EXPECT_EQ(store.GetBytes("ScrT"), Object(Font() + Str("By Length") + Bool(false)));
    {
        SVScriptReportPrefs prefs;
        prefs.SetReportFormat(SVScriptReportPrefs::kTextFormat);
    }
    EXPECT_EQ(store.GetBytes("SprT"), Object(Font() + Int(1) + Object(Int(0)) + Bool(true)));

    const SVStatisticsReportPrefs statistics;
    EXPECT_TRUE(statistics.GetIncludeProfanity());
    EXPECT_EQ(statistics.GetFontName(), "Liberation Mono");
    // The record holds flags and a font name but no elements, so the element's font has to follow
    // from that name on reading.
    EXPECT_EQ(statistics.GetElementPrefs().GetElement(7).GetFontSpec().GetName(), "Liberation Mono");
    const SVCharacterReportPrefs character;
    EXPECT_EQ(character.GetCharacterName(), "JOHN");
    EXPECT_FALSE(character.GetIncludeDialogue());
    const SVScriptNoteReportPrefs notes;
    EXPECT_EQ(notes.GetExcludedTypes(), std::vector<std::string>{"Idea"});
    EXPECT_EQ(notes.GetFontName(), "Arial");
    const SVTagsReportPrefs tags;
    EXPECT_EQ(tags.GetReportFormat(), SVTagsReportPrefs::kByTag);
    EXPECT_TRUE(tags.GetIncludeSceneHeadings());
    const SVScriptReportPrefs script;
    EXPECT_EQ(script.GetReportFormat(), SVScriptReportPrefs::kTextFormat);
}

// Records written by other versions or cut short.
TEST(SVReportPrefs, ShortRecordsReadWhatTheyHold) {
    SVScopedPreferences preferences;
    SVMemoryPrefsDataStore& store = preferences.GetDataStore();
    // The font three times: the last one holds.
    store.SetBytes("SnrT", Object(Font("A") + Object(Int(0)) + Font("B") + Object(Int(0)) + Font("C") + Str("Date")));
    EXPECT_EQ(SVScriptNoteReportPrefs().GetFontName(), "C");
    // The layout alone.
    store.SetBytes("TarT", Object(Int(2)));
    const SVTagsReportPrefs tags;
    EXPECT_EQ(tags.GetReportFormat(), 2);
    // The record ends after the layout, and the missing flag reads as false.
    EXPECT_FALSE(tags.GetIncludeSceneHeadings());
    // An empty sort order keeps the default one.
    store.SetBytes("CarT", Object(Font() + Str("") + Bool(false) + Bool(true) + Bool(true) + Bool(true)));
    const SVCastReportPrefs cast;
    EXPECT_EQ(cast.GetSortOrder(), sv::GetString(SVStringID(sv::strings::kScrivoraSet, 123)));
    EXPECT_FALSE(cast.GetShowSpeakingScenes());
    // Cut before its sort order: the default one.
    store.SetBytes("LorT", Object(Font("Arial")));
    const SVLocationReportPrefs location;
    EXPECT_EQ(location.GetSortOrder(), sv::GetString(SVStringID(sv::strings::kScrivoraSet, 95)));
    EXPECT_EQ(location.GetFontName(), "Arial");
}

// A damaged record is no reason to refuse the dialog: the defaults stand, and the next store
// replaces the damaged bytes.
TEST(SVReportPrefs, ADamagedRecordKeepsTheDefaultsAndIsReplacedAtTheNextStore) {
    SVScopedPreferences preferences;
    SVMemoryPrefsDataStore& store = preferences.GetDataStore();
    // The last length promises 5000 bytes where two follow. The font and the flags before it are
    // intact, yet none of them may be used: a damaged record is dropped as a whole, not read up to
    // the damage.
    const std::string damaged = Object(Font("Arial") + Bool(false) + Bool(false) + Bool(false) + Int(5000) + "AB");
    // The damage is reported once in the process: by the first read here unless an earlier
    // test of this process read a damaged record under the key.
    for (int round = 0; round < 2; ++round) {
        // Repeated in each round because the destructor in the round before has overwritten the
        // damaged bytes.
        store.SetBytes("ChrT", damaged);
        // The capture encloses the whole life of prefs, so messages from both the read and the
        // store are caught.
        testing::internal::CaptureStderr();
        {
            SVCharacterReportPrefs prefs;
            EXPECT_EQ(prefs.GetFontName(), "Courier Scrivora");
            EXPECT_TRUE(prefs.GetIncludeSceneHeadings());
            EXPECT_EQ(prefs.GetCharacterName(), "");
        }
        const std::string log = testing::internal::GetCapturedStderr();
        if (round == 1) {
            EXPECT_EQ(log.find("ChrT"), std::string::npos);
        } else if (!log.empty()) {
            EXPECT_NE(log.find("ChrT"), std::string::npos);
        }
        EXPECT_EQ(store.GetBytes("ChrT"), Object(Font() + Bool(true) + Bool(true) + Bool(true) + Str("")));
    }
}

// A store that cannot be written: letting the preferences go logs the failure and throws nothing.
TEST(SVReportPrefs, AStoreThatFailsIsLoggedAndNothingLeavesTheDestructor) {
    SVScopedPreferences preferences;
    class Failing : public SVPrefsDataStore {
    public:
        // Reporting that nothing was read leaves the record at its defaults, so the write is the
        // one step that fails.
        bool Read(SVStreamObject&, const std::string&) override { return false; }
        void Write(const SVStreamObject&, const std::string&) override { throw std::runtime_error("disk full"); }
    };
    SVPrefsDataStore::GetInstance(std::make_unique<Failing>());
    testing::internal::CaptureStderr();
    // The braces put the destructor inside the checked statement. Destructors are noexcept by
    // default, so an exception leaving this one would end the process rather than just fail the
    // expectation.
    EXPECT_NO_THROW({ const SVCastReportPrefs prefs; });
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("CarT"), std::string::npos);
    EXPECT_NE(log.find("disk full"), std::string::npos);
}

} // namespace
