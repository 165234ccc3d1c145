// The engine procedures of the multi-page text, through real engine documents: pages, headers
// and footers drawn by the engine's page hooks into Qt images, the page insets, the restart of
// the text processors after a read, and the line adjuster of the script text.

#include "model/galleytext/pages/SVMultiPageHooks.h"

#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/memory/gal_frame.h"
#include "model/elements/SVTextProcessor.h"
#include "model/galleytext/graphics/GalleyPortScope.h"
#include "model/galleytext/pages/MultiPageTestSupport.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/galleytext/text/SVGalleyTextHooks.h"
#include "model/pagination/headers/SVHeaderMgr.h"

#include <string>
#include <vector>

namespace {

using pagestest::Desk;

// Paragraphs of a dozen characters each, enough for the pages asked for.
std::u16string Paragraphs(int count)
{
    std::u16string text;
    for (int i = 0; i < count; ++i)
        text += u"Line of text\r";
    return text;
}

class SVMultiPageHooksTest : public pagestest::ImageFixture {
protected:
    // A text in page view with small margins and the header "HEADER" shown from the second page.
    std::shared_ptr<SVMultiPageText> MakePagedText(int paragraphs)
    {
        auto text = MakeText();
        text->SetTopMargin(20);
        text->SetBottomMargin(12);
        text->SetHeaderMargin(10);
        text->SetFooterMargin(4);
        SVGalleyText header;
        wrappertest::Insert(header, u"HEADER");
        text->GetHeaderMgr().SetHeaderText(header);
        text->SetPageView();
        wrappertest::Insert(*text, Paragraphs(paragraphs));
        return text;
    }

    void DrawView(SVMultiPageText& text)
    {
        const GalleyPortScope scope(text.GetGalleyRef());
        text.Draw(*mGraphics);
    }

    // The page's top left in the view.
    static SVGenericPoint<int> PageAt(const SVMultiPageText& text, int page)
    {
        const SVGenericRect<int> area = text.GetPageRect();
        return {area.x, area.y + page * (area.height + text.GetPageGap())};
    }
};

TEST_F(SVMultiPageHooksTest, TheMultiPageTextReplacesThePageHookAndAddsItsOwnToTheTextObjects)
{
    auto text = MakeText();
    gal_hook_table hooks{};
    gal_get_hooks(text->GetGalleyRef(), &hooks);
    EXPECT_EQ(hooks.page_hook, &SVMultiPageHooks::DrawPageDecorations);
    EXPECT_EQ(hooks.page_hook2, &SVMultiPageHooks::DrawHeaderAndFooter);
    EXPECT_EQ(hooks.progress, &SVMultiPageHooks::Progress);
    EXPECT_EQ(hooks.page_rect, &SVMultiPageHooks::PageInsets);
    EXPECT_EQ(hooks.adjust_line, &SVGalleyTextHooks::LineAdjuster);
    EXPECT_EQ(hooks.draw_marks, &SVGalleyTextHooks::DrawMarks);
    EXPECT_EQ(hooks.text_shift, &SVGalleyTextHooks::TextShifted);
    EXPECT_EQ(SVMultiPageHooks::GetHostText(gal_locked<galley_rec>(text->GetGalleyRef()).get()), text.get());

    // A plain text's document is no multi-page text's.
    const SVGalleyText plain;
    EXPECT_EQ(SVMultiPageHooks::GetHostText(gal_locked<galley_rec>(plain.GetGalleyRef()).get()), nullptr);

    // A text set up over the multi-page text's document leaves its procedures in place.
    const SVGalleyText guest(text->GetGalleyRef());
    gal_hook_table after{};
    gal_get_hooks(text->GetGalleyRef(), &after);
    EXPECT_EQ(after.page_hook, &SVMultiPageHooks::DrawPageDecorations);
    EXPECT_EQ(after.page_hook2, &SVMultiPageHooks::DrawHeaderAndFooter);
}

TEST_F(SVMultiPageHooksTest, EveryPageStartsBelowItsTopInsetAndEndsAboveItsBottomInset)
{
    auto text = MakePagedText(12);
    const int top = text->GetTopMarginExtent();
    const int bottom = text->GetBottomMarginExtent();
    ASSERT_GT(top, 20) << "the header is taller than the top margin leaves";
    ASSERT_EQ(bottom, 12);
    const SVGenericRect<int> page = text->GetPageRect();
    ASSERT_GE(text->CountPages(0), 2);
    const SVGenericRect<int> first = text->GetLineRect(SVPositionSpec(0));
    EXPECT_EQ(first.y, page.y + top);
    // Each page holds the lines that fit between its insets: the line after the last of page 0
    // opens page 1 below its own top inset.
    const int lineHeight = first.height;
    const int perPage = (page.height - top - bottom) / lineHeight;
    const SVGenericRect<int> next = text->GetLineRect(SVPositionSpec(13 * perPage));
    EXPECT_EQ(next.y, page.y + page.height + text->GetPageGap() + top);

    // The hook answers the insets and leaves the sides.
    rectangle insets{{1, 2}, {3, 4}};
    SVMultiPageHooks::PageInsets(gal_locked<galley_rec>(text->GetGalleyRef()).get(), 7, &insets, 0);
    EXPECT_EQ(insets.top_left.v, top);
    EXPECT_EQ(insets.bot_right.v, bottom);
    EXPECT_EQ(insets.top_left.h, 2);
    EXPECT_EQ(insets.bot_right.h, 4);
}

TEST_F(SVMultiPageHooksTest, PagesAreDrawnOnTheDeskWithTheirTextAndTheHeaderFromTheSecondPage)
{
    auto text = MakePagedText(12);
    ASSERT_EQ(text->CountPages(0), 3);
    DrawView(*text);
    const int top = text->GetTopMarginExtent();
    const int width = text->GetPageRect().width;
    const int headerTop = text->GetHeaderMargin();
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        const SVGenericPoint<int> at = PageAt(*text, page);
        // Desk beside each page and in the gap below it.
        EXPECT_EQ(At(at.x - 20, at.y + 50), Desk());
        if (page < 2) {
            EXPECT_EQ(At(at.x + 50, at.y + 108 + 7), Desk());
        }
        // The text of the page, below its top inset.
        EXPECT_GT(Dark(QRect(at.x, at.y + top, width, 30)), 40);
        // The header in its band from the second page on.
        const int header = Dark(QRect(at.x, at.y + headerTop, width, top - headerTop));
        if (page == 0) {
            EXPECT_EQ(header, 0);
        } else {
            EXPECT_GT(header, 20);
        }
    }
    EXPECT_EQ(At(5, 395), Desk()) << "the last page's desk reaches the view's bottom";

    // With the header on the first page too, page 0 shows it.
    Clear();
    text->GetHeaderMgr().SetHeaderFirstPage(true);
    DrawView(*text);
    const SVGenericPoint<int> first = PageAt(*text, 0);
    EXPECT_GT(Dark(QRect(first.x, first.y + headerTop, width, top - headerTop)), 20);

    // A hidden header is drawn on no page.
    Clear();
    text->GetHeaderMgr().SetHeaderVisible(false);
    DrawView(*text);
    const int shownTop = text->GetTopMarginExtent();
    for (int page = 0; page < 2; ++page) {
        const SVGenericPoint<int> at = PageAt(*text, page);
        EXPECT_EQ(Dark(QRect(at.x, at.y, width, shownTop)), 0) << page;
    }
}

TEST_F(SVMultiPageHooksTest, AtAZoomThePagesAreDrawnWhereTheEngineShowsThem)
{
    auto text = MakePagedText(4);
    text->SetScale(1500);
    const SVGenericRect<int> shown = text->GetCharRect(text->GetPageRect());
    ASSERT_EQ(shown.width, 216);
    ASSERT_EQ(shown.height, 162);
    DrawView(*text);
    const int middle = shown.y + shown.height / 2;
    EXPECT_EQ(At(shown.x - 1, middle), pagestest::Border());
    EXPECT_EQ(At(shown.x + 150, shown.height - 5), QColor(Qt::white));
    EXPECT_EQ(At(shown.x + 150, shown.height + 1), pagestest::Border());
    EXPECT_EQ(At(shown.x + 150, shown.height + 5), Desk());
    EXPECT_EQ(At(5, middle), Desk());
    // The text starts below the top inset at the zoom.
    const SVGenericRect<int> line = text->GetCharRect(text->GetLineRect(SVPositionSpec(0)));
    EXPECT_EQ(line.y, shown.y + text->GetTopMarginExtent() * 3 / 2);
    EXPECT_GT(Dark(QRect(line.x, line.y, line.width, line.height)), 20);
}

TEST_F(SVMultiPageHooksTest, TheFooterIsDrawnAboveThePageBottomOnEveryPage)
{
    auto text = MakePagedText(12);
    SVGalleyText footer;
    wrappertest::Insert(footer, u"FOOTER");
    text->GetHeaderMgr().SetFooterText(footer);
    text->GetHeaderMgr().SetFooterVisible(true);
    text->GetHeaderMgr().SetHeaderVisible(false);
    const int bottom = text->GetBottomMarginExtent();
    const int footerHeight = text->GetHeaderFooterHeights().second;
    ASSERT_GT(footerHeight, 0);
    ASSERT_EQ(bottom, text->GetFooterMargin() + footerHeight);
    DrawView(*text);
    const SVGenericRect<int> area = text->GetPageRect();
    for (int page = 0; page < text->CountPages(0); ++page) {
        const SVGenericPoint<int> at = PageAt(*text, page);
        EXPECT_GT(Dark(QRect(at.x, at.y + area.height - bottom, area.width, footerHeight)), 20) << page;
    }
}

// A processor that records the ranges it is asked to process.
class RecordingProcessor : public SVTextProcessor {
public:
    explicit RecordingProcessor(SVTextInterface* text) : SVTextProcessor(text, true) { SetEnabled(true); }
    void ProcessRange(const SVGenericRange<int>& range, std::vector<SVGenericRange<int>>*) override {
        processed.push_back(range);
    }
    std::vector<SVGenericRange<int>> processed;
};

TEST_F(SVMultiPageHooksTest, AFinishedReadRestartsTheTextProcessorsOverTheWholeText)
{
    auto source = MakeText();
    wrappertest::Insert(*source, Paragraphs(4));
    SVMemObject bytes(0, 1024);
    {
        SVOStream out(bytes);
        source->Write(out);
    }
    auto text = MakeText();
    RecordingProcessor processor(text.get());
    {
        SVIStream in(bytes);
        text->Read(in);
    }
    ASSERT_EQ(text->GetTextSize(), source->GetTextSize());
    ASSERT_FALSE(processor.processed.empty());
    EXPECT_EQ(processor.processed.back(), (SVGenericRange<int>{0, text->GetTextSize()}));

    // Only the last report of a read counts.
    processor.processed.clear();
    const gal_locked<galley_rec> locked(text->GetGalleyRef());
    galley_rec* record = locked.get();
    SVMultiPageHooks::Progress(record, gal_progress_reading, 10, 52);
    SVMultiPageHooks::Progress(record, gal_progress_writing, 52, 52);
    EXPECT_TRUE(processor.processed.empty());
    SVMultiPageHooks::Progress(record, gal_progress_reading, 52, 52);
    EXPECT_EQ(processor.processed.size(), 1u);
}

// A multi-page text that asks for room above the line at one offset, as the script text does
// above a dual dialogue open for editing.
class DualDialogueText : public SVMultiPageText {
public:
    using SVMultiPageText::SVMultiPageText;
    int GetDualDialogueSpaceBefore(const int& offset) const override { return offset == spaceAt ? 10 : 0; }
    int spaceAt = -1;
};

TEST_F(SVMultiPageHooksTest, TheScriptLineAdjusterMakesRoomAboveADualDialogue)
{
    auto text = MakeText<DualDialogueText>();
    text->SetTopMargin(4);
    text->SetBottomMargin(4);
    text->SetHeaderMargin(2);
    text->SetFooterMargin(2);
    text->GetHeaderMgr().SetHeaderVisible(false);
    text->SetPageView();
    wrappertest::Insert(*text, u"One\rTwo\rThree");
    const int before = text->GetLineRect(SVPositionSpec(8)).y;
    text->spaceAt = 4;
    gal_hook_table hooks{};
    gal_get_hooks(text->GetGalleyRef(), &hooks);
    hooks.adjust_line = SVMultiPageHooks::DualDialogueLineAdjuster;
    gal_set_hooks(text->GetGalleyRef(), &hooks, true);
    const SVGalleyText guest(text->GetGalleyRef());
    gal_get_hooks(text->GetGalleyRef(), &hooks);
    EXPECT_EQ(hooks.adjust_line, &SVMultiPageHooks::DualDialogueLineAdjuster);
    EXPECT_EQ(text->GetLineRect(SVPositionSpec(4)).height, text->GetLineRect(SVPositionSpec(0)).height + 10);
    EXPECT_EQ(text->GetLineRect(SVPositionSpec(8)).y, before + 10);
}

} // namespace
