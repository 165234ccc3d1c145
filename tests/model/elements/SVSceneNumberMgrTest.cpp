/*
 * Checks how the scene number settings take their defaults, refuse bad values, merge font
 * descriptions, and survive cloning, copying and streaming. Changed builds a manager set away from
 * the defaults, Written stores one in a memory block, and ExpectSameSettings compares two managers
 * getter by getter. The copy and stream tests combine these helpers, so a setting that gets lost
 * shows up as a default value in the comparison. The auto-hide flag is the exception: clones and
 * copies carry it, the stored form does not.
 */
#include "model/elements/SVSceneNumberMgr.h"

#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/text/fonts/SVFontTable.h"
#include "core/text/formats/SVFontDesc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each family is listed under two names, and the font test looks families up by either of them.
SVFontTable InstalledFonts() {
    return SVFontTable({{"Courier Scrivora", "CourierScrivora", 1}, {"Liberation Sans", "LiberationSans", 2}});
}

SVMemObject Written(const SVSceneNumberMgr& manager) {
    SVMemObject block(0, 256);
    SVOStream out(block);
    out.WriteObject(manager);
    return block;
}

// The offsets 40 and 560 stand against defaults of 54 and 531, so a value left behind by a copy
// cannot pass for a copied one. Showing numbers on the right is left at its default of true.
SVSceneNumberMgr Changed() {
    SVSceneNumberMgr manager(SVSceneNumberMgr::kLetterThenNumber);
    manager.SetShowNumbersOnLeft(false);
    manager.SetAutoHideNumbersOnRight(true);
    manager.SetLeftOffset(40);
    manager.SetRightOffset(560);
    SVFontDesc font = SVFontDesc::OnlyName("Liberation Sans");
    font.SetSize(10);
    font.SetStyle(SVFontSpec::kBold);
    font.SetTextColor(SVColor(0x1000, 0x2000, 0x3000));
    manager.SetFontSpec(font, InstalledFonts());
    return manager;
}

// withAutoHide is false for a manager read from a stream, where that one flag is expected to
// differ.
void ExpectSameSettings(const SVSceneNumberMgr& a, const SVSceneNumberMgr& b, bool withAutoHide) {
    EXPECT_EQ(a.GetNumberScheme(), b.GetNumberScheme());
    EXPECT_EQ(a.GetShowNumbersOnLeft(), b.GetShowNumbersOnLeft());
    EXPECT_EQ(a.GetShowNumbersOnRight(), b.GetShowNumbersOnRight());
    if (withAutoHide) {
        EXPECT_EQ(a.GetAutoHideNumbersOnRight(), b.GetAutoHideNumbersOnRight());
    }
    EXPECT_EQ(a.GetLeftOffset(), b.GetLeftOffset());
    EXPECT_EQ(a.GetRightOffset(), b.GetRightOffset());
    EXPECT_EQ(a.GetFontSpec(), b.GetFontSpec());
}

} // namespace

TEST(SVSceneNumberMgr, Defaults) {
    const SVSceneNumberMgr manager;
    EXPECT_EQ(manager.GetNumberScheme(), 0);
    EXPECT_TRUE(manager.GetShowNumbersOnLeft());
    EXPECT_TRUE(manager.GetShowNumbersOnRight());
    EXPECT_FALSE(manager.GetAutoHideNumbersOnRight());
    EXPECT_EQ(manager.GetLeftOffset(), 54);
    EXPECT_EQ(manager.GetRightOffset(), 531);
    const SVFontSpec& font = manager.GetFontSpec();
    EXPECT_EQ(font.GetName(), "Courier Scrivora");
    EXPECT_EQ(font.GetSize(), 12);
    EXPECT_EQ(font.GetStyle(), 0U);
    EXPECT_EQ(font.GetTextColor(), SVColor::Black());
    EXPECT_EQ(font.GetBackgroundColor(), SVColor::White());

    // The constructor and the setter treat a bad scheme differently: 7 given to the constructor
    // ends as 0, while -1 given to the setter keeps the scheme already there, here 1.
    EXPECT_EQ(SVSceneNumberMgr(1).GetNumberScheme(), 1);
    EXPECT_EQ(SVSceneNumberMgr(7).GetNumberScheme(), 0);
    SVSceneNumberMgr told(1);
    told.SetNumberScheme(-1); // not a scheme
    EXPECT_EQ(told.GetNumberScheme(), 1);
    told.SetNumberScheme(0);
    EXPECT_EQ(told.GetNumberScheme(), 0);
}

TEST(SVSceneNumberMgr, FontTakesTheDefinedFieldsAndOnlyInstalledFamilies) {
    const SVFontTable fonts = InstalledFonts();
    SVSceneNumberMgr manager;
    manager.SetFontSpec(SVFontDesc::OnlyName("Liberation Sans"), fonts);
    EXPECT_EQ(manager.GetFontSpec().GetName(), "Liberation Sans");
    manager.SetFontSpec(SVFontDesc::OnlyName("LiberationSans"), fonts); // the compact name is known too
    EXPECT_EQ(manager.GetFontSpec().GetName(), "LiberationSans");

    manager.SetFontSpec(SVFontDesc::OnlySize(14), fonts); // the name stays
    EXPECT_EQ(manager.GetFontSpec().GetName(), "LiberationSans");
    EXPECT_EQ(manager.GetFontSpec().GetSize(), 14);

    // Style descriptions change only the bits they name: bold and underline go on, then underline
    // goes off, and bold remains.
    manager.SetFontSpec(SVFontDesc::StylesOn(SVFontSpec::kBold | SVFontSpec::kUnderline), fonts);
    manager.SetFontSpec(SVFontDesc::StylesOff(SVFontSpec::kUnderline), fonts);
    EXPECT_EQ(manager.GetFontSpec().GetStyle(), static_cast<std::uint64_t>(SVFontSpec::kBold));

    // An unknown family falls back to the default name, not to the previous "LiberationSans", and
    // the size of 14 set earlier stays.
    manager.SetFontSpec(SVFontDesc::OnlyName("No Such Family"), fonts);
    EXPECT_EQ(manager.GetFontSpec().GetName(), "Courier Scrivora");
    EXPECT_EQ(manager.GetFontSpec().GetSize(), 14);

    // A whole spec replaces every field; with no font table every family is unknown.
    const SVFontSpec whole("Liberation Sans", 9, SVFontSpec::kItalic, SVColor::White(), SVColor::Black(), 1, 2, 3, 0,
                           0, 0, 0, "");
    manager.SetFontSpec(SVFontDesc(whole), fonts);
    EXPECT_EQ(manager.GetFontSpec(), whole);
    // The fallback name is not looked up in the table: it is used even when the table is empty.
    // The size 9 is still taken from the description.
    manager.SetFontSpec(SVFontDesc(whole), SVFontTable(std::vector<SVFontTableItem>{}));
    EXPECT_EQ(manager.GetFontSpec().GetName(), "Courier Scrivora");
    EXPECT_EQ(manager.GetFontSpec().GetSize(), 9);
}

TEST(SVSceneNumberMgr, CloneAndCopySettings) {
    const SVSceneNumberMgr changed = Changed();
    const std::unique_ptr<SVSceneNumberMgr> clone = changed.Clone();
    ExpectSameSettings(*clone, changed, true);

    SVSceneNumberMgr target;
    target.CopySettings(changed);
    ExpectSameSettings(target, changed, true);
    // Copying a manager onto itself must lose nothing.
    target.CopySettings(target);
    ExpectSameSettings(target, changed, true);
}

TEST(SVSceneNumberMgr, StreamLeavesOutTheAutoHideFlag) {
    const SVSceneNumberMgr changed = Changed();
    SVMemObject block = Written(changed);
    // Starts with auto-hide off, so the flag is still false after reading a manager that had it
    // on.
    SVSceneNumberMgr read;
    {
        SVIStream in(block);
        in.ReadObject(read);
    }
    ExpectSameSettings(read, changed, false);
    EXPECT_FALSE(read.GetAutoHideNumbersOnRight());

    // The flag changes no byte of the stored form.
    SVSceneNumberMgr shown = changed;
    shown.SetAutoHideNumbersOnRight(false);
    const SVMemObject other = Written(shown);
    // A difference in length stops the test here, before the byte comparison.
    ASSERT_EQ(other.GetSize(), block.GetSize());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(other.GetData()), static_cast<std::size_t>(other.GetSize())),
              std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<std::size_t>(block.GetSize())));

    // A stored scheme that is not one leaves the scheme as it was.
    SVMemObject badScheme(0, 256);
    {
        SVOStream out(badScheme);
        // The scheme is the first value of the stored form, so this 9 is what Read meets as the
        // scheme.
        out.WriteInt(9);
    }
    // Starts at 1 rather than the default 0, so that keeping the old scheme can be told apart from
    // resetting it.
    SVSceneNumberMgr kept(1);
    SVIStream in(badScheme);
    kept.Read(in);
    EXPECT_EQ(kept.GetNumberScheme(), 1);
    EXPECT_EQ(kept.GetLeftOffset(), 54);
}
