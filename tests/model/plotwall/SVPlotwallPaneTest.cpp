#include "model/plotwall/SVPlotwallPane.h"

#include "model/boards/commands/BoardCommandsFixture.h"
#include "model/find/FindTestDisplay.h"
#include "model/find/FindTestPage.h"

#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/boards/commands/SVPlotwallFindReplace.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class PlotwallPane : public SVPlotwallPane {
public:
    int GetDisplayMode() const override { return 0; }
};

using Ranges = SVDisplayPane::RangeList;

Ranges RangesOf(int count, int base)
{
    Ranges ranges;
    for (int i = 0; i < count; ++i)
        ranges.emplace_back(base + i, base + i + 1);
    return ranges;
}

class SVPlotwallPaneTest : public BoardCommandsFixture {};

// The pane mirrors the script text's selection on each "Text Changed" of that text as one range;
// other notifications, and the same name from another sender, leave the ranges alone.
TEST_F(SVPlotwallPaneTest, MirrorsTheTextSelectionOnTextChangedOnly)
{
    Build({{"SH", "INT. HOUSE - DAY"}, {"A", "A room with a view."}});
    PlotwallPane pane;
    pane.SetScript(&Script());
    EXPECT_EQ(pane.GetPlotwallScript(), &Script());
    EXPECT_EQ(pane.GetScript(), static_cast<SVScriptInterface*>(&Script()));
    EXPECT_EQ(pane.GetPaneKind(), SVDisplayPane::Kind::kPlotwall);
    SVSPText& text = *Script().GetText();
    text.SetSelection(SVRangeSpec(3, 9), false);
    EXPECT_TRUE(pane.GetSelectedRanges().empty());
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    centre.PostNotification("Selection Changed", static_cast<SVSubject*>(&text));
    centre.PostNotification(SVPlotwallPane::kTextChanged, &pane);
    EXPECT_TRUE(pane.GetSelectedRanges().empty());
    centre.PostNotification(SVPlotwallPane::kTextChanged, static_cast<SVSubject*>(&text));
    EXPECT_EQ(pane.GetSelectedRanges(), Ranges{text.GetSelectionRange()});
    EXPECT_EQ(pane.GetSelectedRanges().front().start, 3);

    // Without a script the pane hears every sender and ignores them all.
    pane.SetScript(nullptr);
    text.SetSelection(SVRangeSpec(1, 2), false);
    centre.PostNotification(SVPlotwallPane::kTextChanged, static_cast<SVSubject*>(&text));
    EXPECT_EQ(pane.GetSelectedRanges().front().start, 3);
}

// Setting ranges replaces them element by element: three after five leaves three, three after one
// leaves three, and the values are the new ones.
TEST_F(SVPlotwallPaneTest, SetRangesReplacesTheListWhateverItsLength)
{
    PlotwallPane pane;
    for (const auto& [before, after] : std::vector<std::pair<int, int>>{{5, 3}, {1, 3}, {3, 0}, {0, 2}}) {
        pane.SelectRanges(RangesOf(before, 100));
        pane.SelectRanges(RangesOf(after, 10));
        EXPECT_EQ(pane.GetSelectedRanges(), RangesOf(after, 10)) << before << " then " << after;
    }
}

// A find tab whose Plotwall walker is the real one over the front script's beats.
class PlotwallFindPage : public FindTestPage {
public:
    SVFindReplace* GetPlotwallFindReplace() override { return &plotwall; }
    SVPlotwallFindReplace plotwall;
};

// With the Plotwall pane in front the find window's buttons are on and Find selects the beat that
// holds the text; with the text pane in front it searches the text again.
TEST_F(SVPlotwallPaneTest, TheFindWindowSearchesTheBeatsWhileThePlotwallPaneIsInFront)
{
    const SVUUID storm = AddBeat({100, 100, 240, 100}, "Storm");
    AddBeat({400, 100, 240, 100}, "Calm");
    board->UnSelectAll();
    FindTestDisplay display(*Script().GetText());
    display.SetFrontScript(&Script());
    PlotwallFindPage page;
    PlotwallPane pane;
    pane.SetScript(&Script());
    display.SetActivePane(&pane);
    display.SetShowsTextPane(false);
    SVNotificationCenter::GetInstance().PostNotification("Pane Activated", &pane);
    EXPECT_TRUE(page.enabled);
    page.findText = "storm";
    page.Find();
    ASSERT_EQ(board->GetSelectedItemIDs(true).size(), 1U);
    EXPECT_EQ(board->GetSelectedItemIDs(true).front(), storm);
    EXPECT_EQ(board->FindItem(storm)->GetActiveControlID(), SVPlotwallFindReplace::kTitleControl);

    board->UnSelectAll();
    display.SetActivePane(&display.pane);
    display.SetShowsTextPane(true);
    SVNotificationCenter::GetInstance().PostNotification("Pane Activated", &display.pane);
    page.Find();
    EXPECT_TRUE(board->GetSelectedItemIDs(true).empty());
}

} // namespace
