#include "galley/copying/GalCopyFixture.h"
#include "galley/copying/gal_copy_internal.h"
#include "galley/memory/gal_frame.h"
#include "galley/support/GalleyDocumentState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using pairs = std::vector<std::pair<int64_t, int64_t>>;

std::u16string letters(int64_t count)
{
    std::u16string text;
    for (int64_t i = 0; i < count; ++i)
        text += (i % 50 == 49) ? u'\r' : char16_t(u'a' + i % 26);
    return text;
}

font_rec named_font(const std::u16string& name)
{
    font_rec font{};
    font.font_name[0] = char16_t(name.size());
    std::copy(name.begin(), name.end(), font.font_name + 1);
    return font;
}

TEST(GalCopyTest, TwoRangesMakeOneDocumentThatKeepsWhereTheyWere)
{
    SelectionDocument doc(u"0123456789ABCDEF");
    const int64_t bold = doc.format_as(3, 5, doc.style_with(0));
    PairList ranges(doc.globals()->manager, {{2, 7}, {15, 12}});

    OwnedDocument copy(gal_copy(doc.ref(), nullptr, ranges.get()));
    ASSERT_TRUE(copy);
    EXPECT_EQ(text_of(copy.get()), u"23456CDE");
    EXPECT_EQ(pairs_of(copy->further_ref), (pairs{{0, 5}, {10, 13}}));
    const std::vector<CharFormat> formats = char_formats(copy.get());
    const std::vector<CharFormat> source = char_formats(doc.ref());
    for (int64_t i = 0; i < 8; ++i)
        EXPECT_EQ(formats[size_t(i)], source[size_t(i < 5 ? 2 + i : 7 + i)]) << i;
    EXPECT_NE(bold, 0);
    EXPECT_GALLEY_DOCUMENT_SOUND(copy.get());
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());

    // The selection is copied when no ranges are given; an insertion point copies nothing.
    doc.select(4, 9);
    OwnedDocument selected(gal_copy(doc.ref(), nullptr, nullptr));
    ASSERT_TRUE(selected);
    EXPECT_EQ(text_of(selected.get()), u"45678");
    doc.set_caret(3);
    EXPECT_EQ(gal_copy(doc.ref(), nullptr, nullptr), nullptr);
    EXPECT_EQ(gal_copy(doc.ref(), doc.ref(), ranges.get()), nullptr);
    EXPECT_EQ(doc.text(), u"0123456789ABCDEF");
}

// Runs of many formats, each met again after others: every copied character takes its format,
// and the copy holds each format met once, numbered in the order the copy first met it: for as
// many formats as a copy looks up in turn, and for more.
TEST(GalCopyTest, EveryFormatMetIsCopiedOnceInTheOrderFirstMet)
{
    for (const int distinct : {3, 16, 17, 40}) {
        SCOPED_TRACE(distinct);
        const int runs = 3 * distinct;
        SelectionDocument doc(std::u16string(size_t(2 * runs), u'x'));
        for (int k = 0; k < runs; ++k)
            doc.format_as(2 * k, 2 * k + 2, doc.style_with(0, int16_t(1 + (7 * k) % distinct)));
        PairList whole(doc.globals()->manager, {{0, 2 * runs}});
        OwnedDocument copy(gal_copy(doc.ref(), nullptr, whole.get()));
        ASSERT_TRUE(copy);
        EXPECT_EQ(char_formats(copy.get()), char_formats(doc.ref()));
        std::vector<int64_t> first_met;
        for (int64_t i = 0; i + 1 < gal_get_memory_size(copy->style_runs); ++i) {
            const int64_t index = galley_record<style_run>(copy->style_runs, i)->index;
            if (std::find(first_met.begin(), first_met.end(), index) == first_met.end())
                first_met.push_back(index);
        }
        ASSERT_EQ(first_met.size(), size_t(distinct));
        for (int i = 0; i < distinct; ++i) {
            EXPECT_EQ(first_met[size_t(i)], i + 1);
            EXPECT_EQ(galley_record<style_info>(copy->styles, i + 1)->styles[0], 1 + (7 * i) % distinct);
        }
        EXPECT_GALLEY_DOCUMENT_SOUND(copy.get());
    }
}

TEST(GalCopyTest, PastedPartsKeepTheirDistance)
{
    SelectionDocument doc(u"0123456789ABCDEF");
    PairList ranges(doc.globals()->manager, {{2, 7}, {12, 15}});
    OwnedDocument copy(gal_copy(doc.ref(), nullptr, ranges.get()));
    OwnedDocument target(gal_new_default(doc.globals()));
    const std::u16string before = u"abcdefghijklmnopqrst";
    gal_insert(target.get(), before.data(), int64_t(before.size()), 0, gal_insert_data, 0, 0);
    const int64_t changes = gal_get_change_count(target.get());

    gal_paste_doc(target.get(), copy.get(), 1, 0, 0);
    std::u16string expected = before;
    expected.insert(1, u"23456");
    expected.insert(11, u"CDE");
    EXPECT_EQ(text_of(target.get()), expected);
    EXPECT_EQ(gal_get_change_count(target.get()), changes + 1);
    EXPECT_GALLEY_DOCUMENT_SOUND(target.get());

    // A second part that would land past the end goes at the end.
    OwnedDocument small(gal_new_default(doc.globals()));
    gal_insert(small.get(), u"xy", 2, 0, gal_insert_data, 0, 0);
    gal_paste_doc(small.get(), copy.get(), 1, 0, 0);
    EXPECT_EQ(text_of(small.get()), u"x23456yCDE");
    EXPECT_GALLEY_DOCUMENT_SOUND(small.get());

    // A document pasted into itself inserts its whole text as it was.
    gal_paste_doc(small.get(), small.get(), 2, 0, 0);
    EXPECT_EQ(text_of(small.get()), u"x2x23456yCDE3456yCDE");
    EXPECT_GALLEY_DOCUMENT_SOUND(small.get());
}

TEST(GalCopyTest, StylesParagraphsFontsAndLinksTravelWithTheText)
{
    SelectionDocument doc(u"one\rtwo\rthree");
    font_rec mono = named_font(u"Mono Test");
    style_info italic = doc.style_with(1);
    italic.font_index = static_cast<int16_t>(gal_find_or_add_font(doc.rec(), &mono));
    doc.format_as(4, 7, italic);
    par_info centred = doc.plain_par();
    centred.justification = 1;
    doc.format_pars_as(4, 6, centred);
    link_rec link{};
    link.start = 5;
    link.end = 7;
    link.name[0] = u'L';
    auto* room = static_cast<link_rec*>(gal_insert_memory(doc->source_links, 0, 1));
    gal_unlock_memory(doc->source_links);
    *room = link;
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());

    // The target's font list holds another font first, so the copied style's font moves.
    OwnedDocument target(gal_new_default(doc.globals()));
    font_rec other = named_font(u"Other Test");
    gal_find_or_add_font(target.rec(), &other);
    gal_insert(target.get(), u"[]", 2, 0, gal_insert_data, 0, 0);
    OwnedDocument copy(gal_copy(doc.ref(), nullptr, PairList(doc.globals()->manager, {{4, 10}}).get()));
    gal_paste_doc(target.get(), copy.get(), 1, 0, 0);

    EXPECT_EQ(text_of(target.get()), u"[two\rth]");
    const std::vector<CharFormat> source = char_formats(doc.ref());
    const std::vector<CharFormat> pasted = char_formats(target.get());
    for (int64_t i = 0; i < 6; ++i)
        EXPECT_EQ(pasted[size_t(1 + i)], source[size_t(4 + i)]) << i;
    EXPECT_EQ(pasted[1].font, u"Mono Test");
    // The paragraph the paste began in keeps its format; the paragraph the pasted text ends
    // ("th]") keeps the target's.
    const auto pars = par_formats(target.get());
    EXPECT_EQ(pars[0].first, 0);
    EXPECT_EQ(pars[6].first, 0);
    const link_rec* moved = galley_record<link_rec>(target->source_links, 0);
    EXPECT_EQ(gal_get_memory_size(target->source_links), 2);
    EXPECT_EQ(std::make_pair(moved->start, moved->end), std::make_pair(int64_t(2), int64_t(4)));
    EXPECT_EQ(moved->name[0], u'L');
    EXPECT_GALLEY_DOCUMENT_SOUND(target.get());

    // Pasted at a paragraph start, the copied paragraph takes its format along.
    OwnedDocument fresh(gal_new_default(doc.globals()));
    gal_paste_doc(fresh.get(), copy.get(), 0, 0, 0);
    EXPECT_EQ(par_formats(fresh.get())[0].first, 1);
    EXPECT_EQ(par_formats(fresh.get())[4].first, 0);
    EXPECT_GALLEY_DOCUMENT_SOUND(fresh.get());
}

// The reasons a paragraph format's copy procedure hears; a paste marks the copy it is shown.
std::vector<int64_t>& heard_reasons()
{
    static std::vector<int64_t> reasons;
    return reasons;
}

void marking_par_duplicate(galley_rec*, galley_rec*, int64_t reason, memory_ref, par_info* par)
{
    heard_reasons().push_back(reason);
    if (reason == 6)
        par->par_value5 = 77;
}

TEST(GalCopyTest, CopiedParagraphFormatsPassTheirCopyProcedureFirst)
{
    SelectionDocument doc(u"one\rtwo\rthree");
    par_info marked = doc.plain_par();
    marked.justification = 1;
    marked.par_procs.par_duplicate_proc = marking_par_duplicate;
    doc.format_pars_as(4, 6, marked);
    heard_reasons().clear();

    OwnedDocument copy(gal_copy(doc.ref(), nullptr, PairList(doc.globals()->manager, {{4, 8}}).get()));
    OwnedDocument target(gal_new_default(doc.globals()));
    gal_paste_doc(target.get(), copy.get(), 0, 0, 0);

    const std::vector<int64_t>& reasons = heard_reasons();
    const auto copied = std::find(reasons.begin(), reasons.end(), 5);
    EXPECT_NE(copied, reasons.end());
    EXPECT_NE(std::find(copied, reasons.end(), 6), reasons.end());
    // The paragraph pasted at the start is given the copy as the procedure left it.
    const par_info* pasted = galley_record<par_info>(target->pars, gal_find_run(target->par_runs, 0, nullptr)->index);
    EXPECT_EQ(pasted->justification, 1);
    EXPECT_EQ(pasted->par_value5, 77);
    EXPECT_GALLEY_DOCUMENT_SOUND(target.get());
}

// Marks the copy of a paragraph format that its copy procedure is shown.
void copy_marking_par_duplicate(galley_rec*, galley_rec*, int64_t reason, memory_ref, par_info* par)
{
    if (reason == 5)
        par->par_value5 = 55;
}

// Two roads to one copy: a copy into a new text writes its style runs and paragraph formats in
// order in one go, and leaves the text (records, runs, use counts, change count, invalidated
// blocks) that the general change of each piece and paragraph leaves, whether the copy makes the new text or is given one,
// for ranges that start and end inside paragraphs or at their edges, hold one paragraph or a
// part of one, reach the last paragraph, and meet formats equal to the new text's own, repeated,
// styled at the edges, in fonts of their own and marked by their copy procedure; a copy into a
// text holding text and another font finds each font as the general road does.
TEST(GalCopyTest, ACopyIntoANewTextWritesTheRunsAndFormatsTheGeneralChangesWould)
{
    //                          0    5    10   15   20     27   32
    for (const std::u16string& text : {std::u16string(u"one\rtwo\rthree\rfour\rfive\rsix\rseven"),
             std::u16string(u"one\rtwo\rthree\rfour\rfive\rsix\rseven\r")}) {
        SelectionDocument doc(text);
        par_info centred = doc.plain_par();
        centred.justification = 1;
        par_info indented = doc.plain_par();
        indented.left_indent = 12;
        par_info marked = centred;
        marked.par_procs.par_duplicate_proc = copy_marking_par_duplicate;
        doc.format_pars_as(4, 5, centred);
        doc.format_pars_as(8, 9, centred);
        doc.format_pars_as(14, 15, indented);
        doc.format_pars_as(19, 20, marked);
        doc.format_pars_as(24, 25, indented);
        doc.format_as(0, 2, doc.style_with(1));
        doc.format_as(6, 12, doc.style_with(2));
        doc.format_as(27, 28, doc.style_with(1));
        // Two formats in a font of their own, one of them styled at a range's edge.
        font_rec mono = named_font(u"Mono Test");
        style_info in_mono = doc.style_with(3);
        in_mono.font_index = static_cast<int16_t>(gal_find_or_add_font(doc.rec(), &mono));
        doc.format_as(10, 12, in_mono);
        in_mono.styles[4] = -1;
        doc.format_as(15, 17, in_mono);
        const int64_t size = doc->text_size;
        for (const gal_select_pair range : std::vector<gal_select_pair>{{0, size}, {0, 4}, {0, 3}, {4, 8}, {5, 7},
                 {2, 17}, {6, size}, {14, 24}, {19, 20}, {0, 1}, {size - 1, size}, {27, size}, {8, 8}}) {
            SCOPED_TRACE(testing::Message() << int64_t(text.size()) << " [" << range.start << ", " << range.end << ")");
            // The copy made, given a new text, or given a text holding text and another font.
            for (const int target : {0, 1, 2}) {
                std::string states[2];
                for (const auto road : {gal_copy_internal::copy_road::in_order_when_new, gal_copy_internal::copy_road::general}) {
                    OwnedDocument given(target > 0 ? gal_new_default(doc.globals()) : nullptr);
                    if (target == 2) {
                        font_rec other = named_font(u"Other Test");
                        gal_find_or_add_font(given.rec(), &other);
                        gal_insert(given.get(), u"[]\r", 3, 0, gal_insert_data, 0, 0);
                    }
                    const memory_ref copy = gal_with_frame(doc.globals()->manager, doc.ref(), [&] {
                        return gal_copy_internal::copy_ranges(doc.rec(), given.get(), {range}, road);
                    });
                    OwnedDocument owned(target > 0 ? nullptr : copy);
                    EXPECT_GALLEY_DOCUMENT_SOUND(copy);
                    states[road == gal_copy_internal::copy_road::general] = GalleyDocumentState(copy);
                }
                EXPECT_EQ(states[0], states[1]) << "target " << target;
            }
        }
    }
}

// Copies a range into a new text on the in-order road and on the general road: both give one
// document. With `sound`, each copy is also checked sound (a source with soft paragraph marks
// is not, nor are its copies).
template <typename Document>
void expect_roads_to_a_new_text_agree(Document& doc, gal_select_pair range, bool sound)
{
    std::string states[2];
    for (const auto road : {gal_copy_internal::copy_road::in_order_when_new, gal_copy_internal::copy_road::general}) {
        const memory_ref copy = gal_with_frame(doc.globals()->manager, doc.ref(),
            [&] { return gal_copy_internal::copy_ranges(doc.rec(), nullptr, {range}, road); });
        OwnedDocument owned(copy);
        if (sound) {
            EXPECT_GALLEY_DOCUMENT_SOUND(copy);
        }
        states[road == gal_copy_internal::copy_road::general] = GalleyDocumentState(copy);
    }
    EXPECT_EQ(states[0], states[1]);
}

// The two roads again over copies that hold more paragraphs, style runs and fonts than a copy
// keeps in place before it keeps the rest aside: each paragraph of its own format, a run every
// two characters and a font every few runs, for counts below, at and past those sizes.
TEST(GalCopyTest, ACopyOfManyParagraphsRunsAndFontsWritesWhatTheGeneralChangesWould)
{
    for (const int paragraphs : {3, 16, 17, 40}) {
        SCOPED_TRACE(paragraphs);
        std::u16string text;
        for (int k = 0; k < paragraphs; ++k)
            text += u"abcdef\r";
        SelectionDocument doc(text);
        for (int k = 0; k < paragraphs; ++k) {
            par_info par = doc.plain_par();
            par.left_indent = 6 * (k % 5);
            par.justification = int16_t(k % 3);
            doc.format_pars_as(7 * k, 7 * k + 1, par);
        }
        const int runs = int(text.size()) / 2;
        for (int k = 0; k < runs; ++k) {
            style_info style = doc.style_with(0, int16_t(1 + k % 7));
            if (k % 3 == 0) {
                font_rec font = named_font(u"Font " + std::u16string(1, char16_t(u'A' + k % 12)));
                style.font_index = static_cast<int16_t>(gal_find_or_add_font(doc.rec(), &font));
            }
            doc.format_as(2 * k, 2 * k + 2, style);
        }
        const int64_t size = doc->text_size;
        for (const gal_select_pair range : std::vector<gal_select_pair>{{0, size}, {3, size - 2}, {7, size}}) {
            SCOPED_TRACE(testing::Message() << "[" << range.start << ", " << range.end << ")");
            expect_roads_to_a_new_text_agree(doc, range, true);
        }
    }
}

// Gives the copy of a format with soft paragraphs hard ones: a copy's marks in it end paragraphs
// that the source's do not.
void hardening_style_duplicate(galley_rec*, galley_rec*, int64_t reason, memory_ref, style_info* style)
{
    if (reason == 5)
        style->class_bits &= ~int64_t(0x100);
}

// The two roads again where paragraph marks do not all end paragraphs: marks in a format with
// soft paragraphs, in runs of several marks and at a range's edges, and marks whose copy in the
// new text ends its paragraph where the source's does not. Each piece between marks has a
// paragraph format of its own, so that a copy that took a soft mark for a paragraph's end would
// give the text after it that piece's format.
TEST(GalCopyTest, ACopyOverSoftParagraphMarksWritesWhatTheGeneralChangesWould)
{
    // Marks at 3, 7, 13, 14, 19, 24, 28, 29 and 35.
    const std::u16string text(u"one\rtwo\rthree\r\rfour\rfive\rsix\r\rseven\r");
    for (const bool hardened : {false, true}) {
        SCOPED_TRACE(hardened ? "hardened in the copy" : "soft in the copy");
        SelectionDocument doc(text);
        for (int64_t k = 0, from = 0; from < int64_t(text.size()); ++k) {
            par_info par = doc.plain_par();
            par.left_indent = 4 * (k + 1);
            doc.format_pars_as(from, from + 1, par);
            from = int64_t(text.find(u'\r', size_t(from))) + 1;
        }
        // Marks made soft after their paragraphs took their formats: a paragraph holds the runs
        // of the pieces it joined.
        style_info soft = doc.style_with(2);
        soft.class_bits |= 0x100;
        if (hardened)
            soft.procs.duplicate = hardening_style_duplicate;
        doc.format_as(3, 4, soft);
        doc.format_as(13, 15, soft);
        doc.format_as(28, 29, soft);
        const int64_t size = doc->text_size;
        for (const gal_select_pair range : std::vector<gal_select_pair>{{0, size}, {0, 4}, {0, 8}, {3, 4}, {2, 9}, {4, 16},
                 {13, 14}, {14, 15}, {15, 21}, {12, 30}, {28, size}, {29, size}}) {
            SCOPED_TRACE(testing::Message() << "[" << range.start << ", " << range.end << ")");
            expect_roads_to_a_new_text_agree(doc, range, false);
        }
    }
}

TEST(GalCopyTest, TextOnlyPasteTakesTheDestinationsStyle)
{
    SelectionDocument doc(u"abcdef");
    doc.format_as(0, 6, doc.style_with(0));
    OwnedDocument copy(gal_copy(doc.ref(), nullptr, PairList(doc.globals()->manager, {{1, 4}}).get()));

    for (const bool text_only : {true, false}) {
        SCOPED_TRACE(text_only);
        OwnedDocument same(gal_new_default(doc.globals()));
        gal_insert(same.get(), u"XYZ", 3, 0, gal_insert_data, 0, 0);
        gal_paste_doc(same.get(), copy.get(), 1, text_only, 0);
        EXPECT_EQ(text_of(same.get()), u"XbcdYZ");
        const std::vector<CharFormat> formats = char_formats(same.get());
        EXPECT_EQ(formats[2].slots[0] != 0, !text_only);
        EXPECT_EQ(formats[0].slots[0], 0);
        EXPECT_EQ(formats[5].slots[0], 0);
        EXPECT_GALLEY_DOCUMENT_SOUND(same.get());
    }
}

TEST(GalCopyTest, ProgressIsReportedAboveTwentyFourThousandCharacters)
{
    for (const int64_t size : {int64_t(24000), int64_t(24001)}) {
        SCOPED_TRACE(size);
        SelectionDocument doc(letters(size));
        doc->hooks.progress = record_progress;
        progress_calls().clear();
        OwnedDocument copy(gal_copy(doc.ref(), nullptr, PairList(doc.globals()->manager, {{0, size}}).get()));
        ASSERT_TRUE(copy);
        const auto copied = progress_calls();
        OwnedDocument target(gal_new_default(doc.globals()));
        target->hooks.progress = record_progress;
        progress_calls().clear();
        gal_paste_doc(target.get(), copy.get(), 0, 0, 0);
        const auto pasted = progress_calls();
        EXPECT_EQ(text_of(target.get()), letters(size));
        if (size == 24000) {
            EXPECT_TRUE(copied.empty());
            EXPECT_TRUE(pasted.empty());
            continue;
        }
        ASSERT_GE(copied.size(), 2u);
        EXPECT_EQ(copied.front(), (std::vector<int64_t>{1, 0, size}));
        EXPECT_EQ(copied.back(), (std::vector<int64_t>{1, size, size}));
        ASSERT_GE(pasted.size(), 4u);
        EXPECT_EQ(pasted.front(), (std::vector<int64_t>{2, 0, size}));
        EXPECT_EQ(pasted[pasted.size() - 2], (std::vector<int64_t>{2, size - 1, size}));
        EXPECT_EQ(pasted.back(), (std::vector<int64_t>{2, size, size}));
        for (const auto& call : pasted)
            EXPECT_LE(call[1], size);
    }
}

TEST(GalCopyTest, AFailedCopyLeavesNothingAndAGivenTargetUsable)
{
    SelectionDocument doc(u"abc\rdef");
    doc.format_as(1, 5, doc.style_with(0));
    PairList ranges(doc.globals()->manager, {{0, 7}});
    int64_t failures = 0;
    for (int64_t from = 1; from < 80; ++from) {
        for (const bool given : {false, true}) {
            OwnedDocument target(given ? gal_new_default(doc.globals()) : nullptr);
            const int64_t refs = doc.engine().live_refs();
            doc.engine().failing(from);
            memory_ref copy = gal_copy(doc.ref(), target.get(), ranges.get());
            doc.engine().not_failing();
            if (copy) {
                EXPECT_EQ(text_of(copy), u"abc\rdef");
                if (!given)
                    gal_dispose(copy);
                continue;
            }
            ++failures;
            if (!given)
                EXPECT_EQ(doc.engine().live_refs(), refs) << from;
            else
                EXPECT_GALLEY_DOCUMENT_SOUND(target.get());
            EXPECT_EQ(gal_get_lock_count(doc.ref()), 1) << from;
        }
    }
    EXPECT_GT(failures, 0);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

TEST(GalCopyTest, APasteThatFailsPartWayLeavesSoundRunsAndTheTextItInserted)
{
    SelectionDocument source(u"Abc de\rFgh ij\rKl");
    source.format_as(1, 3, source.style_with(0));
    source.format_as(3, 5, source.style_with(1));
    source.format_as(5, 8, source.style_with(2));
    par_info middle = source.plain_par();
    middle.justification = 1;
    middle.left_indent = 36;
    source.format_pars_as(7, 9, middle);
    int64_t failures = 0;
    for (int64_t from = 1; from < 80; ++from) {
        SelectionDocument doc(u"one\rtwo");
        doc.format_as(0, 3, doc.style_with(3));
        const std::u16string before = doc.text();
        int64_t raised = 0;
        {
            gal_frame outer(doc.globals()->manager);
            doc.engine().failing(from);
            try {
                gal_paste_doc(doc.ref(), source.ref(), 4, 0, 0);
            } catch (const gal_error& error) {
                raised = error.code();
            }
            doc.engine().not_failing();
        }
        if (raised) {
            ++failures;
            EXPECT_EQ(raised, gal_err_out_of_memory);
            const std::u16string after = doc.text();
            EXPECT_TRUE(after == before || after == u"one\rAbc de\rFgh ij\rKltwo") << from;
        } else {
            EXPECT_EQ(doc.text(), u"one\rAbc de\rFgh ij\rKltwo") << from;
        }
        EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref()) << from;
    }
    EXPECT_GT(failures, 0);
    EXPECT_GALLEY_DOCUMENT_SOUND(source.ref());
}

TEST(GalCopyTest, CuttingCopiesAndDeletesButAnInsertionPointCutsNothing)
{
    SelectionDocument doc(u"0123456789");
    const int64_t changes = gal_get_change_count(doc.ref());
    doc.set_caret(4);
    EXPECT_EQ(gal_cut_selection(doc.ref(), nullptr, 0), nullptr);
    EXPECT_EQ(doc.text(), u"0123456789");

    doc.select(2, 5);
    OwnedDocument cut(gal_cut_selection(doc.ref(), nullptr, 0));
    ASSERT_TRUE(cut);
    EXPECT_EQ(text_of(cut.get()), u"234");
    EXPECT_EQ(doc.text(), u"0156789");
    EXPECT_EQ(gal_get_change_count(doc.ref()), changes + 1);

    PairList ranges(doc.globals()->manager, {{0, 1}, {4, 6}});
    OwnedDocument two(gal_cut_selection(doc.ref(), ranges.get(), 0));
    EXPECT_EQ(text_of(two.get()), u"078");
    EXPECT_EQ(doc.text(), u"1569");
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

TEST(GalCopyTest, TextFilterModesDecidePerStylePiece)
{
    SelectionDocument doc(u"abHIDcdWIDe\u00e9f");
    doc->attributes |= gal_attr_hide_hidden;
    doc.format_as(2, 5, doc.style_with(10));
    style_info wide = doc.plain_style();
    wide.char_bytes = 1;
    doc.format_as(7, 10, wide);
    struct row {
        int64_t mode;
        std::u16string text;
    };
    for (const row& r : {row{0, u"abHIDcdWIDe\u00e9f"}, row{1, u"abHIDcde\u00e9f"}, row{3, u"abcdWIDe\u00e9f"},
             row{4, u"abcde\u00e9f"}}) {
        SCOPED_TRACE(r.mode);
        memory_ref text = gal_copy_text(doc.ref(), PairList(doc.globals()->manager, {{0, 13}}).get(), r.mode);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::u16string(galley_record<char16_t>(text), size_t(gal_get_memory_size(text))), r.text);
        gal_dispose_memory(text);
    }
    doc.set_caret(1);
    EXPECT_EQ(gal_copy_text(doc.ref(), nullptr, 0), nullptr);
}

} // namespace
