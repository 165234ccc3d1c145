/*
 * Checks how a newly shown pane takes over the selection of the pane it replaces. The static
 * hand-over asks the old pane for its ranges and passes them to the new one, and two small fakes
 * stand for a pane that keeps one range and a pane that reports several.
 */
#include "core/services/SVDisplayPane.h"

#include <gtest/gtest.h>

namespace {

class TextPane : public SVDisplayPane {
public:
    RangeList GetSelectedRanges() const override { return selection; }
    void SelectRanges(const RangeList& ranges) override {
        ++selectCalls;
        selection = {ranges.front()}; // a text pane selects the first range
    }
    RangeList selection;
    int selectCalls = 0;
};

class ScenePane : public SVDisplayPane {
public:
    RangeList GetSelectedRanges() const override { return scenes; }
    RangeList scenes;
};

} // namespace

TEST(SVDisplayPaneTest, SelectionIsHandedToTheNewPane) {
    ScenePane scenes;
    scenes.scenes = {{10, 40}, {80, 120}};
    TextPane text;
    SVDisplayPane::TakeSelectionFrom(text, scenes);
    EXPECT_EQ(text.selection, (SVDisplayPane::RangeList{{10, 40}}));

    ScenePane back;
    SVDisplayPane::TakeSelectionFrom(back, text); // the base ignores what it is given
    EXPECT_TRUE(back.SVDisplayPane::GetSelectedRanges().empty());
}

TEST(SVDisplayPaneTest, PaneWithoutSelectionLeavesTheNewPaneAlone) {
    const SVDisplayPane plain;
    TextPane text;
    text.selection = {{3, 5}};
    SVDisplayPane::TakeSelectionFrom(text, plain);
    EXPECT_EQ(text.selection, (SVDisplayPane::RangeList{{3, 5}}));
    // Zero calls shows that an empty selection is not passed on, which would have wiped {3, 5}.
    EXPECT_EQ(text.selectCalls, 0);
}
