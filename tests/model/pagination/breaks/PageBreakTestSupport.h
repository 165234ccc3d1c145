#pragma once

#include "core/text/ranges/SVRangeSpec.h"
#include "galley/memory/gal_frame.h"
#include "galley/records/gal_engine.h"
#include "model/ScriptBuilder.h"
#include "galley/GalleyTestFonts.h"
#include "model/pagination/breaks/PageBreakLineRing.h"
#include "model/pagination/continueds/SVMoreContinued.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Scripts paginated by the screenplay rules on US Letter with the default layout: 54 lines of 12
// points a page in "Courier Scrivora", 61 characters a line of Action, 36 of Dialogue.
namespace breakstest {

struct Line {
    int offset;
    int page;
    bool paragraphStart;
};

// Every laid-out line start of the text with its page (0 first), hidden lines left out.
inline std::vector<Line> Lines(SVSPText& text)
{
    text.CountPages(0); // brings the layout up to date
    std::vector<Line> lines;
    const gal_locked<galley_rec> rec(text.GetGalleyRef());
    gal_build_all_lines(rec.get());
    const int64_t count = gal_get_memory_size(rec->text_blocks);
    for (int64_t b = 0; b < count; ++b) {
        const auto* block = static_cast<const text_block*>(gal_get_memory_record(rec->text_blocks, b, false));
        const auto* segments = static_cast<const point_start*>(gal_get_memory_record(block->lines, 0, false));
        const int64_t n = gal_get_memory_size(block->lines) - 1;
        for (int64_t i = 0; i < n; ++i) {
            if (!(segments[i].flags & gal_seg_line_start) || (segments[i].flags & gal_seg_hidden))
                continue;
            lines.push_back({int(block->begin + segments[i].offset), int(segments[i].repeat),
                (segments[i].flags & gal_seg_par_start) != 0});
        }
    }
    return lines;
}

// The offset of the first line of each page.
inline std::vector<int> PageStarts(SVSPText& text)
{
    std::vector<int> starts;
    int page = -1;
    for (const Line& line : Lines(text)) {
        if (line.page != page) {
            starts.push_back(line.offset);
            page = line.page;
        }
    }
    return starts;
}

// Count of lines on a page.
inline int LinesOnPage(SVSPText& text, int page)
{
    int n = 0;
    for (const Line& line : Lines(text))
        n += line.page == page ? 1 : 0;
    return n;
}

inline int PageOf(SVSPText& text, int offset)
{
    int page = 0;
    for (const Line& line : Lines(text)) {
        if (line.offset > offset)
            break;
        page = line.page;
    }
    return page;
}

// A paragraph text of exactly `lines` lines for an element of `width` characters a line: words
// of five letters and a space, the last line shorter; `sentenceEvery` > 0 ends a sentence after
// that many words.
inline std::string Paragraph(int lines, int width, int sentenceEvery = 0, char letter = 'w')
{
    const int wordsPerLine = width / 6 > 0 ? (width + 1) / 6 : 1;
    const int words = (lines - 1) * wordsPerLine + 1;
    std::string text;
    for (int i = 0; i < words; ++i) {
        std::string word(5, letter);
        if (sentenceEvery > 0 && (i + 1) % sentenceEvery == 0)
            word[4] = '.';
        text += word;
        if (i + 1 < words)
            text += ' ';
    }
    return text;
}

// Words of five letters, one space apart (ten to a line of Action, six to a line of Dialogue); the
// words at the indexes given end with a full stop instead of their last letter.
inline std::string Words(int count, const std::vector<int>& sentenceEnds = {})
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        std::string word(5, 'w');
        for (const int end : sentenceEnds)
            if (end == i)
                word[4] = '.';
        text += word;
        if (i + 1 < count)
            text += ' ';
    }
    return text;
}

// The lines of space an element leaves before its paragraphs (12 points each).
inline int SpaceBeforeLines(const std::string& element)
{
    if (element == "SH")
        return 2;
    return element == "A" || element == "C" || element == "T" ? 1 : 0;
}

// One-line General paragraphs ("x") that fill the first page down to line `line` (0 first), where
// the first text line of the tail goes after the space before it; then the tail.
inline std::vector<ScriptRow> AtLine(int line, const std::vector<ScriptRow>& tail, int* fillerCount = nullptr)
{
    const int filler = line - SpaceBeforeLines(tail.front().element);
    std::vector<ScriptRow> rows(static_cast<std::size_t>(std::max(filler, 0)), ScriptRow{"G", "x"});
    rows.insert(rows.end(), tail.begin(), tail.end());
    if (fillerCount)
        *fillerCount = std::max(filler, 0);
    return rows;
}

// Where page `page` starts, as "i@k": tail paragraph i, k characters into it ("F" inside the filler).
inline std::string PageStartInTail(ScriptBuilder& built, int fillerCount, int tailSize, int page = 1)
{
    const std::vector<int> starts = PageStarts(built.Text());
    if (page >= static_cast<int>(starts.size()))
        return "none";
    const int start = starts[static_cast<std::size_t>(page)];
    for (int i = tailSize - 1; i >= 0; --i) {
        const int paragraph = built.ParagraphStart(fillerCount + i);
        if (paragraph <= start)
            return std::to_string(i) + "@" + std::to_string(start - paragraph);
    }
    return "F";
}

class BreaksFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(GalleyTestFonts::Load()); }
    void SetUp() override { PageBreakLineRing::ResetShared(); }

    // The script of the rows in page view, the sentence option as given; without the rules, the
    // pages as the engine alone makes them.
    std::unique_ptr<ScriptBuilder> Make(const std::vector<ScriptRow>& rows, bool sentences = true, bool rules = true)
    {
        auto built = std::make_unique<ScriptBuilder>();
        built->Text().SetBreakDialogueAndActionAtSentences(sentences);
        built->Text().SetApplyPageBreakRules(rules);
        // No MORE and CONT'D bands: the page keeps the 648 points of text of the default layout
        // whatever the marks' line measures.
        for (int flag = 0; flag < 4; ++flag)
            built->Script().GetMoreContinued()->SetFlag(flag, false);
        built->Text().SetPageView();
        // The element styles again, now that the page is as wide as the paper: their right
        // indents are kept as distances from the page's right edge.
        built->Text().ApplyElements(built->Script().GetElementList());
        built->Text().BeginUpdate();
        built->SetRows(rows);
        built->Text().EndUpdate(0);
        return built;
    }
};

} // namespace breakstest
