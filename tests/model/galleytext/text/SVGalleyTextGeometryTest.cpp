/*
 * Checks the geometry a laid-out text answers: page and view rectangles, page numbers, line and
 * character rectangles, hit tests and layout invalidation. Rectangles come in page coordinates or
 * in view coordinates, and GetCharRect converts from the first to the second by taking off the
 * scroll position and applying the scale. Many tests reach one answer by two routes and compare
 * them, so few pixel values depend on a font. Scroll, scale and page size belong to the text and
 * are changed in the course of a test, so the order of the steps matters.
 */
#include "model/galleytext/text/SVGalleyText.h"

#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/render/gal_segment_bounds.h"
#include "model/galleytext/base/GalleyConversions.h"
#include "model/galleytext/base/GalleyEngine.h"
#include "model/galleytext/text/GalleyTextViewTestSupport.h"
#include "model/galleytext/text/SVGalleyTextNotifications.h"
#include "model/galleytext/text/SVGalleyTextScroller.h"


#include <algorithm>
#include <string>
#include <utility>

namespace {

using viewtest::MakeText;

class SVGalleyTextGeometryTest : public GalleyEngineFixture {
protected:
    static int LineCount(const SVGalleyText& text) { return int(gal_line_count(text.GetGalleyRef())); }
    // Wraps an offset without checking it, so tests can also pass positions that the text does not
    // have.
    static const SVPositionSpec At(int offset) { return SVPositionSpec(offset); }
};

constexpr char16_t kWords[] = u"The quick brown fox jumps over the lazy dog while the cat sleeps on the mat.";

TEST_F(SVGalleyTextGeometryTest, ANewPageSizeLaysTheTextOutAtItsWidthAndAMoveKeepsLinesAndSelection)
{
    // The same words are laid out at 400 and then at 90 wide; the narrower page has to wrap them
    // into more lines.
    auto text = MakeText(kWords, 400, 300);
    const int wide = LineCount(*text);
    text->SetPageRect({0, 0, 90, 300});
    const int narrow = LineCount(*text);
    EXPECT_GT(narrow, wide);
    // The bottom of a page that does not repeat follows the laid-out text.
    const SVGenericRect<int> page = text->GetPageRect();
    EXPECT_EQ(page.width, 90);
    // The 300 passed in as height does not last: the page takes the height of the text it holds.
    EXPECT_EQ(page.height, text->GetTextRect(SVDocumentRangeSpec(), false, true).height);

    wrappertest::Select(*text, 4, 9);
    const SVGenericRect<int> before = text->GetCharacterRect(0, 0, At(4));
    // Width and height stay as they are and only the origin moves, by 40 and 30. Rectangles have
    // to shift by just that much, while the lines and the selection 4-9 survive.
    text->SetPageRect({40, 30, 90, page.height});
    EXPECT_EQ(text->GetPageRect(), (SVGenericRect<int>{40, 30, 90, page.height}));
    const SVGenericRect<int> after = text->GetCharacterRect(0, 0, At(4));
    EXPECT_EQ(after.x, before.x + 40);
    EXPECT_EQ(after.y, before.y + 30);
    EXPECT_EQ(after.width, before.width);
    EXPECT_EQ(LineCount(*text), narrow);
    EXPECT_EQ(text->GetSelectionRange(), (SVGenericRange<int>{4, 9, false}));
    EXPECT_EQ(text->GetAnchor(), 4);
}

TEST_F(SVGalleyTextGeometryTest, TheVisibleRectIsInPageCoordinatesThroughScrollAndScale)
{
    auto text = MakeText(viewtest::Lines(40), 300, 100);
    EXPECT_EQ(text->GetVisibleRect(), (SVGenericRect<int>{0, 0, 300, 100}));
    text->GetScroller()->SetScrollPosition({0, 40});
    EXPECT_EQ(text->GetVisibleRect(), (SVGenericRect<int>{0, 40, 300, 100}));
    // At scale 2 to 1 the same view shows half as much of the page in each direction: 300 by 100
    // becomes 150 by 50. The top stays at 40, since the scroll position is kept in page units.
    viewtest::SetEngineScale(*text, 2, 1);
    EXPECT_EQ(text->GetVisibleRect(), (SVGenericRect<int>{0, 40, 150, 50}));
    // Without a view, a full redraw covers the visible area; the view rect is the zero rectangle.
    EXPECT_EQ(text->GetPaintSurfaceRect(), (SVGenericRect<int>{0, 0, 300, 100}));
    EXPECT_EQ(text->GetViewRect(), SVGenericRect<int>{});
    text->SetVisibleRect({10, 20, 200, 50});
    rectangle visible{};
    gal_get_areas(text->GetGalleyRef(), nullptr, &visible);
    // The engine stores edges and not sizes: the left edge is 10, and the bottom is 20 + 50 = 70.
    EXPECT_EQ(visible.top_left.h, 10);
    EXPECT_EQ(visible.bot_right.v, 70);
}

TEST_F(SVGalleyTextGeometryTest, ThePageGapIsTheEnginesDocumentInformation)
{
    auto text = MakeText(u"gap", 300, 100, true);
    viewtest::Recorder maxScroll(SVGalleyTextNotifications::kMaxScrollChanged, text.get());
    text->SetPageGap(14);
    EXPECT_EQ(text->GetPageGap(), 14);
    gal_doc_info info{};
    gal_get_doc_info(text->GetGalleyRef(), &info);
    EXPECT_EQ(info.page_gap_v, 14);
    // A new gap alters how far the text can scroll, so one notification is due. Setting the same
    // gap again changes nothing and may not add a second.
    EXPECT_EQ(maxScroll.Count(), 1u);
    text->SetPageGap(14);
    EXPECT_EQ(maxScroll.Count(), 1u);
}

// Adds one paginated text, created anew for each test, so scrolling or resizing it does not reach
// the next one.
class SVGalleyTextPagesTest : public SVGalleyTextGeometryTest {
protected:
    // Paginated pages 200 by 60 holding 30 lines: several pages.
    SVGalleyTextPagesTest() : mText(MakeText(viewtest::Lines(30), 200, 60, true)) {}

    // Counts without CountPages, by asking for page after page until one does not resolve. The
    // loop ends because a page beyond the last answers the unresolved start.
    int PagesFromRanges() const {
        int pages = 0;
        while (mText->GetRange(SVPageRangeSpec(pages)).start != kUnresolvedRangeStart)
            ++pages;
        return pages;
    }

    std::shared_ptr<SVGalleyText> mText;
};

TEST_F(SVGalleyTextPagesTest, PagesCountedFromTheLinesAgreeWithThePageRanges)
{
    const int pages = mText->CountPages(0);
    // An ASSERT, because the checks below need a first, a middle and a last page to mean anything.
    ASSERT_GT(pages, 2);
    EXPECT_EQ(pages, PagesFromRanges());
    EXPECT_TRUE(mText->HasPage(0));
    EXPECT_TRUE(mText->HasPage(pages - 1));
    EXPECT_FALSE(mText->HasPage(pages));
    EXPECT_FALSE(mText->HasPage(-1));
    for (int page = 0; page < pages; ++page) {
        const SVGenericRange<int> range = mText->GetRange(SVPageRangeSpec(page));
        EXPECT_EQ(mText->GetPageIndexAt(At(range.start), 0), page);
        // The end of a page's range is already the next page's first offset, so the last character
        // on the page is at end - 1.
        EXPECT_EQ(mText->GetPageIndexAt(At(range.end - 1), 0), page);
        // Only the last page reaches the end of the text.
        EXPECT_EQ(range.flag, page == pages - 1) << page;
        EXPECT_EQ(mText->GetPageLabelAt(At(range.start), 0), std::to_string(page + 1));
    }
    // An offset beyond the text is drawn back to the last page, while a page index beyond the
    // last, as in the next check, is not and stays unresolved.
    EXPECT_EQ(mText->GetPageIndexAt(At(mText->SVGalleyWrapper::GetTextSize() + 50), 0), pages - 1);
    EXPECT_EQ(mText->GetRange(SVPageRangeSpec(pages)).start, kUnresolvedRangeStart);
}

TEST_F(SVGalleyTextPagesTest, TheVisiblePagesFollowTheScrollAndStopAtTheLastPage)
{
    EXPECT_EQ(mText->GetTopVisiblePage(), 0);
    EXPECT_EQ(mText->GetLastVisiblePage(), 0);
    const int pages = mText->CountPages(0);
    const SVGenericRect<int> second = mText->GetTextRect(SVPageRangeSpec(1), false, true);
    // Scrolling to the top of the second page's text makes index 1 the top visible page.
    mText->GetScroller()->SetScrollPosition({0, second.y});
    EXPECT_EQ(mText->GetTopVisiblePage(), 1);
    // The view is made taller than all pages together, and the last visible page must still be one
    // that exists.
    mText->SetVisibleRect({0, 0, 200, 60 * (pages + 3)});
    EXPECT_EQ(mText->GetLastVisiblePage(), pages - 1);
}

TEST_F(SVGalleyTextPagesTest, CountingWithFlagOneBringsTheSelectionIntoViewFirst)
{
    const int end = mText->SVGalleyWrapper::GetTextSize();
    // Puts the caret at the text end, out of view while the scroll position is 0.
    wrappertest::Select(*mText, end, end);
    const int pages = mText->CountPages(0);
    EXPECT_EQ(mText->GetScrollPosition().y, 0);
    // The flag changes the scroll position but not the count: with 0 the view stayed at the top,
    // with 1 it follows the caret.
    EXPECT_EQ(mText->CountPages(1), pages);
    EXPECT_GT(mText->GetScrollPosition().y, 0);
}

TEST_F(SVGalleyTextGeometryTest, PageLabelsAreNumbersFromOneAndAnythingElseNamesNoPage)
{
    SVGalleyText text;
    EXPECT_EQ(text.GetPageLabel(0, 0), "1");
    EXPECT_EQ(text.GetPageLabel(41, 1), "42");
    // Blanks around a number are ignored, but signs, letters after the digits and Roman numerals
    // are refused. Zero names no page because labels start at 1, and the eleven-digit number is
    // too large for a 32-bit int; both answer -1.
    const std::pair<const char*, int> cases[] = {
        {"1", 0}, {"12", 11}, {" 7 ", 6}, {"0", -1}, {"-3", -1}, {"", -1},
        {"  ", -1}, {"abc", -1}, {"3a", -1}, {"iv", -1}, {"99999999999", -1}, {"+4", -1},
    };
    for (const auto& [label, index] : cases)
        EXPECT_EQ(text.PageLabelToIndex(label), index) << '"' << label << '"';
}

TEST_F(SVGalleyTextGeometryTest, ALineHeightIsItsLineRectanglesHeightOnEveryKindOfLine)
{
    // Wrapped lines, empty paragraphs, a tab, a larger word inside a line, right-to-left words
    // among left-to-right ones, and the text end.
    auto text = MakeText(u"The quick brown fox jumps over the lazy dog and on.\r\r\tTab\rBig word here\r"
                         u"abc \u05D0\u05D1\u05D2 def \u0627\u0644\u0639 ghi\r\r",
                         120, 400);
    // Offsets 58..61 are the word "Big": the first line has 51 characters, two paragraph ends
    // follow, then the tab, "Tab" and its paragraph end. The line gets taller than its neighbours
    // because of this one word.
    text->SetFontDesc(SVFontDesc::OnlySize(30), SVRangeSpec(58, 61), false);
    text->GetScroller()->SetScrollPosition({0, 15});
    const int size = text->SVGalleyWrapper::GetTextSize();
    // Runs up to and including size, because the caret position after the last character also has
    // a line.
    for (int at = 0; at <= size; ++at)
        EXPECT_EQ(text->GetLineHeight(At(at)), text->GetLineRect(At(at)).height) << at;
    for (const int bad : {-1, size + 1, kUnresolvedRangeStart})
        EXPECT_EQ(text->GetLineHeight(At(bad)), 0) << bad;
}

TEST_F(SVGalleyTextGeometryTest, EngineRectanglesBecomeViewRectanglesThroughScrollAndScale)
{
    auto text = MakeText(viewtest::Lines(40), 300, 100);
    EXPECT_EQ(text->GetCharRect({10, 30, 5, 8}), (SVGenericRect<int>{10, 30, 5, 8}));
    text->GetScroller()->SetScrollPosition({0, 10});
    viewtest::SetEngineScale(*text, 2, 1);
    // Worked through: x is 10 * 2 = 20, y is (30 - 10) * 2 = 40, and 5 by 8 becomes 10 by 16. The
    // scroll position is taken off before scaling.
    EXPECT_EQ(text->GetCharRect({10, 30, 5, 8}), (SVGenericRect<int>{20, 40, 10, 16}));
    // The view forms of the rectangle operations are their page forms converted.
    const SVGenericRect<int> page = text->GetCharacterRect(0, 0, At(20));
    // The first argument chooses the coordinates, 1 for the view and 0 for the page, so converting
    // the page form has to give the view form.
    EXPECT_EQ(text->GetCharacterRect(1, 0, At(20)), text->GetCharRect(page));
    const SVRangeSpec range(8, 30);
    EXPECT_EQ(text->GetTextRect(range, true, false), text->GetCharRect(text->GetTextRect(range, false, false)));
    EXPECT_EQ(text->GetLineRect(1, 0, At(20)), text->GetCharRect(text->GetLineRect(0, 0, At(20))));
}

TEST_F(SVGalleyTextGeometryTest, CharacterCaretLineAndTextRectanglesAgree)
{
    auto text = MakeText(u"Alpha beta\rGamma delta\r", 300, 100);
    const SVGenericRect<int> a = text->GetCharacterRect(0, 0, At(0));
    const SVGenericRect<int> l = text->GetCharacterRect(0, 0, At(1));
    EXPECT_GT(a.width, 0);
    EXPECT_GT(a.height, 0);
    // Neighbouring characters on a line touch: the second starts where the first one's width ends.
    EXPECT_EQ(l.x, a.x + a.width);
    const SVGenericRect<int> caret = text->GetCaretRect(At(1));
    // A caret is one unit wide and stands at the left edge of the character that follows it.
    EXPECT_EQ(caret.width, 1);
    EXPECT_EQ(caret.x, l.x);
    EXPECT_EQ(caret.y, l.y);
    EXPECT_EQ(text->GetPositionRect(1, 1, At(1)), caret);
    // The caret after the last character still has a line's height.
    EXPECT_GT(text->GetCaretRect(At(text->SVGalleyWrapper::GetTextSize())).height, 0);

    const SVGenericRect<int> first = text->GetLineRect(At(3));
    const SVGenericRect<int> second = text->GetLineRect(At(14));
    EXPECT_EQ(first, text->GetLineRect(0, 0, At(3)));
    EXPECT_EQ(first.x, a.x);
    EXPECT_GE(second.y, first.y + first.height);
    // With the second argument set, the line rectangle spans the full page width of 300 and not
    // just the words.
    EXPECT_EQ(text->GetLineRect(0, 1, At(3)).width, 300);

    // A range over two lines covers both; an empty one is the caret.
    const SVGenericRect<int> both = text->GetTextRect(SVRangeSpec(2, 14), false, true);
    EXPECT_EQ(both.y, first.y);
    EXPECT_EQ(both.y + both.height, second.y + second.height);
    EXPECT_LE(both.x, first.x);
    EXPECT_EQ(text->GetTextRect(SVRangeSpec(1), false, false), caret);

    // The unmeasured extent of a line is the line rectangle's top and bottom, also for the empty
    // last line and a text scrolled down.
    text->GetScroller()->SetScrollPosition({0, 10});
    // 10 is the paragraph end closing the first line and 11 the first character of the second, so
    // both sides of the break are covered.
    for (const int at : {0, 3, 10, 11, 14, text->SVGalleyWrapper::GetTextSize()}) {
        const SVGenericRect<int> line = text->GetLineRect(At(at));
        const SVGenericRect<int> extent = text->GetLineExtent(At(at));
        EXPECT_EQ(extent.y, line.y) << at;
        EXPECT_EQ(extent.height, line.height) << at;
    }

    // Positions the text does not have answer the zero rectangle.
    for (const int bad : {-1, text->SVGalleyWrapper::GetTextSize() + 1, kUnresolvedRangeStart}) {
        EXPECT_EQ(text->GetCharacterRect(0, 0, At(bad)), SVGenericRect<int>{}) << bad;
        EXPECT_EQ(text->GetLineRect(1, 1, At(bad)), SVGenericRect<int>{}) << bad;
        EXPECT_EQ(text->GetLineExtent(At(bad)), SVGenericRect<int>{}) << bad;
    }
    EXPECT_EQ(text->GetTextRect(SVRangeSpec(), true, true), SVGenericRect<int>{});

    // The document range of an empty text.
    SVGalleyText empty;
    EXPECT_EQ(empty.GetRange(SVDocumentRangeSpec()), (SVGenericRange<int>{0, 0, false}));
    // An empty text still has one page and a caret with a height, so callers need no special case
    // for it.
    EXPECT_EQ(empty.CountPages(0), 1);
    EXPECT_GT(empty.GetCaretRect(At(0)).height, 0);
}

// Two roads to one answer: the rectangle of a range found in one walk over the lines is the one
// GetTextRect makes of the character and line queries, for every range of texts that wrap, hold
// empty paragraphs, a tab, a line break and a surrogate pair, end with a paragraph mark or are one,
// at a wide and a narrow width and scrolled; a text of several blocks and a range that is empty
// or leaves the text are left to the queries.
TEST_F(SVGalleyTextGeometryTest, ARangesRectangleFromOneWalkOverTheLinesIsTheOneItsCharactersAndLinesGive)
{
    const std::u16string texts[] = {
        kWords,
        u"Alpha beta\r\rGamma delta epsilon zeta eta theta iota\r",
        u"One\ttab and a\nbreak \U0001F600 here and there\rLast",
        u"\r",
    };
    for (const std::u16string& words : texts) {
        for (const int width : {400, 60}) {
            auto text = MakeText(words, width, 300);
            text->GetScroller()->SetScrollPosition({0, 10});
            const memory_ref doc = text->GetGalleyRef();
            const int size = text->SVGalleyWrapper::GetTextSize();
            // Goes through every non-empty range within the text, which is why the texts above are
            // kept short.
            for (int start = 0; start < size; ++start) {
                for (int end = start + 1; end <= size; ++end) {
                    rectangle walked{};
                    // Answers 1 when the walk could do the range and 0 when it leaves it to the
                    // queries. ASSERT ends the test at the first difference, since one cause would
                    // otherwise fail for thousands of ranges.
                    ASSERT_EQ(gal_range_rect(doc, start, end, &walked), 1) << start << "-" << end;
                    ASSERT_EQ(GalleyRectToRect(walked), text->GetTextRect(SVRangeSpec(start, end), false, false))
                        << width << ": " << start << "-" << end;
                }
            }
            // Filled with recognisable values first, so the check after the loop shows that a
            // refused range leaves the output alone.
            rectangle untouched{{1, 2}, {3, 4}};
            // The refused ranges are an empty one, one starting before the text and one ending a
            // single offset beyond it.
            for (const auto& [start, end] : {std::pair{0, 0}, std::pair{-1, 1}, std::pair{0, size + 1}})
                EXPECT_EQ(gal_range_rect(doc, start, end, &untouched), 0) << start << "-" << end;
            EXPECT_EQ(GalleyRectToRect(untouched), GalleyRectToRect(rectangle{{1, 2}, {3, 4}}));
        }
    }
    std::u16string longText;
    // Long enough for the text to be kept in several blocks, and then the walk declines even a
    // short range near the start.
    while (longText.size() < 25000)
        longText += u"A line of a long text.\r";
    auto text = MakeText(longText, 300, 300);
    rectangle walked{};
    EXPECT_EQ(gal_range_rect(text->GetGalleyRef(), 0, 30, &walked), 0);
    // GetTextRect must still answer for the range that the walk declined.
    EXPECT_GT(text->GetTextRect(SVRangeSpec(0, 30), false, false).height, 0);
}

TEST_F(SVGalleyTextGeometryTest, HitTestsTellOutsideSelectionAndText)
{
    auto text = MakeText(u"Alpha beta gamma\r", 200, 100);
    // The view is made 100 wider than the page, so x = 250 further down is visible but beside the
    // text.
    text->SetVisibleRect({0, 0, 300, 100});
    wrappertest::Select(*text, 0, 5);
    // Takes the middle of a character in view coordinates, well away from its edges, so rounding
    // cannot tip a hit onto a neighbour.
    const auto centre = [&](int offset) {
        const SVGenericRect<int> r = text->GetCharacterRect(1, 0, At(offset));
        return SVGenericPoint<int>{r.x + r.width / 2, r.y + r.height / 2};
    };
    // The answers checked in this test are 1 on selected text, 2 on other text, 3 outside the text
    // and 0 on an embedded object.
    EXPECT_EQ(text->HitTest(centre(2)), 1);
    EXPECT_EQ(text->HitTest(centre(4)), 1);
    EXPECT_EQ(text->HitTest(centre(8)), 2);
    EXPECT_EQ(text->HitTest({250, 5}), 3);
    EXPECT_EQ(text->HitTest({5, -20}), 3);
    const SVGenericRect<int> eight = text->GetCharacterRect(1, 0, At(8));
    EXPECT_EQ(text->GetOffsetAtViewPoint({eight.x + 1, eight.y + 2}), 8);
    wrappertest::Select(*text, 0, 0);
    // The point that answered 1 above answers 2 now, because the selection is no longer a range.
    EXPECT_EQ(text->HitTest(centre(2)), 2);

    // An embedded object of 40 by 30 after "Alpha ".
    const rectangle frame{{0, 0}, {30, 40}};
    const memory_ref object =
        gal_new_embed_ref(GalleyEngine::GetMemoryManager(), 0, &frame, 0, 0, gal_embed_app_descent, 0, false);
    gal_insert_embed_ref(text->GetGalleyRef(), object, 6, 0, gal_default_embed_callback, 0, gal_draw_none);
    // The object went into the engine directly and without drawing, so the range is invalidated
    // before rectangles are asked for.
    text->InvalidateRange(SVDocumentRangeSpec());
    const SVGenericRect<int> picture = text->GetTextRect(SVRangeSpec(6, 8), true, false);
    // An ASSERT, because the hit test below aims at the middle of the picture and would tell
    // nothing if the picture had no room.
    ASSERT_GE(picture.width, 38);
    EXPECT_EQ(text->HitTest({picture.x + picture.width / 2, picture.y + picture.height / 2}), 0);
    EXPECT_EQ(text->HitTest(centre(1)), 2);
}

TEST_F(SVGalleyTextGeometryTest, InvalidatingMarksTheRangeForLayoutAndRelayoutLaysItOut)
{
    auto text = MakeText(viewtest::Lines(5), 300, 100);
    // Lays out all lines first, so the flag starts out clear and a later change can be put down to
    // InvalidateRange.
    gal_build_all_lines(gal_locked<galley_rec>(text->GetGalleyRef()).get());
    const auto needsLayout = [&] {
        // The locks last only as long as the lambda runs, so the document is unlocked again before
        // the text is used further. The lambda looks at the first block alone.
        const gal_locked<galley_rec> doc(text->GetGalleyRef());
        return (gal_locked<text_block>(doc->text_blocks)[0].flags & 0x0001) != 0;
    };
    EXPECT_FALSE(needsLayout());
    // An unresolved range names no lines, so nothing may be marked.
    text->InvalidateRange(SVRangeSpec());
    EXPECT_FALSE(needsLayout());
    text->InvalidateRange(SVRangeSpec(0, 3));
    EXPECT_TRUE(needsLayout());

    viewtest::Recorder maxScroll(SVGalleyTextNotifications::kMaxScrollChanged, text.get());
    // Does the layout at once, which clears the flag, and posts one notification about the scroll
    // limit.
    text->Relayout(SVDocumentRangeSpec());
    EXPECT_FALSE(needsLayout());
    EXPECT_EQ(maxScroll.Count(), 1u);
}

TEST_F(SVGalleyTextGeometryTest, RecentringPutsThePageInTheMiddleOfTheViewAtTheScale)
{
    auto text = MakeText(kWords, 200, 100);
    text->SetVisibleRect({0, 0, 300, 100});
    const int lines = LineCount(*text);
    // The page of 200 in a view of 300 leaves 100 over, half on each side, so x becomes 50. The
    // width is untouched, and the lines therefore stay as they were.
    text->RecentrePage();
    EXPECT_EQ(text->GetPageRect().x, 50);
    EXPECT_EQ(text->GetPageRect().width, 200);
    EXPECT_EQ(LineCount(*text), lines);
    viewtest::SetEngineScale(*text, 3, 2);
    text->RecentrePage();
    // At 3 to 2 the page is 200 * 3 / 2 = 300 wide on screen and fills the view, so no margin is
    // left.
    EXPECT_EQ(text->GetPageRect().x, 0);
}

} // namespace
