/*
 * Sets link states on a three-line document and inspects the draws that result. The link helper
 * makes source links, gal_set_link_state changes them with or without drawing, and drawn_span
 * reduces the recorded draws to their lowest and highest offset. Recorded draws stay until
 * clear(), so a step that counts them has to start from an empty record.
 */
#include "galley/render/GalRenderFixture.h"

#include <algorithm>

namespace {

class GalLinkDrawTest : public GalRenderTest {
protected:
    void link(int64_t start, int64_t end, const char16_t* name)
    {
        const gal_select_pair range{start, end};
        gal_new_source_link(doc.ref(), &range, name, nullptr, nullptr, 0, 0, 0, false);
    }
    std::pair<int64_t, int64_t> drawn_span()
    {
        // With nothing recorded the answer is {INT64_MAX, -1}, so an upper-bound check alone would
        // pass on no draws.
        int64_t first = INT64_MAX;
        int64_t last = -1;
        for (const gal_recorded_draw& d : draws()) {
            first = std::min(first, d.offset);
            last = std::max(last, d.offset);
        }
        return {first, last};
    }
};

TEST_F(GalLinkDrawTest, StateChangesRedrawTheLinesOfTheLinksThatChanged)
{
    doc.append(u"One\rTwo two\rThree");
    link(4, 7, u"two");
    link(12, 17, u"three");
    open_scope();
    clear();
    gal_set_link_state(doc.ref(), gal_source_list, 5, 1, false);
    EXPECT_TRUE(draws().empty()) << "not asked to draw";

    gal_set_link_state(doc.ref(), gal_source_list, 5, 2, true);
    ASSERT_FALSE(draws().empty());
    EXPECT_EQ(drawn_span().first, 4) << "from the start of the link's line";
    EXPECT_LT(drawn_span().second, 12) << "the next line is not drawn";
    for (const gal_recorded_draw& d : draws())
        EXPECT_EQ(d.mode, 3) << "drawn over after an erase";

    gal_set_link_state(doc.ref(), gal_source_list, 13, 1, false);
    clear();
    // An offset of -1 addresses all links: the one at 4 leaves state 2 and the one at 12 leaves
    // state 1.
    gal_set_link_state(doc.ref(), gal_source_list, -1, 0, true);
    EXPECT_EQ(drawn_span().first, 4);
    EXPECT_GE(drawn_span().second, 12) << "once, over both links that changed";
    EXPECT_EQ(std::count_if(draws().begin(), draws().end(), [](const gal_recorded_draw& d) { return d.offset == 4; }), 1);

    clear();
    gal_set_link_state(doc.ref(), gal_source_list, -1, 0, true);
    EXPECT_TRUE(draws().empty()) << "nothing changed";
}

} // namespace
