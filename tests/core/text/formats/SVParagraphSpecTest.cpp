/*
 * Pins the default values, equality rules, validity flags and stored bytes of paragraph formats.
 * Layout tests compare the output of Write with hex text, while round trips go through Stored and
 * ReadBack, so a mistake made alike in writing and reading still shows up in the bytes. A
 * SVParagraphDesc streams as a complete SVParagraphSpec followed by its flags, which is why the
 * descriptor tests build on SpecBytes too. Records that are older or end early leave the fields
 * they lack at whatever the receiving object already held.
 */
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/streams/StreamBytes.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/formats/SVParagraphSpec.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using streamtest::Block;
using streamtest::HexOfText;
using streamtest::Written;

// Differs from the nil identifier that a spec starts with, so an identifier that was dropped or
// skipped cannot pass for one that was kept.
const SVUUID kID(std::string("0123abcd-0000-4000-8000-00000000beef"));

// The stored default spec: style sheet block, indents, space, spacing, new page, alignment,
// leading, identifier text, outline level, can hide.
std::string SpecBytes(const std::string& rightIndent = "00 00 02 64",
                      const std::string& identifier = "00000000-0000-0000-0000-000000000000",
                      const std::string& outline = "00 00 00 01", const std::string& canHide = "00 00") {
    // Integers are stored high byte first: 00 00 02 64 is 612. The leading 0A is the length of the
    // style sheet block, two four-byte numbers and a two-byte flag. The 24 is 36, the length of
    // the identifier text, so an identifier passed in must also have 36 characters.
    return "00 00 00 0A 00 00 00 00 00 00 00 00 00 01 "
           "00 00 00 00 00 00 00 00 " +
           rightIndent +
           " 00 00 00 00 00 00 00 00 "
           "00 00 00 00 00 00 00 00 00 00 "
           "00 00 00 24 " +
           HexOfText(identifier) + " " + outline + " " + canHide;
}

// Fields absent from the stream keep the defaults of T. The version has to be set before Read,
// because it decides whether the identifier, outline level and can-hide value are read at all.
template <class T>
T ReadBack(const SVMemObject& source, int version = 13) {
    SVMemObject block = source;
    SVIStream in(block);
    in.SetVersion(version);
    T value;
    value.Read(in);
    return value;
}

// Calls Write directly, so the block holds the bare record without the enclosing length that
// WriteObject adds. ReadBack matches this by calling Read and not ReadObject.
template <class T>
SVMemObject Stored(const T& value) {
    SVMemObject block(0, 256);
    SVOStream out(block);
    value.Write(out);
    return block;
}

} // namespace

TEST(SVParagraphSpec, Defaults) {
    const SVParagraphSpec spec;
    EXPECT_EQ(spec.GetRightIndent(), 612);
    EXPECT_EQ(spec.GetOutlineLevel(), 1);
    EXPECT_EQ(spec.GetFirstIndent(), 0);
    EXPECT_EQ(spec.GetLeftIndent(), 0);
    EXPECT_EQ(spec.GetSpaceBefore(), 0);
    EXPECT_EQ(spec.GetSpacing(), 0);
    EXPECT_EQ(spec.GetLeading(), 0);
    EXPECT_EQ(spec.GetAlignment(), 0);
    EXPECT_FALSE(spec.GetNewPage());
    EXPECT_FALSE(spec.GetCanHide());
    EXPECT_TRUE(spec.GetStyleSheetID().IsNull());
    EXPECT_EQ(spec.GetIdentifier(), SVUUID::Nil());

    // The arguments run: style sheet, first, left and right indent, space before, spacing,
    // leading, new page, alignment. Outline level, can hide and identifier cannot be given here
    // and keep their defaults, as the last three checks show.
    const SVParagraphSpec full(SVStyleSheetID(2), -36, 72, 500, 12, SVParagraphSpec::kDoubleSpacing,
                               SVParagraphSpec::kLeadingTight, true, SVParagraphSpec::kAlignCenter);
    EXPECT_EQ(full.GetStyleSheetID().GetParagraphStyleID(), 2);
    EXPECT_EQ(full.GetFirstIndent(), -36);
    EXPECT_EQ(full.GetLeftIndent(), 72);
    EXPECT_EQ(full.GetRightIndent(), 500);
    EXPECT_EQ(full.GetSpaceBefore(), 12);
    // Constants are checked against literal numbers because these integers go into the stream as
    // they are; renumbering a constant would change the meaning of stored records.
    EXPECT_EQ(full.GetSpacing(), 0x20000);
    EXPECT_EQ(full.GetLeading(), -1);
    EXPECT_TRUE(full.GetNewPage());
    EXPECT_EQ(full.GetAlignment(), 1);
    EXPECT_EQ(full.GetOutlineLevel(), 1);
    EXPECT_FALSE(full.GetCanHide());
    EXPECT_EQ(full.GetIdentifier(), SVUUID::Nil());
}

TEST(SVParagraphSpec, EqualityIgnoresTheIdentifierAndTheStyleSign) {
    SVParagraphSpec a;
    SVParagraphSpec b;
    b.SetIdentifier(kID);
    EXPECT_EQ(a, b);
    // The style IDs (1 and 8) and the consistency flags differ as well. The specs stay equal
    // because only the paragraph style counts, and 3 and -3 have the same magnitude.
    a.SetStyleSheetID(SVStyleSheetID(1, 3, true));
    b.SetStyleSheetID(SVStyleSheetID(8, -3, false));
    EXPECT_EQ(a, b);

    // Changes one field in a fresh copy of a, so each line below proves that its field alone
    // breaks equality. The value passed must differ from the one a holds: outline level uses 2
    // because 1 is already the default.
    const auto differs = [&](auto change) {
        SVParagraphSpec changed = a;
        change(changed);
        return changed != a;
    };
    EXPECT_TRUE(differs([](SVParagraphSpec& s) { s.SetStyleSheetID(SVStyleSheetID(4)); }));
    EXPECT_TRUE(differs([](SVParagraphSpec& s) { s.SetFirstIndent(1); }));
    EXPECT_TRUE(differs([](SVParagraphSpec& s) { s.SetLeftIndent(1); }));
    EXPECT_TRUE(differs([](SVParagraphSpec& s) { s.SetRightIndent(1); }));
    EXPECT_TRUE(differs([](SVParagraphSpec& s) { s.SetSpaceBefore(1); }));
    EXPECT_TRUE(differs([](SVParagraphSpec& s) { s.SetSpacing(1); }));
    EXPECT_TRUE(differs([](SVParagraphSpec& s) { s.SetLeading(1); }));
    EXPECT_TRUE(differs([](SVParagraphSpec& s) { s.SetNewPage(true); }));
    EXPECT_TRUE(differs([](SVParagraphSpec& s) { s.SetAlignment(3); }));
    EXPECT_TRUE(differs([](SVParagraphSpec& s) { s.SetOutlineLevel(2); }));
    EXPECT_TRUE(differs([](SVParagraphSpec& s) { s.SetCanHide(true); }));
}

TEST(SVParagraphSpec, StreamFormStoresTheRightIndentFourth) {
    SVParagraphSpec spec;
    spec.SetRightIndent(500);
    // 500 is 0x1F4. The other fields are at their defaults, so the right indent is the only
    // difference from the default bytes.
    EXPECT_EQ(Written([&](SVOStream& s) { spec.Write(s); }), SpecBytes("00 00 01 F4"));

    const SVParagraphSpec back = ReadBack<SVParagraphSpec>(Stored(spec));
    EXPECT_EQ(back, spec);
    EXPECT_EQ(back.GetRightIndent(), 500);

    // Negative numbers show that signs survive storage: the paragraph style -6 becomes FF FF FF
    // FA, although equality would ignore its sign. Alignment (5) is stored before leading (-2),
    // the reverse of the constructor's order.
    SVParagraphSpec full(SVStyleSheetID(5, -6, false), -1, 2, 3, 4, 0x18000, -2, true, 5);
    full.SetOutlineLevel(3);
    full.SetCanHide(true);
    full.SetIdentifier(kID);
    EXPECT_EQ(Written([&](SVOStream& s) { full.Write(s); }),
              "00 00 00 0A 00 00 00 05 FF FF FF FA 00 00 "
              "FF FF FF FF 00 00 00 02 00 00 00 03 00 00 00 04 00 01 80 00 "
              "00 01 00 00 00 05 FF FF FF FE 00 00 00 24 " +
                  HexOfText(kID.ToString()) + " 00 00 00 03 00 01");
    const SVParagraphSpec fullBack = ReadBack<SVParagraphSpec>(Stored(full));
    EXPECT_EQ(fullBack, full);
    // Equality skips the identifier, the style ID and the consistency flag, so the comparison
    // above would not notice if any of them were lost.
    EXPECT_EQ(fullBack.GetIdentifier(), kID);
    EXPECT_EQ(fullBack.GetStyleSheetID().GetStyleID(), 5);
    EXPECT_FALSE(fullBack.GetStyleSheetID().IsConsistent());
}

TEST(SVParagraphSpec, OlderStreamsLeaveTheOutlineFields) {
    SVParagraphSpec spec;
    spec.SetOutlineLevel(4);
    spec.SetCanHide(true);
    spec.SetIdentifier(kID);
    spec.SetLeftIndent(90);
    SVMemObject block(0, 256);
    {
        SVOStream out(block);
        // WriteObject wraps the record in a block with its length, which lets a reader that stops
        // early still find the end. The integer written after it reveals whether the reader landed
        // in the right place.
        out.WriteObject(spec);
        out.WriteInt(1234);
    }
    SVIStream in(block);
    // At version 12 the spec stops reading before the identifier, so that field and the two after
    // it keep their defaults although the stream holds other values for them.
    in.SetVersion(12);
    SVParagraphSpec read;
    in.ReadObject(read);
    EXPECT_EQ(read.GetLeftIndent(), 90);
    EXPECT_EQ(read.GetOutlineLevel(), 1);
    EXPECT_FALSE(read.GetCanHide());
    EXPECT_EQ(read.GetIdentifier(), SVUUID::Nil());
    int after = 0;
    in.ReadInt(after); // the unread values went with the record's block
    EXPECT_EQ(after, 1234);

    // An empty identifier text gives the nil identifier; a record that ends early keeps the rest.
    SVParagraphSpec withID;
    withID.SetIdentifier(kID);
    withID.SetOutlineLevel(2);
    // Cuts the record just before the identifier's length and puts a zero length there, so the
    // stream ends where the outline level would begin. The level 2 set beforehand therefore
    // survives, while kID is replaced by nil.
    SVMemObject emptyID = Block(SpecBytes().substr(0, SpecBytes().find("00 00 00 24")) + "00 00 00 00");
    SVIStream emptyIn(emptyID);
    withID.Read(emptyIn);
    EXPECT_EQ(withID.GetIdentifier(), SVUUID::Nil());
    EXPECT_EQ(withID.GetOutlineLevel(), 2);
}

TEST(SVParagraphDesc, ConstructionFactoriesAndFlags) {
    const SVParagraphDesc none;
    EXPECT_FALSE(none.IsStyleSheetIDValid() || none.IsFirstIndentValid() || none.IsIdentifierValid());
    // Values and flags are separate: a descriptor that defines nothing still carries the spec's
    // defaults.
    EXPECT_EQ(none.GetRightIndent(), 612);

    // The braces matter: with parentheses this line would declare a function instead of an object.
    const SVParagraphDesc fromSpec{SVParagraphSpec()};
    EXPECT_TRUE(fromSpec.IsIdentifierValid()); // even for the nil identifier
    EXPECT_TRUE(fromSpec.IsStyleSheetIDValid() && fromSpec.IsLeftIndentValid() && fromSpec.IsRightIndentValid() &&
                fromSpec.IsFirstIndentValid() && fromSpec.IsSpaceBeforeValid() && fromSpec.IsSpacingValid() &&
                fromSpec.IsLeadingValid() && fromSpec.IsPageBreakValid() && fromSpec.IsAlignmentValid() &&
                fromSpec.IsOutlineLevelValid() && fromSpec.IsCanHideValid());

    const SVParagraphDesc indents = SVParagraphDesc::OnlyIndents(-10, 20, 300);
    EXPECT_TRUE(indents.IsFirstIndentValid() && indents.IsLeftIndentValid() && indents.IsRightIndentValid());
    EXPECT_FALSE(indents.IsSpaceBeforeValid());
    EXPECT_EQ(indents.GetFirstIndent(), -10);
    EXPECT_EQ(indents.GetRightIndent(), 300);

    EXPECT_TRUE(SVParagraphDesc::OnlyStyleSheetID(SVStyleSheetID(3)).IsStyleSheetIDValid());
    EXPECT_TRUE(SVParagraphDesc::OnlyFirstIndent(1).IsFirstIndentValid());
    EXPECT_TRUE(SVParagraphDesc::OnlyLeftIndent(1).IsLeftIndentValid());
    EXPECT_TRUE(SVParagraphDesc::OnlyRightIndent(1).IsRightIndentValid());
    EXPECT_TRUE(SVParagraphDesc::OnlySpaceBefore(1).IsSpaceBeforeValid());
    EXPECT_TRUE(SVParagraphDesc::OnlySpacing(1).IsSpacingValid());
    EXPECT_TRUE(SVParagraphDesc::OnlyLeading(1).IsLeadingValid());
    EXPECT_TRUE(SVParagraphDesc::OnlyNewPage(true).IsPageBreakValid());
    EXPECT_TRUE(SVParagraphDesc::OnlyNewPage(true).GetNewPage());
    EXPECT_TRUE(SVParagraphDesc::OnlyAlignment(2).IsAlignmentValid());
    EXPECT_EQ(SVParagraphDesc::OnlyIdentifier(kID).GetIdentifier(), kID);
    EXPECT_TRUE(SVParagraphDesc::OnlyIdentifier(kID).IsIdentifierValid());
    EXPECT_FALSE(SVParagraphDesc::OnlyIdentifier(kID).IsAlignmentValid());

    // Setters through the base class define their fields; flag writers leave values alone.
    SVParagraphDesc desc;
    // The flags come on even through a base reference, so the setters must stay virtual. Code that
    // knows only SVParagraphSpec can then fill in a descriptor.
    SVParagraphSpec& asSpec = desc;
    asSpec.SetOutlineLevel(3);
    asSpec.SetCanHide(true);
    EXPECT_TRUE(desc.IsOutlineLevelValid());
    EXPECT_TRUE(desc.IsCanHideValid());
    desc.SetOutlineLevelValid(false);
    EXPECT_EQ(desc.GetOutlineLevel(), 3);
    // Marks every field as defined, including the identifier, which was never set and is still
    // nil.
    desc.SetAllValid(true);
    EXPECT_TRUE(desc.IsIdentifierValid());
    desc.SetAllValid(false);
    EXPECT_FALSE(desc.IsCanHideValid());
}

TEST(SVParagraphDesc, EqualityAndFieldComparisons) {
    SVParagraphDesc a = SVParagraphDesc::OnlyLeftIndent(36);
    SVParagraphDesc b = SVParagraphDesc::OnlyLeftIndent(36);
    // The qualified call bypasses the descriptor's override, storing a value without turning on
    // its flag.
    a.SVParagraphSpec::SetAlignment(1);
    b.SVParagraphSpec::SetAlignment(2);
    EXPECT_EQ(a, b); // the alignment is undefined in both
    EXPECT_FALSE(a.SameAlignment(b));
    EXPECT_TRUE(a.SameLeftIndent(b));

    b.SetIdentifier(kID); // neither the identifier nor its flag count
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a.SameIdentifier(b));
    SVParagraphDesc c = a;
    // Here c holds the identifier bytes with the flag off, while b has the flag on.
    c.SVParagraphSpec::SetIdentifier(kID);
    EXPECT_TRUE(c.SameIdentifier(b)); // bytes only, whatever the flags

    EXPECT_NE(SVParagraphDesc::OnlyLeftIndent(36), SVParagraphDesc::OnlyLeftIndent(37));
    EXPECT_NE(SVParagraphDesc::OnlyLeftIndent(36), SVParagraphDesc());
    SVParagraphDesc outline;
    outline.SetOutlineLevel(2);
    EXPECT_NE(outline, SVParagraphDesc());
    SVParagraphDesc hide;
    // The value false is already the default, so the flag is the only difference, and that is
    // enough to make the descriptors unequal.
    hide.SetCanHide(false);
    EXPECT_NE(hide, SVParagraphDesc());

    const SVParagraphDesc s1 = SVParagraphDesc::OnlyStyleSheetID(SVStyleSheetID(1, 4, true));
    const SVParagraphDesc s2 = SVParagraphDesc::OnlyStyleSheetID(SVStyleSheetID(2, -4, false));
    EXPECT_EQ(s1, s2);
    EXPECT_TRUE(s1.SameStyleSheetID(s2));

    const SVParagraphDesc all{SVParagraphSpec()};
    EXPECT_TRUE(all.SameFirstIndent(all) && all.SameRightIndent(all) && all.SameSpaceBefore(all) &&
                all.SameSpacing(all) && all.SameLeading(all) && all.SamePageBreak(all) && all.SameOutlineLevel(all) &&
                all.SameCanHide(all));
    // Spacing is 0 on both sides; the answer is false because the second descriptor does not
    // define it.
    EXPECT_FALSE(all.SameSpacing(SVParagraphDesc()));
}

TEST(SVParagraphDesc, StreamFormKeepsEveryFlag) {
    // Both values equal the defaults, so the spec part matches SpecBytes() and only the flags
    // stand out. Each flag takes two bytes: left indent is the second, outline level the tenth and
    // identifier the twelfth.
    SVParagraphDesc desc = SVParagraphDesc::OnlyLeftIndent(0);
    desc.SetOutlineLevel(1);
    desc.SetIdentifierValid(true);
    // Nine flags in their stored order, then outline level, can hide and identifier.
    EXPECT_EQ(Written([&](SVOStream& s) { desc.Write(s); }),
              SpecBytes() + " 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 01");

    SVParagraphDesc changed;
    changed.SetOutlineLevel(3);
    changed.SetCanHide(true);
    changed.SetIdentifier(kID);
    changed.SetAlignment(2);
    const SVParagraphDesc back = ReadBack<SVParagraphDesc>(Stored(changed));
    // This comparison leaves out the identifier and its flag, which is why both are checked
    // separately below.
    EXPECT_EQ(back, changed);
    EXPECT_TRUE(back.IsOutlineLevelValid());
    EXPECT_TRUE(back.IsCanHideValid());
    EXPECT_TRUE(back.IsIdentifierValid());
    EXPECT_TRUE(back.IsAlignmentValid());
    EXPECT_FALSE(back.IsLeftIndentValid());
    EXPECT_EQ(back.GetOutlineLevel(), 3);
    EXPECT_EQ(back.GetIdentifier(), kID);

    // The older form ends after nine flags: the last three stay as they were.
    SVMemObject older = Block(SpecBytes() + " 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01");
    SVIStream olderIn(older);
    SVParagraphDesc fromOlder;
    fromOlder.Read(olderIn);
    EXPECT_TRUE(fromOlder.IsStyleSheetIDValid());
    EXPECT_TRUE(fromOlder.IsLeadingValid());
    EXPECT_FALSE(fromOlder.IsOutlineLevelValid());
    EXPECT_FALSE(fromOlder.IsCanHideValid());
    EXPECT_FALSE(fromOlder.IsIdentifierValid());

    // A reader that knows only nine flags reads the new form inside its block and skips the rest.
    SVMemObject nested(0, 256);
    {
        SVOStream out(nested);
        out.WriteObject(changed);
        out.WriteInt(55);
    }
    SVIStream nestedIn(nested);
    // The base Read has to run first, since the flags follow the spec's bytes.
    struct NineFlagReader : SVParagraphSpec {
        bool flags[9] = {};
        void Read(SVIStream& stream) override {
            SVParagraphSpec::Read(stream);
            for (bool& flag : flags)
                stream.ReadBool(flag);
        }
    } oldReader;
    // ReadObject moves on to the end of the block, not to where Read stopped. Otherwise the next
    // ReadInt would start in the six bytes of the three unread flags and miss the 55.
    nestedIn.ReadObject(oldReader);
    EXPECT_TRUE(oldReader.flags[7]); // alignment
    int after = 0;
    nestedIn.ReadInt(after);
    EXPECT_EQ(after, 55);
}
