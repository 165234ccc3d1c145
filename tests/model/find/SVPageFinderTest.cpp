/*
 * Tests moving the caret by page label and by page step in a script of several pages. The fixture
 * fills the script, puts the caret at 0 and records the alerts the finder raises, so each test can
 * check both where the caret is and whether the user was told of a missing page. Expected
 * positions are page starts asked from the text, since the layout decides where pages break. Page
 * indexes count from 0, while the plain labels count from 1.
 */
#include "model/find/SVPageFinder.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/ScriptBuilder.h"
#include "model/find/FindTestDisplay.h"
#include "model/find/FindTestScripts.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/pagination/headers/SVHeaderMgr.h"
#include "model/pagination/locks/SVLockedPageMgr.h"
#include "model/scripttext/SVSPText.h"
#include "support/recording/SVRecordingDialogFactory.h"
#include "support/scoped/SVScopedProgramStrings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A script of four pages or more in page view, the caret at its start.
class SVPageFinderTest : public GalleyEngineFixture {
protected:
    SVPageFinderTest()
    {
        findtest::FillPages(script, 220);
        display.Select(0, 0);
    }

    SVSPText& Text() const { return script.Text(); }
    int PageStart(int page) const { return Text().GetPageRange(page).start; }
    SVGenericRange<int> Caret(int offset) const { return {offset, offset, false}; }
    // A caret at the offset, brought into view.
    void Place(int offset)
    {
        // Selecting and scrolling go together because the finder compares a label with the page in
        // view, not only with the caret.
        display.Select(offset, offset);
        display.pane.ScrollToRange(0, SVRangeSpec(offset, offset));
    }
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> messages;
        for (const SVRecordedAlert& alert : dialogs->alerts)
            messages.push_back(alert.message);
        return messages;
    }

    const SVScopedProgramStrings strings;
    ScriptBuilder script;
    FindTestDisplay display{script.Text()};
    SVPageFinder finder;
    SVScopedDialogFactory<> dialogs;
};

TEST_F(SVPageFinderTest, GoToAPageLabelPutsTheCaretAtThePageStart)
{
    ASSERT_GE(Text().CountPages(0), 4);
    // Five characters into the page labelled "2", so staying put can be told apart from moving to
    // that page's start.
    const int inside = PageStart(1) + 5;
    Place(inside);
    // The page in view is the caret's: its own label moves nothing.
    finder.GoTo("2", &display.pane);
    EXPECT_EQ(display.Selection(), Caret(inside));
    finder.GoTo("4", &display.pane);
    EXPECT_EQ(display.Selection(), Caret(PageStart(3)));
    finder.GoTo("1", &display.pane);
    EXPECT_EQ(display.Selection(), Caret(0));
    EXPECT_TRUE(dialogs->alerts.empty());
}

TEST_F(SVPageFinderTest, ALabelNoPageCarriesAlertsAndMovesNothing)
{
    const int pages = Text().CountPages(0);
    const std::string past = std::to_string(pages + 1);
    const int inside = PageStart(1) + 3;
    // Labels have to match exactly: a leading zero, a leading space or an added letter is enough
    // to miss, even though page 3 exists. The caret starts inside page 2 each time, so a stray
    // move to a page start would show.
    for (const std::string& label : {past, std::string("0"), std::string("03"), std::string(" 3"), std::string("3A"),
                                     std::string()}) {
        Place(inside);
        finder.GoTo(label, &display.pane);
        EXPECT_EQ(display.Selection(), Caret(inside)) << label;
    }
    // Six labels give six alerts. Stopping here on a mismatch also keeps front() from being called
    // on an empty list.
    ASSERT_EQ(dialogs->alerts.size(), 6u);
    EXPECT_EQ(dialogs->alerts.front().message, "There is no page \"" + past + "\" in this document.");
    EXPECT_EQ(dialogs->alerts.front().buttonSet, 0);
}

TEST_F(SVPageFinderTest, NextAndPreviousPageStopAtTheEndsWithTheAlert)
{
    const int pages = Text().CountPages(0);
    // Stepping back from page 1 asks for one less, so the alert names page "0".
    finder.FindNext(SVFinder::kPrevious, &display.pane, {});
    EXPECT_EQ(Messages(), std::vector<std::string>{"There is no page \"0\" in this document."});
    EXPECT_EQ(display.Selection(), Caret(0));
    // Starts from the caret at 0, so step n lands on page index n; with 4 pages there are three
    // steps, and the one after the loop raises the second alert.
    for (int page = 1; page < pages; ++page) {
        finder.FindNext(SVFinder::kNext, &display.pane, {});
        EXPECT_EQ(display.Selection(), Caret(PageStart(page))) << page;
    }
    finder.FindNext(SVFinder::kNext, &display.pane, {});
    EXPECT_EQ(dialogs->alerts.size(), 2u);
    EXPECT_EQ(display.Selection(), Caret(PageStart(pages - 1)));
    finder.FindNext(SVFinder::kPrevious, &display.pane, {});
    EXPECT_EQ(display.Selection(), Caret(PageStart(pages - 2)));
}

TEST_F(SVPageFinderTest, LabelsFollowTheStartingPageAndTheLockedPages)
{
    // The starting page is added to the usual number: index 2 becomes 9 + 3 = 12. The labels now
    // begin at 10, so "3" is missing and raises the one alert.
    Text().GetHeaderMgr().SetStartingPage(9);
    finder.GoTo("12", &display.pane);
    EXPECT_EQ(display.Selection(), Caret(PageStart(2)));
    finder.GoTo("3", &display.pane);
    EXPECT_EQ(dialogs->alerts.size(), 1u);

    Text().GetHeaderMgr().SetStartingPage(0);
    // Locking comes before the text is added, so the page after it keeps the label "3" instead of
    // being renumbered.
    Text().GetLockedPageMgr().LockPages();
    // Text added to the locked page 2 flows onto a page of its own, 2A.
    std::string added;
    for (int line = 0; line < 30; ++line)
        added += "An added line.\r";
    const int grown = PageStart(1);
    Text().SetText(added, SVRangeSpec(grown, grown), false, false);
    // Page labels and starts are read only after this new layout; the two assertions then make
    // sure that exactly one page was added between 2 and 3.
    Text().Relayout(SVRangeSpec(0, Text().GetTextSize()));
    ASSERT_EQ(Text().GetPageLabel(2, 0), "2A");
    ASSERT_EQ(Text().GetPageLabel(3, 0), "3");
    const int pageA = PageStart(2);
    Place(0);
    finder.GoTo("2A", &display.pane);
    EXPECT_EQ(display.Selection(), Caret(pageA));
    finder.FindNext(SVFinder::kNext, &display.pane, {});
    EXPECT_EQ(display.Selection(), Caret(PageStart(3)));
    finder.FindNext(SVFinder::kPrevious, &display.pane, {});
    EXPECT_EQ(display.Selection(), Caret(pageA));
    // Label "3" is now index 3, so the finder has to look labels up and cannot count from the
    // number.
    finder.GoTo("3", &display.pane);
    EXPECT_EQ(display.Selection(), Caret(PageStart(3)));
    EXPECT_EQ(dialogs->alerts.size(), 1u);
}

// A pane over a text that is not a script, or no pane at all, is passed over silently, unlike an
// unknown label, which alerts.
TEST_F(SVPageFinderTest, AnotherKindOfTextMovesNothing)
{
    SVGalleyText plain;
    TestTextPane other(plain);
    finder.GoTo("2", &other);
    finder.FindNext(SVFinder::kNext, &other, {});
    finder.GoTo("2", nullptr);
    EXPECT_TRUE(dialogs->alerts.empty());
}

} // namespace
