/*
 * Tests SVFontSpec, the thirteen plain font values beneath a descriptor: construction, style
 * queries, equality, the default fonts and the stream form in its older and current layouts.
 * Sample and its stored bytes serve the equality and stream tests. Several reading tests use an
 * SVFontDesc but call SVFontSpec::Read by name, so that just the spec part is read and the
 * descriptor's defaults reveal which fields were left alone. There is no shared fixture, because
 * one test needs to start while no app exists.
 */
#include "core/kernel/SVException.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/streams/StreamBytes.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"

#include "support/fakes/SVFakeApp.h"
#include "support/recording/SVTextPrinters.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using streamtest::Block;
using streamtest::HexOfText;
using streamtest::Written;

// The constructor takes a 32-bit style, so a style with a bit above that has to be set afterwards.
// The integers all differ, so two fields stored in the wrong order would change the bytes.
SVFontSpec Sample() {
    SVFontSpec spec("Ab", 12, 1, SVColor::Black(), SVColor::White(), 2, -1, 3, 4, 5, 6, 7, "x");
    spec.SetStyle(0x100000001ULL);
    return spec;
}

// The sample's stored form: name, size, eight-byte style, two colours, seven integers, typo.
const std::string kSampleBytes = "00 00 00 02 41 62 "
                                 "00 00 00 0C "
                                 "00 00 00 01 00 00 00 01 "
                                 "00 00 00 00 00 00 00 00 00 00 00 00 "
                                 "00 00 FF FF 00 00 FF FF 00 00 FF FF "
                                 "00 00 00 02 FF FF FF FF 00 00 00 03 00 00 00 04 "
                                 "00 00 00 05 00 00 00 06 00 00 00 07 "
                                 "00 00 00 01 78";

// Equality ignores the typo, so a field that was lost or misread there needs the second check.
void ExpectSameValues(const SVFontSpec& a, const SVFontSpec& b) {
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.GetAutocorrectTypo(), b.GetAutocorrectTypo());
}

} // namespace

TEST(SVFontSpec, ConstructionWidensTheStyleWithItsSign) {
    const SVFontSpec spec("Courier", 10, static_cast<std::int32_t>(0x80000000), SVColor::Red(), SVColor::Blue(), 1,
                          -1, 2, 3, 4, 5, 6, "teh");
    EXPECT_EQ(spec.GetName(), "Courier");
    EXPECT_EQ(spec.GetSize(), 10);
    // As a signed 32-bit number the style is negative, and widening repeats its sign bit:
    // 0x80000000 becomes 0xFFFFFFFF80000000.
    EXPECT_EQ(spec.GetStyle(), 0xFFFFFFFF80000000ULL);
    EXPECT_EQ(spec.GetTextColor(), SVColor::Red());
    EXPECT_EQ(spec.GetBackgroundColor(), SVColor::Blue());
    EXPECT_EQ(spec.GetCustomStyle(), 1);
    EXPECT_EQ(spec.GetAdornmentStyle(), -1);
    EXPECT_EQ(spec.GetTagNumber(), 2);
    EXPECT_EQ(spec.GetTrackedAdditionNumber(), 3);
    EXPECT_EQ(spec.GetTrackedDeletionNumber(), 4);
    EXPECT_EQ(spec.GetTrackedAdditionTimestamp(), 5);
    EXPECT_EQ(spec.GetTrackedDeletionTimestamp(), 6);
    EXPECT_EQ(spec.GetAutocorrectTypo(), "teh");
}

TEST(SVFontSpec, HasStylesNeedsEveryBitOfTheMask) {
    SVFontSpec spec = Sample();
    spec.SetStyle(SVFontSpec::kAllCaps | SVFontSpec::kBold);
    EXPECT_TRUE(spec.HasStyles(SVFontSpec::kAllCaps));
    EXPECT_TRUE(spec.HasStyles(SVFontSpec::kAllCaps | SVFontSpec::kBold));
    // The style shares the capitals with this mask but lacks italic, and a partial match is not
    // enough.
    EXPECT_FALSE(spec.HasStyles(SVFontSpec::kAllCaps | SVFontSpec::kItalic));
    // An empty mask has no bit that could be missing.
    EXPECT_TRUE(spec.HasStyles(0));
    spec.SetStyle(SVFontSpec::kAllLower | SVFontSpec::kBold);
    EXPECT_FALSE(spec.HasStyles(SVFontSpec::kAllCaps));
    // A negative mask asks for the upper 32 bits as well.
    spec.SetStyle(0x80000000ULL);
    // The mask widens to 0xFFFFFFFF80000000 just as in the constructor, while the style has bit 31
    // alone.
    EXPECT_FALSE(spec.HasStyles(static_cast<std::int32_t>(0x80000000)));
    spec.SetStyle(0xFFFFFFFF80000000ULL);
    EXPECT_TRUE(spec.HasStyles(static_cast<std::int32_t>(0x80000000)));
}

TEST(SVFontSpec, EqualityIgnoresOnlyTheTypo) {
    const SVFontSpec base = Sample();
    SVFontSpec other = base;
    other.SetAutocorrectTypo("different");
    EXPECT_EQ(base, other);

    // Each field but the typo takes part, the style with all 64 bits.
    const auto differs = [&](auto change) {
        // Each call starts from a fresh copy, so exactly one field differs and an earlier change
        // cannot hide a field that equality skips.
        SVFontSpec changed = base;
        change(changed);
        return !(changed == base);
    };
    EXPECT_TRUE(differs([](SVFontSpec& s) { s.SetName("ab"); }));
    EXPECT_TRUE(differs([](SVFontSpec& s) { s.SetSize(13); }));
    // The sample's style is 0x100000001, so this differs in bit 32 alone and a 32-bit comparison
    // would miss it.
    EXPECT_TRUE(differs([](SVFontSpec& s) { s.SetStyle(1); }));
    EXPECT_TRUE(differs([](SVFontSpec& s) { s.SetTextColor(SVColor(0, 0, 1)); }));
    EXPECT_TRUE(differs([](SVFontSpec& s) { s.SetBackgroundColor(SVColor::Black()); }));
    EXPECT_TRUE(differs([](SVFontSpec& s) { s.SetCustomStyle(0); }));
    EXPECT_TRUE(differs([](SVFontSpec& s) { s.SetAdornmentStyle(0); }));
    EXPECT_TRUE(differs([](SVFontSpec& s) { s.SetTagNumber(0); }));
    EXPECT_TRUE(differs([](SVFontSpec& s) { s.SetTrackedAdditionNumber(0); }));
    EXPECT_TRUE(differs([](SVFontSpec& s) { s.SetTrackedDeletionNumber(0); }));
    EXPECT_TRUE(differs([](SVFontSpec& s) { s.SetTrackedAdditionTimestamp(0); }));
    EXPECT_TRUE(differs([](SVFontSpec& s) { s.SetTrackedDeletionTimestamp(0); }));
}

TEST(SVFontSpec, DefaultGuiFontAndDefaultFontName) {
    const SVFontSpec& gui = SVFontSpec::DefaultGuiFont();
    EXPECT_EQ(gui.GetName(), "DefaultGuiFont");
    EXPECT_EQ(gui.GetSize(), -1);
    EXPECT_EQ(gui.GetStyle(), 0u);
    EXPECT_EQ(gui.GetTextColor(), SVColor::Black());
    EXPECT_EQ(gui.GetBackgroundColor(), SVColor::White());
    // The addresses agree, so callers share one object and do not get a new one with each call.
    EXPECT_EQ(&gui, &SVFontSpec::DefaultGuiFont());

    // The empty name below can be seen only while there is no app. One left over from another test
    // would spoil the check, so the test ends here in that case.
    ASSERT_EQ(SVApp::GetInstance(), nullptr);
    EXPECT_EQ(SVFontSpec::GetDefaultFontName(), "");
    SVFakeApp app;
    app.defaultFontName = "Courier Scrivora";
    EXPECT_EQ(SVFontSpec::GetDefaultFontName(), "Courier Scrivora");
}

TEST(SVFontSpec, StreamFormStoresThirteenValuesInOrder) {
    const SVFontSpec spec = Sample();
    EXPECT_EQ(Written([&](SVOStream& s) { spec.Write(s); }), kSampleBytes);

    SVMemObject block = Block(kSampleBytes);
    SVIStream in(block);
    // Name and typo start empty, the size, style and numbers at 0. The sample has other values for
    // all of these, so one that Read passes over would show.
    SVFontSpec read("", 0, 0, SVColor(), SVColor(), 0, 0, 0, 0, 0, 0, 0, "");
    read.Read(in);
    ExpectSameValues(read, spec);
    EXPECT_EQ(read.GetStyle(), 0x100000001ULL);
    EXPECT_TRUE(in.IsAtEnd());
}

TEST(SVFontSpec, OlderStreamsStoredA32BitStyle) {
    // Name "", size 12, style 0x80000000 in four bytes, then the colours.
    const std::string narrow = "00 00 00 00 00 00 00 0C 80 00 00 00 00 00 00 01 00 00 00 02 00 00 00 03";
    SVMemObject block = Block(narrow);
    SVIStream in(block);
    // The version decides how many bytes the style takes, so it has to be set before the read.
    in.SetVersion(11);
    SVFontDesc desc;
    desc.SVFontSpec::Read(in);
    // Four bytes are read and widened with their sign. Taking eight would swallow the first number
    // of the colour and give 0x8000000000000001, the value that version 12 expects below.
    EXPECT_EQ(desc.GetStyle(), 0xFFFFFFFF80000000ULL);
    EXPECT_EQ(desc.GetTextColor(), SVColor(1, 2, 3));

    // From version 12 on the style takes eight bytes as stored.
    SVMemObject wide = Block("00 00 00 00 00 00 00 0C 80 00 00 00 00 00 00 01");
    SVIStream in12(wide);
    in12.SetVersion(12);
    SVFontDesc desc12;
    desc12.SVFontSpec::Read(in12);
    EXPECT_EQ(desc12.GetStyle(), 0x8000000000000001ULL);
}

TEST(SVFontSpec, ValuesMissingFromTheRecordKeepTheirFields) {
    // Only name and size: the later fields keep the default descriptor's values, white included.
    SVMemObject block = Block("00 00 00 02 41 62 00 00 00 0A");
    SVIStream in(block);
    SVFontDesc desc;
    desc.SetTagNumber(5);
    desc.SetAutocorrectTypo("keep");
    // The data ends right after the size. That is no error: each later value finds nothing to read
    // and its field stays.
    desc.SVFontSpec::Read(in);
    EXPECT_EQ(desc.GetName(), "Ab");
    EXPECT_EQ(desc.GetSize(), 10);
    EXPECT_EQ(desc.GetStyle(), 0u);
    EXPECT_EQ(desc.GetTextColor(), SVColor::Black());
    EXPECT_EQ(desc.GetBackgroundColor(), SVColor::White());
    EXPECT_EQ(desc.GetTagNumber(), 5);
    EXPECT_EQ(desc.GetAutocorrectTypo(), "keep");

    // Inside a nested record the limit is the record's own block.
    SVMemObject outer(0, 256);
    {
        SVOStream out(outer);
        // The descriptor goes into a block with its own length, and the integer follows directly
        // behind it.
        out.WriteObject(SVFontDesc::OnlyName("Cd"));
        out.WriteInt(77);
    }
    SVIStream nested(outer);
    SVFontDesc target;
    nested.ReadObject(target);
    int after = 0;
    // Had the nested read looked for values beyond its own block, it would have used up these
    // bytes and the 77 would be lost.
    nested.ReadInt(after);
    EXPECT_EQ(target.GetName(), "Cd");
    EXPECT_EQ(after, 77);
}

TEST(SVFontSpec, CorruptedStringLengthRaisesAndKeepsWhatWasRead) {
    // A name length beyond the data.
    SVMemObject broken = Block("00 00 00 10 41 42");
    SVIStream bad(broken);
    // A name other than the default, so that keeping it can be told from resetting it.
    SVFontDesc kept = SVFontDesc::OnlyName("Old");
    try {
        // The length says 16 characters and two follow. The name may be replaced only once it has
        // been read in full.
        kept.SVFontSpec::Read(bad);
        FAIL() << "no exception";
    } catch (const SVException& e) {
        EXPECT_STREQ(e.what(), "Corrupted file");
    }
    EXPECT_EQ(kept.GetName(), "Old");

    // A negative name length leaves the name and reading goes on.
    SVMemObject negative = Block("FF FF FF FF 00 00 00 0E");
    SVIStream neg(negative);
    SVFontDesc named = SVFontDesc::OnlyName("Same");
    // The length is -1, so no characters are taken and the next four bytes, 0x0E, are read as the
    // size, 14. A negative run count in an attributed string raises instead.
    named.SVFontSpec::Read(neg);
    EXPECT_EQ(named.GetName(), "Same");
    EXPECT_EQ(named.GetSize(), 14);
}
