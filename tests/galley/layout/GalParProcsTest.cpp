#include "galley/layout/GalLayoutTestLines.h"
#include "galley/support/GalleyDocumentCheck.h"
#include "galley/support/GalleyTestDocument.h"
#include "galley/support/GalleyTestProcs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int64_t procs_line_height = test_line_height;

// A walk over the document's text, open for the extent of a scope.
class open_walk {
public:
    open_walk(galley_rec* doc, int64_t offset) : mDoc(doc) { gal_prepare_style_walk(doc, offset, &mWalk, true); }
    ~open_walk() { gal_prepare_style_walk(mDoc, 0, nullptr, true); }
    open_walk(const open_walk&) = delete;
    open_walk& operator=(const open_walk&) = delete;
    style_walk* get() { return &mWalk; }

private:
    galley_rec* mDoc;
    style_walk mWalk{};
};

} // namespace

TEST(GalParProcsTest, WhereTabsEnd)
{
    struct tab_case {
        std::vector<tab_rec> tabs;
        int64_t def_tab_space;
        int64_t left_indent;
        int64_t first_indent;
        int64_t position;
        int64_t end;
        int64_t reference;
    };
    const std::vector<tab_case> cases = {
        {{{1, 0, 72, 0}, {1, 0, 144, 0}}, 24, 0, 0, 100, 144, 0x8001},
        {{}, 24, 0, 0, 100, 120, 0},
        {{}, 0, 0, 0, 100, 102, 0},                 // a spacing of 0 counts as 1
        {{{3, 0, 300, 0}}, 24, 0, 0, 100, 260, 0x8000}, // right: the 40 units after it end there
        {{{2, 0, 300, 0}}, 24, 0, 0, 100, 280, 0x8000}, // centre: half of them
        {{{3, 0, 120, 0}}, 24, 0, 0, 100, 100, 0x8000}, // never before the tab itself
        {{}, 24, 150, 20, 100, 170, 0},             // the indent stop comes first
        {{{1, 0, 200, 0}}, 24, 150, 0, 100, 150, 0},
    };
    for (const tab_case& c : cases) {
        GalleyTestDocument doc(0, true);
        doc.insert(u"\tabcd", 0);
        par_info par = doc.plain_par();
        par.num_tabs = static_cast<int16_t>(c.tabs.size());
        std::copy(c.tabs.begin(), c.tabs.end(), par.tabs);
        par.def_tab_space = c.def_tab_space;
        par.left_indent = c.left_indent;
        par.first_indent = c.first_indent;
        doc.format_pars_as(0, 5, par);
        open_walk walk(doc.rec(), 0);
        const float widths[5] = {110, 120, 130, 140, 150};
        int64_t reference = -1;
        const char16_t* after = u"abcd";
        EXPECT_EQ(gal_tab_proc(doc.rec(), walk.get(), c.position, 1, 0, after, 4, widths, &reference), c.end)
            << c.position << " " << c.tabs.size() << " " << c.left_indent;
        EXPECT_EQ(reference, c.reference);
    }

    // A tab count beyond the records a format has reads none of the fields after them.
    {
        GalleyTestDocument doc(0, true);
        doc.insert(u"\ta", 0);
        open_walk walk(doc.rec(), 0);
        walk.get()->par->num_tabs = 200;
        walk.get()->par->def_tab_space = 24;
        walk.get()->par->line_spacing = 130; // read as the position of a 34th tab
        int64_t reference = -1;
        EXPECT_EQ(gal_tab_proc(doc.rec(), walk.get(), 100, 1, 0, u"a", 1, nullptr, &reference), 120);
        EXPECT_EQ(reference, 0);
        walk.get()->par->line_spacing = 0;
    }

    // Fixed tabs: every tab is as wide as the spacing.
    GalleyTestDocument fixed(0x10000000, true);
    fixed.insert(u"\ta", 0);
    open_walk walk(fixed.rec(), 0);
    int64_t reference = -1;
    EXPECT_EQ(gal_tab_proc(fixed.rec(), walk.get(), 100, 1, 0, u"a", 1, nullptr, &reference),
        100 + walk.get()->par->def_tab_space);
}

TEST(GalParProcsTest, FormatHelpers)
{
    GalleyTestDocument doc(0, true);
    doc.insert(u"ABcd\rx\r", 0);

    // Case change by slots 15 and 16; class bit 0x2000 keeps the case.
    style_info upper = doc.style_with(15, 1);
    memory_ref changed = gal_case_change(doc.rec(), &upper, u"abC d", 5);
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(std::u16string(galley_record<char16_t>(changed), 5), u"ABC D");
    style_info lower = doc.style_with(16, 1);
    EXPECT_EQ(gal_case_change(doc.rec(), &lower, u"AbC", 3), changed);
    EXPECT_EQ(std::u16string(galley_record<char16_t>(changed), 3), u"abc");
    upper.class_bits |= 0x2000;
    EXPECT_EQ(gal_case_change(doc.rec(), &upper, u"abc", 3), nullptr);
    const style_info plain = doc.plain_style();
    EXPECT_EQ(gal_case_change(doc.rec(), &plain, u"abc", 3), nullptr);

    // Point sizes after the relative-size slot.
    for (const auto& [point, relative, points] : {std::tuple<int64_t, int16_t, int64_t>{12 << 16, 6, 6}, {12 << 16, 0, 12},
             {0, 0, 12}, {10 << 16, 24, 20}}) {
        style_info sized = doc.plain_style();
        sized.point = point;
        sized.styles[20] = relative;
        EXPECT_EQ(gal_style_points(doc.rec(), &sized), points) << point << " " << relative;
    }

    // Runs of one class under the upper-case mask.
    open_walk walk(doc.rec(), 0);
    int64_t kind = -1;
    EXPECT_EQ(gal_same_class_run(doc.rec(), walk.get(), u"ABcd", 0, 4, &kind), 2);
    EXPECT_EQ(kind, 0x100000);
    gal_walk_to(walk.get(), 2);
    EXPECT_EQ(gal_same_class_run(doc.rec(), walk.get(), u"cd\r", 0, 2, &kind), 2);
    EXPECT_EQ(kind, 0);

    EXPECT_EQ(gal_count_char(doc.block(0), u'\r'), 2);
    EXPECT_EQ(gal_count_char(doc.block(0), u'z'), 0);
}

TEST(GalParProcsTest, LinesCarriedAndLeftAtPageBreaks)
{
    struct keep_case {
        int16_t carried;
        int16_t left;
        const char16_t* third;   // the paragraph that meets the page break
        int64_t repeat;          // the page of its first line
    };
    // Three lines a page; the third paragraph starts on the first page's last line.
    for (const keep_case& c : {keep_case{2, 0, u"aaaa bbbb cccc", 1}, keep_case{0, 2, u"aaaa bbbb cccc dddd eeee", 1},
             keep_case{0, 1, u"aaaa bbbb cccc dddd eeee", 0}, keep_case{2, 0, u"aaaa bbbb cccc dddd eeee", 0},
             keep_case{2, 2, u"aaaa bbbb cccc dddd eeee ffff gggg hhhh", 0}}) {
        GalleyTestDocument doc(0, true);
        set_page(doc, 3 * procs_line_height, ten_chars, 10);
        doc->doc_info.keep_lines_carried = c.carried;
        doc->doc_info.keep_lines_left = c.left;
        doc.insert(u"a\rb\r", 0);
        doc.append(c.third);
        const std::vector<laid_line> lines = lay_out(doc);
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[2].repeat, c.repeat) << c.carried << " " << c.left << " " << std::u16string(c.third).size();
        EXPECT_EQ(doc->doc_info.forced_break, 0);
        EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
    }

    // The first paragraph of the text stays where it is.
    GalleyTestDocument first(0, true);
    set_page(first, 3 * procs_line_height, ten_chars, 10);
    first->doc_info.keep_lines_carried = 2;
    first.insert(u"aaaa bbbb cccc dddd eeee ffff gggg", 0);
    EXPECT_EQ(lay_out(first)[0].repeat, 0);
}

TEST(GalParProcsTest, OverflowCount)
{
    struct overflow_case {
        const char16_t* text;
        int64_t count;
    };
    // A page three lines tall that keeps its size.
    for (const overflow_case& c : {overflow_case{u"a\rb\rc", 0}, overflow_case{u"a\rb\rc\rd\re", 3}, overflow_case{u"a\rb\rc\r", -1}}) {
        GalleyTestDocument doc(0, true);
        set_page(doc, 3 * procs_line_height, ten_chars);
        doc->doc_info.info_flags |= gal_info_keep_last_page;
        doc->state |= 0x2000;
        doc->doc_info.overflow_count = 99;
        doc.insert(c.text, 0);
        const std::vector<laid_line> lines = lay_out(doc);
        EXPECT_EQ(doc->doc_info.overflow_count, c.count) << lines.back() << std::u16string(c.text).size();
    }
}
