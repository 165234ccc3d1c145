/*
 * Streams gather text, formats, links and objects apart from the document and insert them together
 * when the stream ends; the main test holds that result against the same pieces inserted one by
 * one. formats_of turns a piece into optional formats, stream_piece hands them to gal_stream_text,
 * and looks reads a document back character by character. The order of calls matters: between
 * gal_begin_stream and gal_end_stream a piece is held back, while without an open stream the same
 * call inserts at the caret at once.
 */
#include "galley/embeds/GalEmbedFixture.h"
#include "galley/support/GalleyDocumentCheck.h"
#include "galley/support/GalleyTestDocument.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// The bit of the document's state checked after streams have ended: off again, unless the document
// had it on before the first stream began.
constexpr int64_t bulk_insertions = 0x1000;

font_rec font_named(const GalleyTestDocument& doc, const std::u16string& name)
{
    // Starting from record 0 keeps everything but the name as the document's first font has it.
    font_rec font = *galley_record<font_rec>(doc->fonts, 0);
    std::fill(std::begin(font.font_name), std::end(font.font_name), u'\0');
    // The first unit is the length and the name follows it: u"Mono" is stored as 4, M, o, n, o. A
    // name has to leave room for that unit in the array.
    font.font_name[0] = char16_t(name.size());
    std::copy(name.begin(), name.end(), font.font_name + 1);
    return font;
}

struct piece {
    std::u16string text;
    int style_slot;         // -1: no format; 99: the plain format
    std::u16string font;    // empty: no font
    int64_t indent;         // -1: no paragraph format
};

// An empty member becomes a null pointer in stream_piece and means that the piece brings no such
// format, which is not the same as bringing the plain one.
struct formats {
    std::optional<style_info> style;
    std::optional<font_rec> font;
    std::optional<par_info> par;
};

formats formats_of(const GalleyTestDocument& doc, const piece& p)
{
    formats f;
    if (p.style_slot == 99)
        f.style = doc.plain_style();
    else if (p.style_slot >= 0)
        f.style = doc.style_with(p.style_slot);
    if (!p.font.empty())
        f.font = font_named(doc, p.font);
    if (p.indent >= 0) {
        par_info par = doc.plain_par();
        par.left_indent = p.indent;
        f.par = par;
    }
    return f;
}

int64_t stream_piece(GalleyTestDocument& doc, const piece& p, int16_t draw_mode = gal_draw_none)
{
    // Has to live until the call returns, since the pointers passed lead into it.
    const formats f = formats_of(doc, p);
    return gal_stream_text(doc.ref(), p.text.data(), int64_t(p.text.size()), f.font ? &*f.font : nullptr,
        f.style ? &*f.style : nullptr, f.par ? &*f.par : nullptr, draw_mode);
}

// What each character looks like: its character, style slots 0-3, font name and left indent.
std::vector<std::string> looks(const GalleyTestDocument& doc)
{
    // Looks hold the values of the formats and not their indexes, because two documents may keep
    // equal formats at different places in their tables.
    std::vector<std::string> out;
    const std::u16string text = doc.text();
    for (int64_t i = 0; i < int64_t(text.size()); ++i) {
        const style_info* style = galley_record<style_info>(doc->styles, doc.style_index_at(i));
        // A font index below 0 is read as font record 0.
        const font_rec* font = galley_record<font_rec>(doc->fonts, std::max<int16_t>(style->font_index, 0));
        const par_info* par = galley_record<par_info>(doc->pars, doc.par_index_at(i));
        std::string look(1, char(text[size_t(i)] == u'\r' ? '|' : text[size_t(i)]));
        for (int slot = 0; slot < 4; ++slot)
            look += std::to_string(style->styles[slot]) + ",";
        look += std::string(font->font_name + 1, font->font_name + 1 + font->font_name[0]) + ",";
        look += std::to_string(par->left_indent);
        out.push_back(look);
    }
    return out;
}

// Pieces as an importer hands them over: formats and fonts change anywhere, and a paragraph's
// format comes with the piece that ends it (piece by piece, a paragraph format given earlier would
// also reach the text after the insertion point, which shares the paragraph until it is ended).
const std::vector<piece> mixed_pieces = {
    {u"one ", 0, u"", -1},
    {u"two\r", -1, u"", 10},
    {u"three ", -1, u"Mono", -1},
    {u"four\r", -1, u"", 20},
    {u"five ", 1, u"Serif", -1},
    {u"six", -1, u"", -1},
    {u"\r", 99, u"", 40},
    {u"seven", 99, u"", -1},
    {u" eight\r", 2, u"", 0},
    {u"\r", -1, u"", 30},
};

// The first character whose look differs, with both looks; empty when none does.
std::string first_difference(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    // Goes through the length both have in common first, so a differing character is reported
    // before a mere difference in length.
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            return std::to_string(i) + ": " + a[i] + " / " + b[i];
    return a.size() == b.size() ? "" : "lengths " + std::to_string(a.size()) + " / " + std::to_string(b.size());
}

TEST(GalStreamTest, PiecesInAStreamEndAsTheyWouldPieceByPiece)
{
    // Many pieces over small text blocks: the stream spans several blocks of its own.
    std::vector<piece> pieces;
    // A round is 41 characters, so twelve rounds make 492, and with a block limit of 40 they need
    // more than ten blocks.
    for (int round = 0; round < 12; ++round)
        for (const piece& p : mixed_pieces)
            pieces.push_back(p);
    // Before the text, inside "head", just before its paragraph end, at the start of "tail", and
    // after the last character.
    for (int64_t offset : {0, 2, 4, 5, 9}) {
        SCOPED_TRACE(offset);
        GalleyTestDocument streamed;
        GalleyTestDocument inserted;
        for (GalleyTestDocument* doc : {&streamed, &inserted}) {
            doc->globals()->block_limit = 40;
            doc->append(u"head\rtail");
            // The second paragraph gets an indent of its own, so a paragraph format that leaks
            // across the edge of the insertion shows up in the looks.
            doc->format_pars_as(5, 9, [&] {
                par_info par = doc->plain_par();
                par.left_indent = 7;
                return par;
            }());
            doc->format_as(0, 2, doc->style_with(3));
            // Pieces inserted without a stream go to the caret, so it has to stand where the
            // stream is opened in the other document.
            doc->set_caret(offset);
        }
        gal_begin_stream(streamed.ref(), offset);
        for (const piece& p : pieces)
            EXPECT_EQ(stream_piece(streamed, p), 0);
        EXPECT_EQ(streamed.text(), u"head\rtail") << "nothing reaches the text before the stream closes";
        gal_end_stream(streamed.ref(), false, gal_draw_none);
        // No stream is open on this document: a piece goes in at once, the call answers 1 instead
        // of 0, and the next piece follows at the moved caret.
        for (const piece& p : pieces)
            EXPECT_EQ(stream_piece(inserted, p), 1);

        EXPECT_EQ(streamed.text(), inserted.text());
        EXPECT_EQ(first_difference(looks(streamed), looks(inserted)), "");
        EXPECT_EQ(gal_selection_start(streamed.ref()), gal_selection_start(inserted.ref()));
        EXPECT_GT(streamed.block_count(), 10);
        EXPECT_EQ(streamed->state & bulk_insertions, 0);
        EXPECT_GALLEY_DOCUMENT_SOUND(streamed.ref());
        EXPECT_GALLEY_DOCUMENT_SOUND(inserted.ref());
    }
}

TEST(GalStreamTest, AStreamChangesFormatWhereItsPiecesDo)
{
    GalleyTestDocument doc;
    doc.append(u"AB\rCD");
    const int64_t bold_after = doc.format_as(3, 5, doc.style_with(0));
    par_info wide = doc.plain_par();
    wide.left_indent = 30;
    const int64_t wide_after = doc.format_pars_as(3, 5, wide);
    // Offset 4 lies between C and D, inside both the bold run and the indented paragraph, so both
    // formats have to go on after the insertion.
    gal_begin_stream(doc.ref(), 4);
    stream_piece(doc, {u"abc", 1, u"", -1});
    stream_piece(doc, {u"def", 2, u"", -1});
    // With true the caret stays at the stream's start; with false, as in the other tests, it ends
    // up after the inserted text.
    gal_end_stream(doc.ref(), true, gal_draw_none);
    EXPECT_EQ(doc.text(), u"AB\rCabcdefD");
    // At 4, "abc" takes 4 to 6 and "def" 7 to 9. D moves to 10, where a new run has to start with
    // the bold record that C still uses.
    const auto runs = doc.style_runs();
    const int64_t italic = doc.style_index_at(4);
    const int64_t underline = doc.style_index_at(7);
    EXPECT_EQ(galley_record<style_info>(doc->styles, italic)->styles[1], -1);
    EXPECT_EQ(galley_record<style_info>(doc->styles, underline)->styles[2], -1);
    EXPECT_EQ(runs, (std::vector<std::pair<int64_t, int64_t>>{{0, 0}, {3, bold_after}, {4, italic}, {7, underline},
                        {10, bold_after}}))
        << "one change 3 characters into the stream; the text after it keeps its format";
    EXPECT_EQ(doc.par_index_at(10), wide_after);
    EXPECT_EQ(gal_selection_start(doc.ref()), 4) << "the caret at the stream's start";

    // A paragraph format stays the stream's current one for the paragraphs after it.
    gal_begin_stream(doc.ref(), 3);
    stream_piece(doc, {u"x\r", -1, u"", 50});
    stream_piece(doc, {u"y\r", -1, u"", -1});
    gal_end_stream(doc.ref(), false, gal_draw_none);
    EXPECT_EQ(doc.text(), u"AB\rx\ry\rCabcdefD");
    // Offset 5 is the y, whose piece brought no paragraph format: it takes the 50 given with the
    // x.
    for (int64_t offset : {3, 5})
        EXPECT_EQ(galley_record<par_info>(doc->pars, doc.par_index_at(offset))->left_indent, 50) << offset;
    EXPECT_EQ(doc.par_index_at(7), wide_after);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

TEST(GalStreamTest, EmptyStreamsAndPiecesChangeNothing)
{
    GalleyTestDocument doc;
    doc.append(u"keep this");
    doc.format_as(2, 4, doc.style_with(0));
    doc.set_caret(3);
    const auto runs = doc.style_runs();
    const int64_t changes = doc->change_count;
    // Opened away from the caret at 3, so that an empty stream which moved the caret would be
    // noticed.
    gal_begin_stream(doc.ref(), 5);
    // The length decides: with 0 nothing is taken, though the pointer leads to a character.
    EXPECT_EQ(gal_stream_text(doc.ref(), u"x", 0, nullptr, nullptr, nullptr, gal_draw_none), 0);
    gal_end_stream(doc.ref(), false, gal_draw_none);
    EXPECT_EQ(gal_stream_text(doc.ref(), u"x", 0, nullptr, nullptr, nullptr, gal_draw_none), 0)
        << "no stream, no count";
    EXPECT_EQ(doc.text(), u"keep this");
    EXPECT_EQ(doc.style_runs(), runs);
    EXPECT_EQ(doc->change_count, changes);
    EXPECT_EQ(gal_selection_start(doc.ref()), 3);
    EXPECT_EQ(doc->stream_list, nullptr);
    EXPECT_EQ(doc->state & bulk_insertions, 0);
    gal_end_stream(doc.ref(), false, gal_draw_none); // no stream open: nothing happens
    EXPECT_EQ(doc.text(), u"keep this");
}

TEST(GalStreamTest, StreamsNestAndBringTheirLinks)
{
    GalleyTestDocument doc;
    doc.append(u"0123456789");
    // Covers "67" and ends at 8, exactly where the inner stream will be opened.
    const gal_select_pair later{6, 8};
    gal_new_target_link(doc.ref(), &later, u"later", nullptr, 0, false);
    doc->state |= bulk_insertions; // the document's own bulk insertion outlives the streams

    gal_begin_stream(doc.ref(), 2);
    stream_piece(doc, {u"outer", -1, u"", -1});
    // Opened while the outer stream is unfinished. An end closes the stream opened last, so the
    // inner text enters the document first, and 8 still counts in the text without "outer".
    gal_begin_stream(doc.ref(), 8);
    stream_piece(doc, {u"inner", -1, u"", -1});
    // A link the inner stream holds, over its "nn".
    auto* stream = galley_record<gal_stream_rec>(doc->stream_list);
    // Offsets in a stream's links count from the stream's own text: 1 to 3 becomes 9 to 11 once it
    // is inserted at 8.
    link_rec link{};
    link.start = 1;
    link.end = 3;
    link.name[0] = u'L';
    *static_cast<link_rec*>(gal_append_memory(stream->source_links, 1, false)) = link;
    // The append gives a pointer into the links' memory, which is unlocked only after the record
    // has been written through it.
    gal_unlock_memory(stream->source_links);
    gal_end_stream(doc.ref(), false, gal_draw_none);
    EXPECT_EQ(doc.text(), u"01234567inner89");
    EXPECT_EQ(gal_selection_start(doc.ref()), 13) << "the caret after the inserted text";
    link_rec found{};
    ASSERT_EQ(gal_get_link(doc.ref(), gal_source_list, 9, 0, &found), 1);
    EXPECT_EQ(std::make_pair(found.start, found.end), std::make_pair(int64_t(9), int64_t(11)));
    EXPECT_EQ(gal_get_link(doc.ref(), gal_target_list, 7, 0, &found), 1);
    EXPECT_EQ(found.end, 8) << "the link ending at the stream's offset does not grow";

    gal_end_stream(doc.ref(), false, gal_draw_none);
    // Five characters inserted at 2 push both links along: the inner one from 9 to 14, "later"
    // from 6 to 11.
    EXPECT_EQ(doc.text(), u"01outer234567inner89");
    EXPECT_EQ(gal_get_link(doc.ref(), gal_source_list, 14, 0, &found), 1);
    EXPECT_EQ(found.start, 14);
    EXPECT_EQ(gal_get_link(doc.ref(), gal_target_list, 11, 0, &found), 1);
    EXPECT_EQ(found.start, 11);
    EXPECT_NE(doc->state & bulk_insertions, 0);
    // The test set this bit itself, so it also takes it away.
    doc->state &= ~bulk_insertions;
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

TEST(GalStreamTest, ObjectsTravelInAStreamAsTheirTwoCharacters)
{
    EmbedDocument doc(u"ab");
    const rectangle size{{0, 0}, {10, 20}};
    gal_begin_stream(doc.ref(), 1);
    stream_piece(doc, {u"x", -1, u"", -1});
    memory_ref object = nullptr;
    EXPECT_EQ(gal_stream_embed(doc.ref(), nullptr, 0, gal_recording_embed_callback, &size, &object, nullptr,
                  gal_draw_none),
        0);
    ASSERT_NE(object, nullptr);
    stream_piece(doc, {u"y", 0, u"", -1});
    EXPECT_EQ(doc.text(), u"ab");
    gal_end_stream(doc.ref(), false, gal_draw_none);
    EXPECT_EQ(doc.text(), u"ax[]yb");
    const gal_select_pair all{0, 6};
    int64_t offset = -1;
    style_info format{};
    EXPECT_EQ(gal_count_embeds(doc.ref(), &all), 1);
    // Objects are counted from 1, and an object's offset is that of its first character: 2 in
    // "ax[]yb".
    EXPECT_EQ(gal_get_embed_ref(doc.ref(), &all, 1, &offset, &format), object);
    EXPECT_EQ(offset, 2);
    EXPECT_EQ(doc.object(object)->width, 20);
    EXPECT_EQ(format.styles[0], 0) << "the object takes the document's default format";
    EXPECT_EQ(doc.format_at(4)->styles[0], -1);
    const auto verbs = gal_embed_log().verbs();
    EXPECT_NE(std::find(verbs.begin(), verbs.end(), gal_embed_inserted), verbs.end());

    // Without a stream the object is inserted at once, over the range given.
    memory_ref second = nullptr;
    // Covers just the x. The new object takes 1 and 2 and the older one moves to 3, which is why
    // number 1 is now the second object.
    const gal_select_pair x{1, 2};
    EXPECT_EQ(gal_stream_embed(doc.ref(), &x, 0, nullptr, &size, &second, nullptr, gal_draw_none), 1);
    EXPECT_EQ(doc.text(), u"a[][]yb");
    const gal_select_pair now{0, 7};
    EXPECT_EQ(gal_count_embeds(doc.ref(), &now), 2);
    EXPECT_EQ(gal_get_embed_ref(doc.ref(), &now, 1, &offset, &format), second);
    EXPECT_EQ(offset, 1);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

} // namespace
