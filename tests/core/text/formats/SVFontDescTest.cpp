/*
 * Tests SVFontDesc, a font spec whose fields each carry a flag saying whether they are defined,
 * with a 64-bit mask doing that job for the style bits. A descriptor can so describe a partial
 * change, and the tests keep value and flag apart: a plain setter call changes both, while a call
 * qualified with SVFontSpec:: writes the value alone. Equality and the stream form are checked
 * against the same split. The fixture supplies an app because descriptors take their default font
 * name from it.
 */
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/streams/StreamBytes.h"
#include "core/text/formats/SVFontDesc.h"

#include "support/fakes/SVFakeApp.h"
#include "support/recording/SVTextPrinters.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using streamtest::Block;
using streamtest::HexOfText;
using streamtest::Written;

// The default descriptor's spec part as stored, with the default font name "Courier Scrivora".
std::string DefaultSpecBytes(const std::string& style = "00 00 00 00 00 00 00 00") {
    // In order: the name's length, 16, and its characters, size 12, the style's eight bytes, black
    // and white as three four-byte numbers each, seven integers of 0 and the typo's length of 0.
    // The style is a parameter so that a test can change it without repeating the rest.
    return "00 00 00 10 " + HexOfText("Courier Scrivora") + " 00 00 00 0C " + style +
           " 00 00 00 00 00 00 00 00 00 00 00 00 00 00 FF FF 00 00 FF FF 00 00 FF FF "
           "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
           "00 00 00 00";
}

// Each flag adds 0 or 1, and the style mask counts once however many bits it has, so a fully
// defined descriptor gives 13.
int DefinedFields(const SVFontDesc& d) {
    return d.IsFontValid() + d.IsSizeValid() + (d.GetValidStyles() != 0) + d.IsTextColorValid() +
           d.IsBackgroundColorValid() + d.IsCustomStyleValid() + d.IsAdornmentStyleValid() + d.IsTagNumberValid() +
           d.IsTrackedAdditionNumberValid() + d.IsTrackedDeletionNumberValid() +
           d.IsTrackedAdditionTimestampValid() + d.IsTrackedDeletionTimestampValid() + d.IsAutocorrectTypoValid();
}

// What applying a descriptor's style does to a text's style.
std::uint64_t AppliedStyle(const SVFontDesc& desc, std::uint64_t current) {
    // Bits outside the mask keep the text's value and bits inside it take the descriptor's. With
    // current 0x3, mask 0x1 and style 0 this is (0x3 & ~0x1) | 0, which is 0x2: bold goes, italic
    // stays.
    return (current & ~desc.GetValidStyles()) | (desc.GetStyle() & desc.GetValidStyles());
}

class SVFontDescTest : public ::testing::Test {
protected:
    // It must exist before a test body builds its first descriptor, since the name is fetched on
    // construction.
    SVFakeApp app; // gives the default font name
};

} // namespace

// An undefined field still has a readable value. Code that uses a getter has to ask for the flag
// first to know whether the value means anything.
TEST_F(SVFontDescTest, DefaultDefinesNothing) {
    const SVFontDesc desc;
    EXPECT_EQ(desc.GetName(), "Courier Scrivora");
    EXPECT_EQ(desc.GetSize(), 12);
    EXPECT_EQ(desc.GetStyle(), 0u);
    EXPECT_EQ(desc.GetTextColor(), SVColor::Black());
    EXPECT_EQ(desc.GetBackgroundColor(), SVColor::White());
    EXPECT_EQ(desc.GetAutocorrectTypo(), "");
    EXPECT_FALSE(desc.HasAnyValid());
    EXPECT_EQ(desc.GetValidStyles(), 0u);
}

TEST_F(SVFontDescTest, FromASpecDefinesEverything) {
    const SVFontSpec spec("Arial", 14, 3, SVColor::Red(), SVColor::White(), 0, 0, 9, 0, 0, 0, 0, "");
    const SVFontDesc a(spec);
    const SVFontDesc b(spec);
    EXPECT_TRUE(a.HasAnyValid());
    EXPECT_EQ(a, b);
    // The style given is 3, yet the whole mask is set: the bits that are off count as defined to
    // be off.
    EXPECT_EQ(a.GetValidStyles(), SVFontDesc::kAllStyles);

    // Holds the same values as a default descriptor but defines all of them, so the two differ
    // only in their flags.
    const SVFontDescMask mask;
    EXPECT_EQ(mask.GetName(), "Courier Scrivora");
    EXPECT_EQ(mask.GetSize(), 12);
    EXPECT_EQ(mask.GetValidStyles(), 0xFFFFFFFu);
    EXPECT_EQ(DefinedFields(mask), 13);
    EXPECT_EQ(DefinedFields(a), 13);
}

TEST_F(SVFontDescTest, FactoriesDefineOneField) {
    struct Case {
        const char* name;
        SVFontDesc desc;
        // The getter of the one flag expected to be set. It shows that the right field is defined,
        // and the count of 1 shows that no other is.
        bool (SVFontDesc::*flag)() const;
    };
    // Style is the one field missing from this table, because its factories define single bits and
    // get a test of their own.
    const Case cases[] = {
        {"name", SVFontDesc::OnlyName("Garamond"), &SVFontDesc::IsFontValid},
        {"size", SVFontDesc::OnlySize(18), &SVFontDesc::IsSizeValid},
        {"text colour", SVFontDesc::OnlyTextColor(SVColor::Red()), &SVFontDesc::IsTextColorValid},
        {"background", SVFontDesc::OnlyBackgroundColor(SVColor::Yellow()), &SVFontDesc::IsBackgroundColorValid},
        {"custom", SVFontDesc::OnlyCustomStyle(3), &SVFontDesc::IsCustomStyleValid},
        {"adornment", SVFontDesc::OnlyAdornmentStyle(-1), &SVFontDesc::IsAdornmentStyleValid},
        {"tag", SVFontDesc::OnlyTagNumber(12), &SVFontDesc::IsTagNumberValid},
        {"addition", SVFontDesc::OnlyTrackedAdditionNumber(2), &SVFontDesc::IsTrackedAdditionNumberValid},
        {"deletion", SVFontDesc::OnlyTrackedDeletionNumber(4), &SVFontDesc::IsTrackedDeletionNumberValid},
        {"addition time", SVFontDesc::OnlyTrackedAdditionTimestamp(99), &SVFontDesc::IsTrackedAdditionTimestampValid},
        {"deletion time", SVFontDesc::OnlyTrackedDeletionTimestamp(98), &SVFontDesc::IsTrackedDeletionTimestampValid},
        {"typo", SVFontDesc::OnlyAutocorrectTypo("teh"), &SVFontDesc::IsAutocorrectTypoValid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE((c.desc.*c.flag)());
        EXPECT_EQ(DefinedFields(c.desc), 1);
        EXPECT_TRUE(c.desc.HasAnyValid());
    }
    EXPECT_EQ(SVFontDesc::OnlyName("Garamond").GetName(), "Garamond");
    EXPECT_EQ(SVFontDesc::OnlySize(18).GetSize(), 18);
    EXPECT_EQ(SVFontDesc::OnlyTagNumber(12).GetTagNumber(), 12);
    EXPECT_EQ(SVFontDesc::OnlyAutocorrectTypo("teh").GetAutocorrectTypo(), "teh");
}

TEST_F(SVFontDescTest, StyleFactoriesAndSetterDefineBits) {
    const std::uint64_t boldItalic = SVFontSpec::kBold | SVFontSpec::kItalic;

    const SVFontDesc off = SVFontDesc::StylesOff(SVFontSpec::kBold);
    EXPECT_EQ(off.GetStyle(), 0u);
    EXPECT_EQ(off.GetValidStyles(), 0x1u);
    EXPECT_EQ(AppliedStyle(off, boldItalic), std::uint64_t{SVFontSpec::kItalic});

    const SVFontDesc on = SVFontDesc::StylesOn(SVFontSpec::kUnderline);
    EXPECT_EQ(on.GetValidStyles(), 0x4u);
    EXPECT_EQ(AppliedStyle(on, boldItalic), boldItalic | SVFontSpec::kUnderline);

    const SVFontDesc only = SVFontDesc::OnlyStyles(SVFontSpec::kUnderline);
    EXPECT_EQ(only.GetValidStyles(), SVFontDesc::kAllStyles);
    // With every bit defined, bold and italic are cleared: (0x3 & ~mask) | 0x4 gives 0x4, where
    // StylesOn above gives 0x7.
    EXPECT_EQ(AppliedStyle(only, boldItalic), std::uint64_t{SVFontSpec::kUnderline});

    // The descriptor's setter defines exactly the bits that are on.
    SVFontDesc italic;
    italic.SetStyle(SVFontSpec::kItalic);
    EXPECT_EQ(italic.GetValidStyles(), 0x2u);
    // Bold is not in the mask, so it is left as the text has it: 0x1 becomes 0x3 and not 0x2.
    EXPECT_EQ(AppliedStyle(italic, SVFontSpec::kBold), boldItalic);

    // Through the base class the setters still define their fields.
    SVFontDesc desc;
    // The setters are virtual, so a call through the base type still reaches the descriptor and
    // sets the flag. Naming SVFontSpec:: in a call switches that dispatch off, which is how the
    // tests here write a value without defining it.
    SVFontSpec& asSpec = desc;
    asSpec.SetName("Garamond");
    asSpec.SetTagNumber(7);
    EXPECT_TRUE(desc.IsFontValid());
    EXPECT_TRUE(desc.IsTagNumberValid());
    // The flag writers leave the values alone.
    desc.SetFontValid(false);
    EXPECT_EQ(desc.GetName(), "Garamond");
}

TEST_F(SVFontDescTest, TrackedChangeHelpers) {
    EXPECT_FALSE(SVFontDesc::OnlyTagNumber(0).HasTagNumber());
    SVFontDesc undefined;
    // The helper needs both a set flag and a number other than 0. OnlyTagNumber(0) fails on the
    // number, this descriptor on the flag.
    undefined.SVFontSpec::SetTagNumber(5);
    EXPECT_FALSE(undefined.HasTagNumber());
    EXPECT_TRUE(SVFontDesc::OnlyTagNumber(5).HasTagNumber());
    EXPECT_TRUE(SVFontDesc::OnlyTrackedAdditionNumber(1).HasTrackedAdditionNumber());
    EXPECT_TRUE(SVFontDesc::OnlyTrackedDeletionNumber(1).HasTrackedDeletionNumber());
    EXPECT_TRUE(SVFontDesc::OnlyTrackedAdditionTimestamp(1).HasTrackedAdditionTimestamp());
    EXPECT_TRUE(SVFontDesc::OnlyTrackedDeletionTimestamp(1).HasTrackedDeletionTimestamp());
    EXPECT_FALSE(SVFontDesc::OnlyTrackedDeletionTimestamp(0).HasTrackedDeletionTimestamp());

    // Braces are needed here: with parentheses the line would declare a function instead of an
    // object.
    SVFontDesc all{SVFontDescMask()};
    all.ClearTrackedChangeValidity();
    EXPECT_FALSE(all.IsTrackedAdditionNumberValid() || all.IsTrackedDeletionNumberValid() ||
                 all.IsTrackedAdditionTimestampValid() || all.IsTrackedDeletionTimestampValid());
    EXPECT_TRUE(all.IsTagNumberValid());
    EXPECT_TRUE(all.IsFontValid());
}

TEST_F(SVFontDescTest, Equality) {
    // Values of undefined fields do not count.
    SVFontDesc a;
    SVFontDesc b;
    b.SVFontSpec::SetName("Other");
    // This changes the bits but leaves the mask at 0, and with both masks empty the style is not
    // compared.
    b.SVFontSpec::SetStyle(SVFontSpec::kBold);
    b.SVFontSpec::SetTextColor(SVColor::Red());
    EXPECT_EQ(a, b);

    // Equal non-zero masks need all 64 style bits to agree, those outside the mask too.
    SVFontDesc c = SVFontDesc::StylesOn(SVFontSpec::kBold);
    SVFontDesc d = c;
    // The added bit lies outside the mask 0x1, so both descriptors would change a text in the same
    // way, and still they count as different.
    d.SVFontSpec::SetStyle(SVFontSpec::kBold | 0x100000000ULL);
    EXPECT_NE(c, d);
    // From here the masks differ as well, 0x1 against 0x3, which is enough by itself.
    d.SetValidStyles(0x3);
    EXPECT_NE(c, d);

    // The typo and its flag take no part.
    SVFontDesc e = SVFontDesc::OnlyTagNumber(3);
    SVFontDesc f = e;
    f.SetAutocorrectTypo("teh");
    // One typo is defined and the other is not, and the two are still equal. Code that must keep
    // typos apart, such as the merging of attributed runs, has to compare them separately.
    EXPECT_EQ(e, f);
    f.SetAutocorrectTypoValid(false);
    f.SVFontSpec::SetAutocorrectTypo("other");
    EXPECT_EQ(e, f);

    // Flags must agree, and defined values.
    EXPECT_NE(SVFontDesc::OnlySize(12), SVFontDesc());
    EXPECT_NE(SVFontDesc::OnlySize(12), SVFontDesc::OnlySize(13));
    EXPECT_NE(SVFontDesc::OnlyName("A"), SVFontDesc::OnlyName("a"));
    EXPECT_NE(SVFontDesc::OnlyTrackedDeletionTimestamp(1), SVFontDesc::OnlyTrackedDeletionTimestamp(2));
    EXPECT_NE(SVFontDesc::OnlyBackgroundColor(SVColor::Red()), SVFontDesc::OnlyBackgroundColor(SVColor::Blue()));
}

// The match is on particular names and minds the case: "courier" stays although "Courier New" is
// replaced, and "Times" stays although "Times-Roman" and "Times New Roman" are replaced.
TEST_F(SVFontDescTest, ConvertToScriptFont) {
    const struct {
        const char* name;
        const char* converted;
    } cases[] = {
        {"Courier New", "Courier Scrivora"}, {"Arial Narrow", "Courier Scrivora"},
        {"Times-Roman", "Courier Scrivora"}, {"Times New Roman", "Courier Scrivora"},
        {"Helvetica Neue", "Courier Scrivora"}, {"Highland Sans Condensed", "Courier Scrivora"},
        {"Garamond", "Garamond"},            {"courier", "courier"},
        {"Times", "Times"},
    };
    for (const auto& c : cases) {
        SVFontDesc desc;
        // The name goes in without its flag, so a flag found set afterwards must come from the
        // conversion.
        desc.SVFontSpec::SetName(c.name);
        desc.ConvertToScriptFont();
        EXPECT_EQ(desc.GetName(), c.converted) << c.name;
        // Replacing the name also defines it; a name that is left alone stays undefined.
        EXPECT_EQ(desc.IsFontValid(), std::string(c.name) != c.converted) << c.name;
    }
}

TEST_F(SVFontDescTest, StreamFormAppendsThirteenFlags) {
    // The value 0 equals the default, so the spec part keeps its default bytes and the flag is all
    // that changes.
    const SVFontDesc adornment = SVFontDesc::OnlyAdornmentStyle(0);
    // The adornment flag is the seventh value after the spec.
    const std::string expected = DefaultSpecBytes() +
                                 " 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01"
                                 " 00 00 00 00 00 00 00 00 00 00 00 00";
    // A flag takes two bytes and the mask eight. Name and size make 4, the mask 8, text colour,
    // background and custom style 6, so the adornment flag is bytes 19 and 20, and six more flags
    // follow.
    EXPECT_EQ(Written([&](SVOStream& s) { adornment.Write(s); }), expected);

    // The mask takes eight bytes, most significant first.
    SVFontDesc styled = SVFontDesc::StylesOn(SVFontSpec::kBold);
    // The highest and the lowest bit are set, so a mask cut to 32 bits or written in another byte
    // order would show.
    styled.SetValidStyles(0x8000000000000001ULL);
    styled.SetSizeValid(true);
    EXPECT_EQ(Written([&](SVOStream& s) { styled.Write(s); }),
              DefaultSpecBytes("00 00 00 00 00 00 00 01") + " 00 00 00 01 80 00 00 00 00 00 00 01" +
                  " 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");

    // A full round trip, the typo flag included.
    SVFontDesc original(SVFontSpec("Ab", 9, 5, SVColor::Red(), SVColor::Blue(), 1, -1, 2, 3, 4, 5, 6, "x"));
    // One flag is turned off and the mask gets a bit above the lower 32, so reading everything as
    // defined, or a narrower mask, could not pass.
    original.SetBackgroundColorValid(false);
    original.SetValidStyles(0x800000000ULL);
    SVMemObject block(0, 256);
    {
        SVOStream out(block);
        original.Write(out);
    }
    SVIStream in(block);
    SVFontDesc read;
    read.Read(in);
    EXPECT_EQ(read, original);
    EXPECT_EQ(read.GetValidStyles(), 0x800000000ULL);
    EXPECT_FALSE(read.IsBackgroundColorValid());
    // Equality leaves out the typo and its flag, so the comparison above says nothing about them
    // and they are checked here.
    EXPECT_TRUE(read.IsAutocorrectTypoValid());
    EXPECT_EQ(read.GetAutocorrectTypo(), "x");
    EXPECT_TRUE(in.IsAtEnd());

    // Flags missing from an older record stay as they were.
    SVMemObject shortBlock = Block(DefaultSpecBytes() + " 00 01");
    SVIStream shortIn(shortBlock);
    // The record holds a tag number of 0 but ends after the name's flag. The value 4 is
    // overwritten while its flag survives, so the descriptor then defines the tag number as 0.
    SVFontDesc partial = SVFontDesc::OnlyTagNumber(4);
    partial.Read(shortIn);
    EXPECT_TRUE(partial.IsFontValid());
    EXPECT_TRUE(partial.IsTagNumberValid());
    EXPECT_EQ(partial.GetTagNumber(), 0);
}
