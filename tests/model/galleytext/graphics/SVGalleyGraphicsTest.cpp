/*
 * Draws galley texts into recording graphics and reads the glyph runs back from the log to check
 * where the text landed and what it says. One fixture holds the recorder and the check against a
 * target rectangle; a second one builds on it with a text of many pages. The log grows with each
 * draw, so a test clears it before a draw whose output it judges alone. Page lookups are compared
 * with a separate walk over the laid-out lines, so an error in the page table cannot hide behind
 * itself.
 */
#include "model/galleytext/graphics/SVGalleyGraphics.h"

#include "model/galleytext/graphics/GalleyPortScope.h"
#include "model/galleytext/graphics/GraphicsTestEngine.h"
#include "model/galleytext/graphics/SVGraphicsSwapper.h"
#include "model/galleytext/wrapper/SVGalleyWrapper.h"
#include "galley/memory/gal_frame.h"
#include "support/recording/SVRecordingGraphicsImp.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// The position of the first glyph of each glyph run of the log.
std::vector<std::pair<double, double>> FirstGlyphs(const SVRecordingGraphicsImp::Log& log) {
    // Relies on the log writing a run's position as two numbers after '@' with one character
    // between them: "@12.5,40" gives (12.5, 40).
    std::vector<std::pair<double, double>> points;
    for (const std::string& line : log) {
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test.
        if (line.rfind("DrawGlyphRun", 0) != 0)
            continue;
        const size_t at = line.find('@');
        if (at == std::string::npos)
            continue;
        char* end = nullptr;
        const double x = std::strtod(line.c_str() + at + 1, &end);
        // The first conversion leaves end on the separator, and the added 1 steps over it.
        const double y = std::strtod(end + 1, nullptr);
        points.emplace_back(x, y);
    }
    return points;
}

class TextObjects : public GraphicsTestEngine {
protected:
    TextObjects() : mTarget(std::make_shared<SVRecordingGraphicsImp>()) { mTarget->SetBounds({0, 0, 400, 300}); }

    // For {50, 40, 200, 100} this accepts x from 50 up to but not including 250, and y strictly
    // between 40 and 140.
    void ExpectDrawnIn(const SVGenericRect<int>& rect) {
        const auto glyphs = FirstGlyphs(mTarget->GetLog());
        // Without this check an empty log would pass, as the loop would compare nothing. A failure
        // here leaves only this helper, and the calling test goes on.
        ASSERT_FALSE(glyphs.empty());
        for (const auto& [x, y] : glyphs) {
            EXPECT_GE(x, rect.x);
            EXPECT_LT(x, rect.x + rect.width);
            EXPECT_GT(y, rect.y);
            EXPECT_LT(y, rect.y + rect.height);
        }
    }

    std::shared_ptr<SVRecordingGraphicsImp> mTarget;
};

TEST_F(TextObjects, DrawnIntoPlainGraphicsThroughAPortOfItsOwn) {
    SVGalleyWrapper text;
    Fill(text.GetGalleyRef(), u"Hello");
    SVGraphics graphics(mTarget);
    const SVGenericRect<int> rect{50, 40, 200, 100};
    SVGalleyGraphics::DrawTextObject(graphics, text, rect);
    ExpectDrawnIn(rect);
    // A depth of zero means that each state saved on the target was restored again.
    EXPECT_EQ(mTarget->GetSaveDepth(), 0);
    EXPECT_FALSE(SVGraphics::GetPrintingFlag());
    EXPECT_EQ(GalleyPortScope::GetOpenCount(), 0);
    // The text's own port and areas are untouched.
    EXPECT_EQ(Port(text.GetGalleyRef()).context, nullptr);
    EXPECT_FALSE(gal_is_port_set(text.GetGalleyRef()));
}

TEST_F(TextObjects, DrawnIntoTheGraphicsOfAnEnginePort) {
    const memory_ref page = NewDocument();
    SVGraphicsSwapper::AttachPort(page, SVGraphics(mTarget));
    SVGalleyWrapper header;
    Fill(header.GetGalleyRef(), u"Header");
    SVGalleyGraphics graphics(page);
    const SVGenericRect<int> rect{10, 120, 280, 60};
    // Drops whatever attaching and setting up may have recorded, so that the check sees this draw
    // alone.
    mTarget->ClearLog();
    SVGalleyGraphics::DrawTextObject(graphics, header, rect);
    ExpectDrawnIn(rect);
    EXPECT_FALSE(gal_is_port_set(page));

    // An empty rectangle draws nothing.
    mTarget->ClearLog();
    // Only the width is zero here: one empty side is enough for nothing to be drawn.
    SVGalleyGraphics::DrawTextObject(graphics, header, {10, 10, 0, 30});
    EXPECT_TRUE(mTarget->GetLog().empty());
}

// The texts of the glyph runs of the log, one after another.
std::string DrawnText(const SVRecordingGraphicsImp::Log& log) {
    std::string text;
    for (const std::string& line : log) {
        // The marker is seven characters long, hence the 7 added below. The text runs up to the
        // last quote of the line, so quotes inside it are kept.
        const size_t at = line.rfind(" text \"");
        if (line.rfind("DrawGlyphRun", 0) != 0 || at == std::string::npos)
            continue;
        const size_t from = at + 7;
        text += line.substr(from, line.rfind('"') - from);
    }
    return text;
}

// The page of the line holding an offset, walking every laid-out line.
int64_t PageByWalking(memory_ref docRef, int64_t offset) {
    const gal_locked<galley_rec> doc(docRef);
    // Lines must exist before they can be walked; the loops below only read records and lay
    // nothing out.
    gal_build_all_lines(doc.get());
    int64_t page = 0;
    for (int64_t b = 0; b < gal_get_memory_size(doc->text_blocks); ++b) {
        const auto* block = static_cast<const text_block*>(gal_get_memory_record(doc->text_blocks, b, false));
        // Stops one short of the record count, so the last record of each block is not taken for a
        // line.
        for (int64_t i = 0; i + 1 < gal_get_memory_size(block->lines); ++i) {
            const auto* line = static_cast<const point_start*>(gal_get_memory_record(block->lines, i, false));
            // Line offsets count from the start of their block: with a block at 100, a line at 20
            // starts at 120 and matches offset 125. Later matches overwrite earlier ones, so the
            // last line starting at or before the offset decides the page.
            if ((line->flags & gal_seg_line_start) && block->begin + line->offset <= offset)
                page = line->repeat;
        }
    }
    return page;
}

class PagedText : public TextObjects {
protected:
    // 60 one-line paragraphs on pages of 100 points that repeat downward 20 points apart.
    PagedText() {
        const memory_ref doc = mText.GetGalleyRef();
        std::u16string text;
        for (int i = 0; i < 60; ++i)
            text += u"Line " + std::u16string(1, char16_t(u'A' + i % 26)) + (i + 1 < 60 ? u"\r" : u"");
        // Each paragraph has 6 characters and all but the last end in a return, which makes 60 * 6
        // + 59 = 419 characters.
        Fill(doc, text);
        // Coordinates are given vertical first, so the page is 100 high and 300 wide.
        const rectangle page{co_ordinate{0, 0}, co_ordinate{100, 300}};
        const memory_ref shape = gal_rect_to_shape(GalleyEngine::GetMemoryManager(), &page);
        gal_set_areas(doc, shape, shape, nullptr);
        gal_dispose_memory(shape);
        gal_locked<galley_rec> rec(doc);
        rec->doc_info.info_flags |= gal_info_repeat_down | gal_info_keep_last_page;
        rec->doc_info.page_gap_v = 20;
        // The paging flags and the gap were written straight into the record, so the whole text is
        // marked for a new layout under them.
        gal_invalidate_range(doc, 0, rec->text_size);
    }

    // Leaves out the returns, so that the result can be compared with the text of the drawn glyph
    // runs. The cast to char is enough for the plain ASCII of this fixture.
    std::string PageText(int page) {
        const SVGenericRange<int> range = mText.GetPageRange(page);
        std::string text;
        for (int i = range.start; i < range.end; ++i) {
            const char16_t c = mText.GetCharacter(i);
            if (c != u'\r')
                text += char(c);
        }
        return text;
    }

    SVGalleyWrapper mText;
};

TEST_F(PagedText, DrawsOnePageAtATimeAndLaysOutNothingWhenNothingChanged) {
    SVGraphics graphics(mTarget);
    const int64_t last = mText.GetPageTable().LastPage();
    ASSERT_GE(last, 5);
    // Read after the page table was fetched, so any layout which that query sets off is not
    // charged to the draws below.
    const int64_t laidOut = gal_locked<galley_rec>(mText.GetGalleyRef())->layout_count;
    // As wide and as high as one page of the fixture.
    const SVGenericRect<int> rect{50, 40, 300, 100};
    std::string all;
    for (int page = 0; page <= last; ++page) {
        mTarget->ClearLog();
        SVGalleyGraphics::DrawTextObject(graphics, mText, rect, page);
        ExpectDrawnIn(rect);
        const std::string drawn = DrawnText(mTarget->GetLog());
        EXPECT_EQ(drawn, PageText(page)) << "page " << page;
        all += drawn;
    }
    // Every page, the last one too, and each line once.
    EXPECT_EQ(all.size(), 60u * 6u);
    // The draws, and the page ranges asked for between them, must have reused the existing layout.
    EXPECT_EQ(gal_locked<galley_rec>(mText.GetGalleyRef())->layout_count, laidOut);
    EXPECT_EQ(GalleyPortScope::GetOpenCount(), 0);
    // A page the text does not reach draws nothing.
    for (const int page : {-1, int(last) + 1}) {
        mTarget->ClearLog();
        SVGalleyGraphics::DrawTextObject(graphics, mText, rect, page);
        EXPECT_TRUE(mTarget->GetLog().empty()) << page;
    }
}

TEST_F(PagedText, PageQueriesFollowLayout) {
    // The table against a walk over every line, before and after edits that move lines to other
    // pages; a page's range runs from its first line to the next page's.
    const memory_ref doc = mText.GetGalleyRef();
    // The edit that ends round 0 is checked by round 1, and the deletion that ends round 1 by
    // round 2.
    for (int round = 0; round < 3; ++round) {
        const GalleyPageTable& table = mText.GetPageTable();
        const int size = mText.GetTextSize();
        // A line with its return is 7 characters long, so in rounds 0 and 1 the probes hit line
        // starts; the 14 inserted characters keep that step. The deletion of 30 leaves "ne C" and
        // a return in front, so later lines start at 5, 12, 19 and the probes fall inside them.
        for (int offset = 0; offset <= size; offset += 7)
            ASSERT_EQ(table.PageAt(offset), PageByWalking(doc, offset)) << "round " << round << " offset " << offset;
        for (int64_t page = 0; page <= table.LastPage(); ++page) {
            const SVGenericRange<int> range = mText.GetPageRange(int(page));
            EXPECT_EQ(PageByWalking(doc, range.start), page);
            EXPECT_EQ(range.flag, page == table.LastPage());
            // The last page has no following page for its end to fall on.
            if (!range.flag) {
                EXPECT_EQ(PageByWalking(doc, range.end), page + 1);
            }
        }
        // A page past the last one is answered with the largest int as its start.
        EXPECT_EQ(mText.GetPageRange(int(table.LastPage()) + 1).start, 0x7fffffff);
        // Lines in and out at the start move every later line.
        if (round == 0)
            gal_insert(doc, u"One\rTwo\rThree\r", 14, 0, 0, 0, gal_draw_none);
        else
        {
            const gal_select_pair range{0, 30};
            gal_delete(doc, &range, gal_draw_none);
        }
    }
}

} // namespace
