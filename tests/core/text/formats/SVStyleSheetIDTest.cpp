/*
 * Checks null, equality and the stored form of style sheet IDs, and that tab stops hold their
 * values. An ID pairs a style with a paragraph style and a consistency flag; all three are stored,
 * but equality weighs only the magnitude of the paragraph style.
 */
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/streams/StreamBytes.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/formats/SVTabStop.h"

#include <gtest/gtest.h>

using streamtest::Block;
using streamtest::Written;

TEST(SVStyleSheetID, ConstructionAndNull) {
    const SVStyleSheetID none;
    EXPECT_TRUE(none.IsNull());
    EXPECT_TRUE(none.IsConsistent());
    EXPECT_EQ(none.GetStyleID(), 0);

    // A single number serves as both IDs, and the result counts as consistent.
    const SVStyleSheetID both(4);
    EXPECT_EQ(both.GetStyleID(), 4);
    EXPECT_EQ(both.GetParagraphStyleID(), 4);
    EXPECT_TRUE(both.IsConsistent());
    EXPECT_FALSE(both.IsNull());

    // A paragraph style of zero does not by itself make an ID null.
    const SVStyleSheetID mixed(2, 0, false);
    EXPECT_FALSE(mixed.IsConsistent());
    EXPECT_FALSE(mixed.IsNull());
}

TEST(SVStyleSheetID, EqualityComparesParagraphStylesByMagnitude) {
    EXPECT_EQ(SVStyleSheetID(1, 7, true), SVStyleSheetID(9, -7, false));
    EXPECT_NE(SVStyleSheetID(1, 7, true), SVStyleSheetID(1, 8, true));
    // INT32_MIN has no positive counterpart in 32 bits, so its magnitude cannot come from plain
    // negation. It must equal itself yet stay distinct from INT32_MAX, whose magnitude is one
    // less.
    EXPECT_TRUE(SVStyleSheetID(0, INT32_MIN, true).SameParagraphStyle(SVStyleSheetID(0, INT32_MIN, true)));
    EXPECT_FALSE(SVStyleSheetID(0, INT32_MIN, true).SameParagraphStyle(SVStyleSheetID(0, INT32_MAX, true)));
}

TEST(SVStyleSheetID, StreamFormIsStyleParagraphStyleConsistent) {
    const SVStyleSheetID id(3, -5, false);
    EXPECT_EQ(Written([&](SVOStream& s) { id.Write(s); }), "00 00 00 03 FF FF FF FB 00 00");

    SVMemObject block = Block("00 00 00 03 FF FF FF FB 00 00");
    SVIStream in(block);
    SVStyleSheetID read;
    read.Read(in);
    EXPECT_EQ(read.GetStyleID(), 3);
    EXPECT_EQ(read.GetParagraphStyleID(), -5);
    EXPECT_FALSE(read.IsConsistent());

    // A shorter record keeps what it lacks.
    SVMemObject shorter = Block("00 00 00 03");
    SVIStream part(shorter);
    // Starts with values other than the defaults, so a field that was reset instead of kept would
    // show.
    SVStyleSheetID kept(0, 9, true);
    kept.Read(part);
    EXPECT_EQ(kept.GetStyleID(), 3);
    EXPECT_EQ(kept.GetParagraphStyleID(), 9);
    EXPECT_TRUE(kept.IsConsistent());
}

TEST(SVTabStop, HoldsItsValues) {
    SVTabStop stop(144, SVTabStop::kDecimal, true);
    EXPECT_EQ(stop.GetPosition(), 144);
    EXPECT_EQ(stop.GetKind(), 4);
    EXPECT_TRUE(stop.GetFlag());
    stop.SetPosition(72);
    stop.SetKind(SVTabStop::kCenter);
    stop.SetFlag(false);
    EXPECT_EQ(stop.GetPosition(), 72);
    EXPECT_EQ(stop.GetKind(), 2);
    EXPECT_FALSE(stop.GetFlag());
}
