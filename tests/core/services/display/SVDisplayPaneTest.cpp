/*
 * Checks how a selection passes from one display pane to another and what the base pane answers
 * when nothing is overridden. TakeSelectionFrom reads the ranges of its second argument and gives
 * them to the first, and each pane decides what to do with them.
 */
#include "core/services/display/SVDisplayPane.h"

#include <gtest/gtest.h>

namespace {

class TextPane : public SVDisplayPane {
public:
    RangeList GetSelectedRanges() const override { return selection; }
    void SelectRanges(const RangeList& ranges) override {
        ++selectCalls;
        // Taking the first range requires a list that is not empty. The handover keeps to this by
        // not calling SelectRanges for an empty selection.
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
    // Two scenes are offered, {10, 40} and {80, 120}, and the text pane keeps the first.
    SVDisplayPane::TakeSelectionFrom(text, scenes);
    EXPECT_EQ(text.selection, (SVDisplayPane::RangeList{{10, 40}}));

    ScenePane back;
    SVDisplayPane::TakeSelectionFrom(back, text); // the base ignores what it is given
    // The qualified call goes past ScenePane's override to the base, which has no selection.
    EXPECT_TRUE(back.SVDisplayPane::GetSelectedRanges().empty());
}

TEST(SVDisplayPaneTest, PaneWithoutSelectionLeavesTheNewPaneAlone) {
    const SVDisplayPane plain;
    TextPane text;
    text.selection = {{3, 5}};
    SVDisplayPane::TakeSelectionFrom(text, plain);
    EXPECT_EQ(text.selection, (SVDisplayPane::RangeList{{3, 5}}));
    // The call count shows that the pane was not asked at all, rather than asked and left
    // unchanged.
    EXPECT_EQ(text.selectCalls, 0);
}

TEST(SVDisplayPaneTest, BaseAnswersAreThoseOfAPaneWithoutTheFeature) {
    SVDisplayPane pane;
    pane.Refresh();
    // The base ignores these setters: after a scale of 2000 and 200 percent it still answers 1000
    // and 100.
    pane.SetDisplayMode(3);
    pane.SetZoomScale(2000);
    pane.SetZoomPercent(200);
    pane.Activate();
    EXPECT_EQ(pane.GetDisplayMode(), 0);
    EXPECT_FALSE(pane.HasFocus());
    EXPECT_EQ(pane.GetZoomCommandID(), 0);
    EXPECT_EQ(pane.GetZoomScale(), 1000);
    EXPECT_EQ(pane.GetZoomPercent(), 100);
    const SVDisplayPane::ZoomLimits limits = pane.GetZoomLimits();
    EXPECT_EQ(limits.smallest, 50);
    EXPECT_EQ(limits.largest, 300);
    EXPECT_EQ(limits.flags, 0);
    EXPECT_TRUE(pane.GetSelectedRanges().empty());
}
