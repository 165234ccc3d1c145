/*
 * Checks a set of upper-cased names with a checked flag each, and its stored form. Asking
 * IsChecked is not a pure query: it adds a missing name as checked, while Contains and
 * IsMemberChecked leave the set as it is.
 */
#include "core/streams/objects/SVSet.h"

#include "core/streams/StreamBytes.h"
#include "core/streams/SVIStream.h"

#include <gtest/gtest.h>

using streamtest::Block;
using streamtest::Written;

TEST(SVSet, AskingAddsTheUpperCasedName) {
    SVSet set;
    EXPECT_FALSE(set.Contains("action"));
    EXPECT_EQ(set.GetCount(), 0);
    EXPECT_TRUE(set.IsChecked("action"));
    ASSERT_EQ(set.GetCount(), 1);
    EXPECT_EQ(set.begin()->GetText(), "ACTION");
    set.Uncheck("Action");
    EXPECT_FALSE(set.IsChecked("ACTION"));
    EXPECT_FALSE(set.IsMemberChecked("action"));
    EXPECT_TRUE(set.Contains("aCtIoN"));
    set.Check("dialogue");
    set.Add("Dialogue");
    EXPECT_EQ(set.GetCount(), 2);
    EXPECT_TRUE(set.IsMemberChecked("DIALOGUE"));
    EXPECT_FALSE(set.IsMemberChecked("shot"));
    EXPECT_EQ(set.GetCount(), 2);
}

TEST(SVSet, IsStoredAsABlockOfMemberBlocks) {
    SVSet set;
    set.Add("action");
    // Owner's block, the vector's block, the member count, the member's block, text, flag.
    EXPECT_EQ(Written([&](SVOStream& s) { s.WriteObject(set); }),
              "00 00 00 18 00 00 00 14 00 00 00 01 00 00 00 0C 00 00 00 06 41 43 54 49 4F 4E 00 01");

    // The lengths nest: the member holds 4 + 6 + 2 = 12 bytes, the vector 4 + 4 + 12 = 20 and the
    // owner 4 + 20 = 24. The flag is 0 here, and reading drops the member added before.
    SVMemObject block = Block("00 00 00 18 00 00 00 14 00 00 00 01 00 00 00 0C 00 00 00 06 53 43 45 4E 45 31 00 00");
    SVIStream in(block);
    SVSet read;
    read.Add("other");
    in.ReadObject(read);
    ASSERT_EQ(read.GetCount(), 1);
    EXPECT_EQ(read.begin()->GetText(), "SCENE1");
    EXPECT_FALSE(read.IsMemberChecked("scene1"));
}
