/*
 * Checks SVColor from its raw channels through hex text, names, derived colours and stored bytes,
 * and then SVNamedColor, which adds a name. Channels normally run from 0 to 65535, with the alpha
 * kept apart: it counts for equality but is neither written to hex text nor stored. Stream tests
 * compare bytes as hex text, made by Written or Hex and turned back into a readable block by
 * Block. The interface greys, the installed system colours and ConvertingLegacyDocument are shared
 * by the process, so each test that changes one puts it back.
 */
#include "core/kernel/SVException.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVStreamObjectVector.h"
#include "core/streams/StreamBytes.h"
#include "core/text/colors/SVColor.h"
#include "core/text/colors/SVNamedColor.h"
#include "core/text/colors/SVSystemColorsImp.h"

#include "support/recording/SVTextPrinters.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

namespace {

SVColor Grey(int value) { return {value, value, value}; }

using streamtest::Block;
using streamtest::Hex;
using streamtest::Written;

// Leaves the alpha out, so tests that care about it check it separately.
void ExpectChannels(const SVColor& color, int red, int green, int blue) {
    EXPECT_EQ(color.GetRed(), red);
    EXPECT_EQ(color.GetGreen(), green);
    EXPECT_EQ(color.GetBlue(), blue);
}

// The interface greys are process-wide; each test that refreshes them puts them back.
struct StandardColors {
    // Runs when the test's scope ends, also when an exception or a failed ASSERT leaves it early.
    ~StandardColors() { SVColor::InitializeStandardColors(); }
};

} // namespace

TEST(SVColor, ConstructionAndReservedValues) {
    ExpectChannels(SVColor(), 0, 0, 0);
    EXPECT_EQ(SVColor().GetAlpha(), 1.0);
    // The 48-bit value holds red in its top 16 bits, then green, then blue.
    ExpectChannels(SVColor(std::uint64_t{0x123456789ABC}), 0x1234, 0x5678, 0x9ABC);
    const SVColor translucent(SVColor::Red(), 0.25f);
    ExpectChannels(translucent, 60395, 25186, 31611);
    EXPECT_EQ(translucent.GetAlpha(), 0.25);
    // Values are limited to 0..255 and multiplied by 257, which maps 255 to 65535: 300 gives
    // 65535, -5 gives 0, and 128 gives 32896.
    ExpectChannels(SVColor::FromRGB8(300, -5, 128), 65535, 0, 32896);
    ExpectChannels(SVColor::FromRGB8(1, 255, 0), 257, 65535, 0);
    // The reserved colours lie outside the channel range, 65536 just above it and -1 just below,
    // so no ordinary colour equals them.
    ExpectChannels(SVColor::NoColor(), 65536, 65536, 65536);
    ExpectChannels(SVColor::InvalidColor(), -1, -1, -1);

    SVColor color(1, 2, 3);
    color.SetAlpha(0.5);
    // Sets the channels only; the alpha set before must survive.
    color.SetRGB(4, 5, 6);
    ExpectChannels(color, 4, 5, 6);
    EXPECT_EQ(color.GetAlpha(), 0.5);
}

TEST(SVColor, Validity) {
    EXPECT_TRUE(SVColor(65536, 65536, 65536).IsValid());
    EXPECT_TRUE(SVColor(0, 0, 0).IsValid());
    EXPECT_TRUE(SVColor(65535, 65535, 65535).IsValid());
    // 65536 is valid only when all three channels have it, as in NoColor.
    EXPECT_FALSE(SVColor(65536, 0, 0).IsValid());
    EXPECT_FALSE(SVColor(-1, -1, -1).IsValid());
    EXPECT_FALSE(SVColor(0, 70000, 0).IsValid());
    EXPECT_TRUE(Grey(32767).IsDark());
    EXPECT_FALSE(Grey(32768).IsDark());
}

TEST(SVColor, HexText) {
    struct Case {
        SVColor color;
        const char* text;
    };
    // Four upper-case hex digits for each channel. NoColor has a text of its own, but a single
    // 65536 in another colour is written as FFFF.
    const Case cases[] = {
        {{65535, 0, 0}, "#FFFF00000000"},
        {{0x0A0B, 0x00C0, 0xF00D}, "#0A0B00C0F00D"},
        {SVColor::NoColor(), "#RRRRGGGGBBBB"},
        {SVColor::InvalidColor(), ""},
        {{70000, -5, 65536}, "#FFFF0000FFFF"}, // out of range: written clamped, never cut
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.color.ToHexString(), c.text);

    const SVColor parsed = SVColor::FromHexString("#ffff00000000");
    ExpectChannels(parsed, 65535, 0, 0);
    EXPECT_EQ(parsed.GetAlpha(), 1.0);
    EXPECT_EQ(SVColor::FromHexString("#RRRRGGGGBBBB"), SVColor::NoColor());
    // Reading is strict: one '#', exactly 12 hex digits and no spaces around them. Lower-case
    // digits pass, as above, but the NoColor text must be in capitals. The '-' case matters
    // because a common number parser would take it as a sign.
    for (const char* bad : {"", "#FFFF0000000", "FFFF00000000", "#FFFF000000000", " #FFFF00000000",
                            "#FFFF00000000 ", "#rrrrggggbbbb", "#FFFF0000000G", "#-FFF00000000"})
        EXPECT_EQ(SVColor::FromHexString(bad), SVColor::InvalidColor()) << '"' << bad << '"';
}

TEST(SVColor, PaletteNames) {
    // Full red is not the palette's Red, so the name falls back to the hex text.
    EXPECT_EQ(SVColor(65535, 0, 0).GetName(), "#FFFF00000000");
    EXPECT_EQ(SVColor::Red().GetName(), "Red");
    EXPECT_EQ(SVColor::NoColor().GetName(), "None");
    EXPECT_EQ(SVColor::InvalidColor().GetName(), "");
    EXPECT_EQ(SVColor(SVColor::Red(), 0.5f).GetName(), SVColor::Red().ToHexString()); // the alpha counts

    // Names are found in any letter case, and hex text is accepted in place of a name. An unknown
    // name gives InvalidColor.
    ExpectChannels(SVColor::FromName("mint"), 34952, 51914, 47288);
    EXPECT_EQ(SVColor::FromName("red"), SVColor::Red());
    EXPECT_EQ(SVColor::FromName("RED"), SVColor::Red());
    EXPECT_EQ(SVColor::FromName("none"), SVColor::NoColor());
    EXPECT_EQ(SVColor::FromName("#RRRRGGGGBBBB"), SVColor::NoColor());
    EXPECT_EQ(SVColor::FromName("#0000FFFF0000"), SVColor(0, 65535, 0));
    EXPECT_EQ(SVColor::FromName("Crimson"), SVColor::InvalidColor());

    // Every palette entry: its name and hex text lead back to it; channels are 8-bit values × 257.
    const SVColor palette[] = {SVColor::Pink(),  SVColor::Red(),    SVColor::Orange(), SVColor::Yellow(),
                               SVColor::Olive(), SVColor::Green(),  SVColor::Mint(),   SVColor::Blue(),
                               SVColor::Violet(), SVColor::Purple(), SVColor::Brown(),  SVColor::Gray(),
                               SVColor::Black(), SVColor::White()};
    const char* names[] = {"Pink",   "Red",    "Orange", "Yellow", "Olive", "Green", "Mint",
                           "Blue",   "Violet", "Purple", "Brown",  "Gray",  "Black", "White"};
    // Both arrays run in parallel, so an entry added to one needs its partner at the same index
    // and a higher count here.
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(palette[i].GetName(), names[i]);
        EXPECT_EQ(SVColor::FromName(names[i]), palette[i]);
        EXPECT_EQ(SVColor::FromHexString(palette[i].ToHexString()), palette[i]);
        // A multiple of 257 repeats one byte in both halves: 136 * 257 is 34952, or 0x8888, the
        // red of Mint.
        EXPECT_EQ(palette[i].GetRed() % 257, 0) << names[i];
        EXPECT_EQ(palette[i].GetBlue() % 257, 0) << names[i];
    }
    EXPECT_EQ(SVColor::Mint().ToHexString(), "#8888CACAB8B8");
    EXPECT_EQ(SVColor::Olive().ToHexString(), "#929290900000");
}

TEST(SVColor, ContrastColor) {
    // For greys the limit is 60% of 65535, which is 39321: from there on the contrast is black,
    // below it white.
    EXPECT_EQ(Grey(39321).GetContrastColor(), SVColor::Black());
    EXPECT_EQ(Grey(39320).GetContrastColor(), SVColor::White());
    // A special case: its channels of 65536 would otherwise count as light.
    EXPECT_EQ(SVColor::NoColor().GetContrastColor(), SVColor::White());
    for (const SVColor& dark : {SVColor::Red(), SVColor::Olive(), SVColor::Brown()})
        EXPECT_EQ(dark.GetContrastColor(), SVColor::White());
    for (const SVColor& light : {SVColor::Pink(), SVColor::Orange(), SVColor::Yellow(), SVColor::Green(),
                                 SVColor::Mint(), SVColor::Blue(), SVColor::Violet(), SVColor::Purple(),
                                 SVColor::Gray(), SVColor::White()})
        EXPECT_EQ(light.GetContrastColor(), SVColor::Black());
}

TEST(SVColor, DerivedColoursStayInRange) {
    EXPECT_EQ(SVColor::Red().Multiply(SVColor::White()), SVColor::Red());
    // Each product is divided by 65535 and rounded: 32768 * 32768 gives 16384.25 and so 16384,
    // while 1 * 32768 gives just over 0.5 and so 1.
    ExpectChannels(SVColor(65535, 32768, 1).Multiply(Grey(32768)), 32768, 16384, 1);
    ExpectChannels(SVColor::White().Scale(0.975), 63897, 63897, 63897);
    ExpectChannels(Grey(17477).Scale(1.1), 19225, 19225, 19225);
    // Lighten and Darken shift by a share of the full range and drop the fraction of the result:
    // 1000 + 32767.5 gives 33767, and 40000 - 32767.5 gives 7232. Scale rounds instead, so 63896.6
    // became 63897 above.
    ExpectChannels(Grey(1000).Lighten(0.5f), 33767, 33767, 33767);
    ExpectChannels(Grey(40000).Darken(0.5f), 7232, 7232, 7232);
    // Derived colours are opaque, whatever alpha they started from.
    EXPECT_EQ(SVColor(SVColor::Red(), 0.5f).Scale(1.0).GetAlpha(), 1.0);

    // Results that would leave 0..65535 are clamped, so they come back from their hex text.
    const SVColor derived[] = {
        SVColor::White().Lighten(0.5f),  SVColor::Black().Darken(0.25f), SVColor(60000, 10, 30000).Scale(2.0),
        SVColor(5, 10, 20).Scale(-1.0),  Grey(60000).Multiply(SVColor::NoColor()), SVColor::White().Scale(1e12),
        Grey(100).Lighten(-1e30f),
    };
    for (const SVColor& color : derived) {
        EXPECT_TRUE(color.IsValid()) << color.ToHexString();
        // ToHexString clamps as well, so a channel left out of range would come back different
        // from the one held.
        EXPECT_EQ(SVColor::FromHexString(color.ToHexString()), color) << color.ToHexString();
    }
    ExpectChannels(SVColor(60000, 10, 30000).Scale(2.0), 65535, 20, 60000);
    ExpectChannels(SVColor::Black().Darken(0.25f), 0, 0, 0);
}

TEST(SVColor, EqualityHashAndAlpha) {
    const SVColor opaque(100, 200, 300);
    const SVColor half(opaque, 0.5f);
    EXPECT_NE(opaque, half);
    EXPECT_EQ(opaque.ToHexString(), half.ToHexString());
    // Unequal colours may share a hash, but equal ones must not differ in it. Hashing the hex
    // text, which leaves out the alpha, keeps that rule; 100, 200 and 300 are 0064, 00C8 and 012C.
    EXPECT_EQ(opaque.Hash(), half.Hash());
    EXPECT_EQ(opaque.Hash(), std::hash<std::string>()("#006400C8012C"));
    EXPECT_EQ(Written([&](SVOStream& s) { opaque.Write(s); }), Written([&](SVOStream& s) { half.Write(s); }));
    std::unordered_set<SVColor, SVColorHash> set{opaque, half, opaque};
    // The two colours collide in the hash and are told apart by equality; the second opaque is a
    // duplicate.
    EXPECT_EQ(set.size(), 2u);
}

TEST(SVColor, StoredAsThreeIntegers) {
    // Red, green and blue, each as four bytes with the highest first. Two bytes would not do,
    // since NoColor's 65536 needs a third.
    EXPECT_EQ(Written([](SVOStream& s) { SVColor(65535, 0, 0x1234).Write(s); }),
              "00 00 FF FF 00 00 00 00 00 00 12 34");
    EXPECT_EQ(Written([](SVOStream& s) { SVColor::NoColor().Write(s); }), "00 01 00 00 00 01 00 00 00 01 00 00");

    SVMemObject block = Block("00 00 00 01 00 00 00 02 00 00 00 03");
    SVIStream in(block);
    SVColor color(SVColor::White(), 0.5f);
    color.Read(in);
    ExpectChannels(color, 1, 2, 3);
    // The stream holds no alpha, so Read keeps the one the colour had.
    EXPECT_EQ(color.GetAlpha(), 0.5);
}

TEST(SVColor, ReadingPastTheEndGivesZeroChannels) {
    SVMemObject empty = Block("");
    SVIStream none(empty);
    SVColor color(SVColor(9, 9, 9), 0.5f);
    color.Read(none);
    ExpectChannels(color, 0, 0, 0);
    EXPECT_EQ(color.GetAlpha(), 0.5);

    SVMemObject partial = Block("00 00 00 07");
    SVIStream some(partial);
    // Starts as white so that a missing channel shows: it must become 0 and not keep 65535.
    SVColor other = SVColor::White();
    other.Read(some);
    ExpectChannels(other, 7, 0, 0);

    SVMemObject cut = Block("00 00 00 07 00 00");
    SVIStream broken(cut);
    SVColor unchanged(5, 6, 7);
    // Ending between integers gives zeros, but ending inside one throws. Red, 7, was complete by
    // then, so the colour may be changed only after all three channels are read.
    EXPECT_THROW(unchanged.Read(broken), SVException);
    ExpectChannels(unchanged, 5, 6, 7);
}

TEST(SVColor, InterfaceGreysAndSelection) {
    const StandardColors restore;
    EXPECT_EQ(SVColor::Gray88().ToHexString(), "#888888888888");
    EXPECT_EQ(SVColor::GrayCC().ToHexString(), "#CCCCCCCCCCCC");
    SVColor::RefreshInterfaceColors();
    // Refreshing changes what Gray88 returns, from 88 to EC; the greys below still match the
    // digits in their names.
    EXPECT_EQ(SVColor::Gray88().ToHexString(), "#ECECECECECEC");
    const SVColor greys[] = {SVColor::GrayCC(), SVColor::Gray66(), SVColor::GrayDD(), SVColor::GrayEE(),
                             SVColor::GrayA4(), SVColor::GrayEC(), SVColor::GrayC6()};
    const char* texts[] = {"#CCCCCCCCCCCC", "#666666666666", "#DDDDDDDDDDDD", "#EEEEEEEEEEEE",
                           "#A4A4A4A4A4A4", "#ECECECECECEC", "#C6C6C6C6C6C6"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(greys[i].ToHexString(), texts[i]);
    SVColor::InitializeStandardColors();
    EXPECT_EQ(SVColor::Gray88().ToHexString(), "#888888888888");
}

// A platform object whose selection colour the test picks.
class FixedSelectionColor : public SVSystemColorsImp {
public:
    explicit FixedSelectionColor(SVColor color) : mColor(color) {}
    SVColor GetSelectionColor() const override { return mColor; }

private:
    SVColor mColor;
};

TEST(SVColor, SelectionHighlightAsksThePlatformEveryTime) {
    // Checked before anything is installed, because this colour is the fallback used without a
    // platform object.
    EXPECT_EQ(SVColor::SelectionHighlight(), SVColor::FromRGB8(179, 215, 255)); // no platform installed
    SVAbstractSingleton<SVSystemColorsImp>::GetInstance(std::make_unique<FixedSelectionColor>(SVColor(1, 2, 3)));
    EXPECT_EQ(SVColor::SelectionHighlight(), SVColor(1, 2, 3));
    // A second object with another colour shows that the first answer was not kept.
    SVAbstractSingleton<SVSystemColorsImp>::GetInstance(std::make_unique<FixedSelectionColor>(SVColor(4, 5, 6)));
    EXPECT_EQ(SVColor::SelectionHighlight(), SVColor(4, 5, 6));
    // Back to no object and no creator, so that later tests get the fallback again.
    SVAbstractSingleton<SVSystemColorsImp>::Reset();
    SVAbstractSingleton<SVSystemColorsImp>::SetCreator(nullptr);
}

TEST(SVColor, FixedColours) {
    // Not all of these are 8-bit values times 257: 9C40, CB20 and EE48 have two different bytes,
    // so building them with FromRGB8 would change them.
    EXPECT_EQ(SVColor::DarkRed().ToHexString(), "#9C4000000000");
    EXPECT_EQ(SVColor::DarkBlue().ToHexString(), "#000000009C40");
    EXPECT_EQ(SVColor::ItemBlue().ToHexString(), "#58588076F7F7");
    EXPECT_EQ(SVColor::Gray40().ToHexString(), "#404040404040");
    EXPECT_EQ(SVColor::Gray80().ToHexString(), "#808080808080");
    EXPECT_EQ(SVColor::GrayCB().ToHexString(), "#CB20CB20CB20");
    EXPECT_EQ(SVColor::WatermarkGray().ToHexString(), "#EE48EE48EE48");
    EXPECT_EQ(SVColor::OutlineItemBlue().ToHexString(), "#D3D3DADAEAEA");
    EXPECT_EQ(SVColor::Gray26().ToHexString(), "#262626262626");
    EXPECT_EQ(SVColor::LaneRed().ToHexString(), "#EDED1F1F2424");
    EXPECT_EQ(SVColor::LaneOrange().ToHexString(), "#E9E9ACAC5252");

    const auto revisions = SVColor::GetRevisionPageColors();
    // ASSERT, because the loop below reads up to index 9.
    ASSERT_EQ(revisions.size(), 10u);
    EXPECT_EQ(revisions.front(), SVNamedColor(SVColor::White(), "White"));
    const char* expected[] = {"#C6C6EDEDFEFE", "#FDFDCCCCD4D4", "#FDFDFFFFABAB", "#D1D1FEFED0D0", "#FAFACDCD3939",
                              "#FCFCEDED9D9D", "#F8F8AEAE8E8E", "#FBFBA4A4B4B4", "#FDFDF1F1C7C7"};
    const char* names[] = {"Blue", "Pink", "Yellow", "Green", "Goldenrod", "Buff", "Salmon", "Cherry", "Tan"};
    for (int i = 0; i < 9; ++i) {
        // One further on, since White at index 0 was checked above.
        EXPECT_EQ(revisions[i + 1].GetName(), names[i]);
        EXPECT_EQ(revisions[i + 1].GetColor().ToHexString(), expected[i]);
    }
}

TEST(SVColor, LegacyColours) {
    struct Row {
        SVColor before;
        SVColor after;
    };
    // Old colours and what they turn into. The last row has no replacement and comes back as it
    // was.
    const Row rows[] = {
        {{65535, 0, 0}, SVColor::Red()},
        {{65535, 65535, 0}, SVColor::Yellow()},
        {{0, 0, 65535}, SVColor::Blue()},
        {{32896, 32896, 32896}, SVColor::Gray()},
        {{39423, 61013, 85}, SVColor::Olive()},
        {{65535, 39321, 0}, SVColor::FromHexString("#FFFFD4D47979")},
        {{22616, 32886, 63479}, {22616, 32886, 63479}},
    };
    EXPECT_FALSE(SVColor::ConvertingLegacyDocument);
    // With the flag off, even colours that have a replacement pass through.
    for (const Row& row : rows)
        EXPECT_EQ(SVColor::ConvertLegacyColor(row.before), row.before);

    SVColor::ConvertingLegacyDocument = true;
    for (const Row& row : rows)
        EXPECT_EQ(SVColor::ConvertLegacyColor(row.before), row.after) << row.before.ToHexString();
    EXPECT_EQ(SVColor::ConvertLegacyColor(SVColor::NoColor()), SVColor::NoColor());
    // Only opaque colours are in the table; anything passing through comes back opaque.
    const SVColor translucent(SVColor(65535, 65535, 0), 0.5f);
    // Half-transparent yellow equals no table entry, so it is not turned into the palette's
    // Yellow; its channels stay and its alpha becomes 1.
    EXPECT_EQ(SVColor::ConvertLegacyColor(translucent), SVColor(65535, 65535, 0));
    // Left on, the flag would convert colours in later tests too and fail the first check here on
    // a repeat.
    SVColor::ConvertingLegacyDocument = false;
}

TEST(SVNamedColor, NameThenColour) {
    const SVNamedColor fresh;
    EXPECT_EQ(fresh.GetName(), "");
    EXPECT_EQ(fresh.GetColor(), SVColor::InvalidColor());

    const SVNamedColor tag(SVColor(SVColor(1, 2, 3), 0.5f), "Ab");
    const std::string bytes = Written([&](SVOStream& s) { tag.Write(s); });
    // The name comes first, as a four-byte length, 2, and its bytes 41 62 without a terminator;
    // the three channels follow.
    EXPECT_EQ(bytes, "00 00 00 02 41 62 00 00 00 01 00 00 00 02 00 00 00 03");

    SVMemObject block = Block(bytes);
    SVIStream in(block);
    SVNamedColor read;
    read.Read(in);
    EXPECT_EQ(read.GetName(), "Ab");
    EXPECT_EQ(read.GetColor(), SVColor(1, 2, 3)); // the alpha is not stored
    // They differ in the alpha alone.
    EXPECT_NE(read, tag);
    EXPECT_EQ(read, SVNamedColor(SVColor(1, 2, 3), "Ab"));
}

TEST(SVNamedColor, ListsOfNamedColours) {
    std::vector<SVNamedColor> colours = {{SVColor::Red(), "Red"}, {SVColor(1, 2, 3), "Mine"}};
    SVMemObject block(0, 256);
    {
        SVOStream out(block);
        // The wrapper works on the vector it is given, so a temporary is enough; further down its
        // Read fills the vector named read.
        SVStreamObjectVector<SVNamedColor>(colours).Write(out);
    }
    // The count, 2, comes first, and each entry is preceded by its size in bytes. Red takes 4 + 3
    // + 12 = 19, or 0x13; Mine has one more letter and takes 0x14.
    EXPECT_EQ(Hex(block), "00 00 00 02 "
                          "00 00 00 13 00 00 00 03 52 65 64 00 00 EB EB 00 00 62 62 00 00 7B 7B "
                          "00 00 00 14 00 00 00 04 4D 69 6E 65 00 00 00 01 00 00 00 02 00 00 00 03");
    // Back to the start, so that reading begins with the count.
    block.SetPosition(0);
    SVIStream in(block);
    std::vector<SVNamedColor> read;
    SVStreamObjectVector<SVNamedColor>(read).Read(in);
    EXPECT_EQ(read, colours);
}
