/*
 * Checks the table of tracked-change markups: AddMarkup makes a new ID on each call and looks up
 * the writer by number, while SetMarkup stores under a given ID. Find and GetMap then show the
 * writer kept and the order of the entries.
 */
#include "model/TrackedChangeBuilder.h"

#include "core/kernel/SVUUID.h"
#include "model/revisions/SVTrackChangeMarkups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(SVTrackChangeMarkups, EachMarkupIsNewAndTheTableKeepsByteOrder)
{
    TrackedChangeBuilder changes;
    SVTrackChangeMarkups markups;
    const std::string first = markups.AddMarkup(SVTrackChangeMarkups::kTextAdded, 1, changes);
    const std::string second = markups.AddMarkup(SVTrackChangeMarkups::kTextAdded, 1, changes);
    EXPECT_NE(first, second);
    // The usual text form of a UUID: 32 hex digits and 4 hyphens.
    ASSERT_EQ(first.size(), 36u);
    EXPECT_EQ(markups.Find(SVUUID(first))->writerID, "ann-id");
    // A number outside the writer list names the shared empty writer.
    const std::string stranger = markups.AddMarkup(SVTrackChangeMarkups::kTextDeleted, 7, changes);
    EXPECT_EQ(markups.Find(SVUUID(stranger))->writerID, "");

    markups.Clear();
    markups.SetMarkup(SVUUID::Repeated('f'), "TextAdded", "a");
    markups.SetMarkup(SVUUID::Repeated('0'), "TextAdded", "b");
    markups.SetMarkup(SVUUID::Repeated('8'), "TextAdded", "c");
    markups.SetMarkup(SVUUID::Repeated('0'), "TextDeleted", "d");
    std::vector<std::string> order;
    for (const auto& [id, markup] : markups.GetMap())
        order.push_back(markup.type + ":" + markup.writerID);
    // IDs sort as 0, 8, f whatever the order of insertion. The second entry for 0 replaces the
    // first, so "b" is gone and three remain.
    EXPECT_EQ(order, (std::vector<std::string>{"TextDeleted:d", "TextAdded:c", "TextAdded:a"}));
    EXPECT_EQ(markups.Find(SVUUID::Repeated('1')), nullptr);
}

} // namespace
