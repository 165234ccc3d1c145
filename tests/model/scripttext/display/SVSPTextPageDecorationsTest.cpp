// The continuation marks drawn in the page margins on a real page break of the project's font:
// "(MORE)" in the bottom speech band, "NAME (CONT'D)" in the top one, the scene marks and their
// count, the same bands on a break the writer forced, and nothing inserted into the text or the
// highlighting list.

#include "model/scripttext/display/DisplayTestSupport.h"
#include "support/recording/SVRecordingGraphicsImp.h"

#include "core/graphics/SVGraphics.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/pagination/continueds/SVMoreContinued.h"
#include "model/pagination/locks/SVLockedPageMgr.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

struct DrawnMark {
    std::string text;
    int top = 0;
};

// The texts drawn in rectangles, with their tops.
std::vector<DrawnMark> Marks(const SVRecordingGraphicsImp& recording)
{
    std::vector<DrawnMark> marks;
    for (const std::string& line : recording.GetLog()) {
        if (line.rfind("DrawTextInRect \"", 0) != 0)
            continue;
        const std::size_t open = line.find('"');
        const std::size_t close = line.find('"', open + 1);
        const std::size_t brace = line.find('{', close);
        const std::size_t comma = line.find(',', brace);
        const int top = std::stoi(line.substr(comma + 1));
        marks.push_back({line.substr(open + 1, close - open - 1), top});
    }
    return marks;
}

std::optional<DrawnMark> Find(const std::vector<DrawnMark>& marks, const std::string& text)
{
    for (const DrawnMark& mark : marks) {
        if (mark.text == text)
            return mark;
    }
    return std::nullopt;
}

// A scene heading, Action enough to fill most of the first page, then JOHN's long speech across
// the break, and a second scene heading on the next page.
std::vector<ScriptRow> SpeechAcrossTheBreak(int actions)
{
    std::vector<ScriptRow> rows{{"SH", "INT. HOUSE - DAY"}};
    for (int i = 0; i < actions; ++i)
        rows.push_back({"A", "John waits by the door."});
    rows.push_back({"C", "JOHN"});
    std::string speech;
    for (int i = 0; i < 40; ++i)
        speech += "I am still talking about the rain. ";
    rows.push_back({"D", speech});
    return rows;
}

class PageDecorations : public ::testing::Test {
protected:
    // The page's rectangle as the page drawing gets it: the page area repeated downward.
    static SVGenericRect<int> PageRect(const SVSPText& text, int page)
    {
        const SVGenericRect<int> area = text.GetPageRect();
        return {area.x, area.y + page * (area.height + text.GetPageGap()), area.width, area.height};
    }
    std::vector<DrawnMark> Draw(SVSPText& text, int page)
    {
        recording->ClearLog();
        text.DrawPageDecorations(graphics, page, PageRect(text, page));
        return Marks(*recording);
    }

    std::shared_ptr<SVRecordingGraphicsImp> recording = std::make_shared<SVRecordingGraphicsImp>();
    SVGraphics graphics{recording};

    PageDecorations() { graphics.SetBounds({-5000, -5000, 20000, 200000}); }
};

} // namespace

TEST_F(PageDecorations, ASpeechAcrossARealBreakGetsMoreBelowAndTheNameWithContdAbove)
{
    const std::unique_ptr<ScriptBuilder> script = displaytest::PagedScript(SpeechAcrossTheBreak(16));
    ScriptBuilder& built = *script;
    SVSPText& text = built.Text();
    text.SetSmartQuotes(false);
    ASSERT_TRUE(text.IsPaginated());
    ASSERT_GE(text.CountPages(0), 2);
    const int speech = built.ParagraphStart(18);
    ASSERT_EQ(text.GetPageIndexAt(SVPositionSpec(speech), 0), 0);
    ASSERT_EQ(text.GetPageIndexAt(SVPositionSpec(text.GetTextSize()), 0), 1);
    const std::string before = built.Dump();
    const int highlights = text.GetCharacterHighlightList().GetCount();

    const SVGenericRect<int> page0 = PageRect(text, 0);
    const std::vector<DrawnMark> first = Draw(text, 0);
    const std::optional<DrawnMark> more = Find(first, "(MORE)");
    ASSERT_TRUE(more) << first.size();
    // The bottom band sits in the bottom margin, below the page's text.
    const SVGenericRect<int> lastLine = text.GetLineRect(SVPositionSpec(text.GetPageRange(0).end - 1));
    EXPECT_GE(more->top, lastLine.y + lastLine.height);
    EXPECT_LT(more->top, page0.y + page0.height);
    // The first page has no top marks.
    EXPECT_FALSE(Find(first, "JOHN (CONT'D)"));

    const SVGenericRect<int> page1 = PageRect(text, 1);
    const std::vector<DrawnMark> second = Draw(text, 1);
    const std::optional<DrawnMark> contd = Find(second, "JOHN (CONT'D)");
    ASSERT_TRUE(contd);
    EXPECT_GE(contd->top, page1.y);
    EXPECT_LT(contd->top, page1.y + text.GetTopMarginExtent());
    EXPECT_FALSE(Find(second, "(MORE)"));

    // An emptied CONT'D text still repeats the speaker's cue, without a mark.
    SVMoreContinued& settings = *built.Script().GetMoreContinued();
    const std::string contdText = settings.GetDialogueTopText();
    settings.SetDialogueTopText("");
    const std::optional<DrawnMark> bare = Find(Draw(text, 1), "JOHN");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->top, contd->top);
    settings.SetDialogueTopText(contdText);

    // Nothing was written into the text, nor into the highlighting list.
    EXPECT_EQ(built.Dump(), before);
    EXPECT_EQ(text.GetCharacterHighlightList().GetCount(), highlights);

    // Speed view draws no mark.
    text.SetSpeedView();
    EXPECT_TRUE(Draw(text, 1).empty());
}

TEST_F(PageDecorations, SceneMarksFollowTheSwitchesAndCountFromTheThirdPage)
{
    std::vector<ScriptRow> rows{{"SH", "INT. HOUSE - DAY"}};
    for (int i = 0; i < 150; ++i)
        rows.push_back({"A", "John waits by the door and looks at the rain for a long time."});
    const std::unique_ptr<ScriptBuilder> script = displaytest::PagedScript(rows);
    ScriptBuilder& built = *script;
    SVSPText& text = built.Text();
    ASSERT_GE(text.CountPages(0), 3);
    // Off by default.
    EXPECT_TRUE(Draw(text, 1).empty());

    SVMoreContinued& settings = *built.Script().GetMoreContinued();
    settings.SetSceneTop(true);
    settings.SetSceneBottom(true);
    settings.SetContinuedNumber(true);
    text.ResetMoreContinuedLineHeight();
    // A change of the switches changes the margins: lay the text out again.
    text.Relayout(SVRangeSpec(0, text.GetTextSize()));
    ASSERT_GE(text.CountPages(0), 3);

    struct Case {
        int page;
        const char* top;
        bool bottom;
    };
    const Case cases[] = {{0, nullptr, true}, {1, "CONTINUED:", true}, {2, "CONTINUED: (2)", text.HasPage(3)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        const std::vector<DrawnMark> marks = Draw(text, c.page);
        EXPECT_EQ(Find(marks, "CONTINUED:").has_value(), c.top && std::string(c.top) == "CONTINUED:");
        EXPECT_EQ(Find(marks, "CONTINUED: (2)").has_value(), c.top && std::string(c.top) == "CONTINUED: (2)");
        EXPECT_EQ(Find(marks, "(CONTINUED)").has_value(), c.bottom);
    }
    // "CONTINUED:" stands on the line band just above the body's first line, below the header.
    const std::optional<DrawnMark> mark = Find(Draw(text, 1), "CONTINUED:");
    ASSERT_TRUE(mark);
    const SVGenericRect<int> first = text.GetLineRect(SVPositionSpec(text.GetPageRange(1).start));
    EXPECT_LT(mark->top, first.y);
    EXPECT_LE(first.y - mark->top, first.height + 1) << "one line above the body";
}

TEST_F(PageDecorations, ASpeechAcrossAForcedBreakGetsTheSameBands)
{
    // A short speech whose second paragraph the writer forced onto a new page.
    const std::unique_ptr<ScriptBuilder> script = displaytest::PagedScript(
        {{"SH", "INT. HOUSE - DAY"}, {"A", "John waits."}, {"C", "JOHN"}, {"D", "It rains."}, {"D", "It still rains."},
         {"A", "He goes."}});
    ScriptBuilder& built = *script;
    SVSPText& text = built.Text();
    text.SetSmartQuotes(false);
    text.GetLockedPageMgr().LockPages();
    const int forced = built.ParagraphStart(4);
    text.GetLockedPageMgr().InsertPageBreak(SVPositionSpec(forced));
    text.Relayout(SVRangeSpec(0, text.GetTextSize()));
    ASSERT_TRUE(text.HasPage(1));
    ASSERT_EQ(text.GetPageRange(1).start, forced);
    const std::string before = built.Dump();

    const std::vector<DrawnMark> first = Draw(text, 0);
    ASSERT_TRUE(Find(first, "(MORE)"));
    EXPECT_FALSE(Find(first, "JOHN (CONT'D)"));
    const std::vector<DrawnMark> second = Draw(text, 1);
    const std::optional<DrawnMark> contd = Find(second, "JOHN (CONT'D)");
    ASSERT_TRUE(contd);
    EXPECT_LT(contd->top, PageRect(text, 1).y + text.GetTopMarginExtent());
    EXPECT_FALSE(Find(second, "(MORE)"));
    EXPECT_EQ(built.Dump(), before);
}
