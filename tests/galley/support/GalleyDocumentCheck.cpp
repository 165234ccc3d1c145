/*
 * Checks that the lists inside a document agree with each other and answers the breaches as text,
 * one to a line, or an empty string when it finds none. GalleyDocumentProblems keeps the document
 * locked while a checker walks the text blocks, both run lists, the paragraph starts, the use
 * counts, the references between records and the stored offsets. All steps write to one stream and
 * a failure in one does not stop the next, so a single call can report several problems.
 */
#include "galley/support/GalleyDocumentCheck.h"

#include "galley/memory/gal_frame.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace {

// The cast is unchecked: T has to be the type that the list was made of, and callers keep the
// index inside the list.
template <class T>
const T* at(memory_ref ref, int64_t index)
{
    return static_cast<const T*>(gal_get_memory_record(ref, index, false));
}

// Serves for one call of problems(): the stream is not emptied, so a second call would repeat the
// first one's lines.
class checker {
public:
    explicit checker(galley_rec* doc) : mDoc(doc) {}

    std::string problems()
    {
        blocks();
        runs(mDoc->style_runs, "style", gal_get_memory_size(mDoc->styles), true);
        runs(mDoc->par_runs, "paragraph", gal_get_memory_size(mDoc->pars), false);
        paragraph_starts();
        use_counts();
        references();
        offsets();
        return mOut.str();
    }

private:
    void fail(const std::string& what) { mOut << what << "\n"; }

    // The blocks must cover the text without gap or overlap: the first begins at 0, each later one
    // where the one before it ended, and the last ends at text_size. Even an empty text needs one
    // block.
    void blocks()
    {
        const int64_t count = gal_get_memory_size(mDoc->text_blocks);
        if (count < 1) {
            fail("no text block");
            return;
        }
        int64_t begin = 0;
        for (int64_t i = 0; i < count; ++i) {
            const text_block* block = at<text_block>(mDoc->text_blocks, i);
            const std::string name = "block " + std::to_string(i);
            const int64_t length = block->end - block->begin;
            if (block->begin != begin)
                fail(name + " begins at " + std::to_string(block->begin) + ", not " + std::to_string(begin));
            if (length < 0 || length > gal_block_max_chars)
                fail(name + " holds " + std::to_string(length) + " characters");
            // A block may have no text memory at all; its length is then not compared with
            // anything.
            if (block->text && gal_get_memory_size(block->text) != length)
                fail(name + " has " + std::to_string(gal_get_memory_size(block->text)) + " characters for a length of " +
                     std::to_string(length));
            // The shortest valid list has two entries, one line start and the end marker.
            if (!block->lines || gal_get_memory_size(block->lines) < 2) {
                fail(name + " has no line list");
            } else {
                // The marker's offset counts from the start of the block: a block over [100, 150)
                // has it at 50.
                const point_start* marker = at<point_start>(block->lines, gal_get_memory_size(block->lines) - 1);
                if (marker->flags != 0xFFFF || marker->offset != length)
                    fail(name + " does not end its lines with the end marker at its length");
            }
            // Goes on from the block's own end even after a failure, so one gap is not reported
            // again for every block behind it.
            begin = block->end;
        }
        if (begin != mDoc->text_size)
            fail("the blocks end at " + std::to_string(begin) + ", the text at " + std::to_string(mDoc->text_size));
    }

    // Serves both run lists. An entry covers the text up to the offset of the next one, and the
    // last entry is a terminator at text size + 2. An empty text therefore still has two entries,
    // a run at 0 and a terminator at 2.
    void runs(memory_ref list, const std::string& side, int64_t records, bool style_side)
    {
        const int64_t count = gal_get_memory_size(list);
        if (count < 2) {
            fail(side + " runs: fewer than two");
            return;
        }
        const int64_t size = mDoc->text_size;
        const bool ends_with_paragraph = (mDoc->attributes & 0x1000000) != 0;
        if (at<style_run>(list, 0)->offset != 0)
            fail(side + " run 0 does not start at 0");
        for (int64_t i = 0; i + 1 < count; ++i) {
            const style_run* run = at<style_run>(list, i);
            const std::string name = side + " run " + std::to_string(i);
            if (run->index >= records)
                fail(name + " names record " + std::to_string(run->index) + " of " + std::to_string(records));
            // The first run has no run before it, and in an empty text it rightly starts at the
            // end, so the checks below do not apply to it.
            if (i == 0)
                continue;
            const style_run* previous = at<style_run>(list, i - 1);
            if (run->offset <= previous->offset)
                fail(name + " does not start after the run before it");
            // Neighbours that name the same record should have been joined into one run.
            if (run->index == previous->index)
                fail(name + " names the record of the run before it");
            // A text that ends with a paragraph end has an empty paragraph behind it, and that one
            // may have its own run. With three characters the last of which ends a paragraph, a
            // paragraph run at 3 is valid but a style run there is not.
            const bool allowed_at_end = !style_side && ends_with_paragraph && run->offset == size;
            if (run->offset >= size && !allowed_at_end)
                fail(name + " starts at " + std::to_string(run->offset) + ", at or past the end of the text");
        }
        const style_run* terminator = at<style_run>(list, count - 1);
        if (terminator->offset != size + 2)
            fail(side + " terminator at " + std::to_string(terminator->offset) + ", not text size + 2");
        if (style_side && terminator->index != at<style_run>(list, count - 2)->index)
            fail("style terminator does not name the last run's record");
    }

    // Answers 0 for an offset outside the blocks or in a block without text.
    char16_t char_at(int64_t offset)
    {
        const int64_t count = gal_get_memory_size(mDoc->text_blocks);
        for (int64_t i = 0; i < count; ++i) {
            const text_block* block = at<text_block>(mDoc->text_blocks, i);
            if (offset >= block->begin && offset < block->end && block->text)
                return *at<char16_t>(block->text, offset - block->begin);
        }
        return 0;
    }

    const style_info* style_at(int64_t offset)
    {
        // An index past the list falls back to record 0. The bad index has been reported by runs()
        // already, and this keeps the later checks from reading outside the list.
        const int64_t index = gal_find_run(mDoc->style_runs, offset, nullptr)->index;
        return at<style_info>(mDoc->styles, index < gal_get_memory_size(mDoc->styles) ? index : 0);
    }

    bool paragraph_start(int64_t offset)
    {
        if (offset == 0)
            return true;
        // The character before the offset decides, together with its format: with class bit 0x100
        // it does not end a paragraph.
        return char_at(offset - 1) == mDoc->globals->controls.cr_char && !(style_at(offset - 1)->class_bits & 0x100);
    }

    void paragraph_starts()
    {
        const int64_t count = gal_get_memory_size(mDoc->par_runs);
        // Run 0 starts at 0, which always counts as a paragraph start, and the terminator is no
        // run, so both are left out.
        for (int64_t i = 1; i + 1 < count; ++i) {
            const int64_t offset = at<style_run>(mDoc->par_runs, i)->offset;
            if (offset <= mDoc->text_size && !paragraph_start(offset))
                fail("paragraph run " + std::to_string(i) + " starts at " + std::to_string(offset) +
                     ", not at a paragraph start");
        }
        // Works the attribute out again from the last character. This asks for more than
        // paragraph_start does: class bit 0x20 must be clear as well and char_bytes must be 0. The
        // size is tested first, so that an empty text does not look at offset -1.
        const bool ends = mDoc->text_size > 0 && char_at(mDoc->text_size - 1) == mDoc->globals->controls.cr_char &&
                          !(style_at(mDoc->text_size - 1)->class_bits & (0x20 | 0x100)) &&
                          style_at(mDoc->text_size - 1)->char_bytes == 0;
        if (ends != ((mDoc->attributes & 0x1000000) != 0))
            fail(std::string("attribute 0x1000000 is ") + (ends ? "clear" : "set") + " for a text that " +
                 (ends ? "ends" : "does not end") + " with a paragraph end");
    }

    // Counts the uses afresh and compares them with the counters in the records. A record gets one
    // use for each run that names it, one if it defines a sheet, and record 0 gets one more. A
    // record 0 that is named by two runs and defines no sheet must therefore count 3.
    void use_counts()
    {
        const int64_t styles = gal_get_memory_size(mDoc->styles);
        const int64_t pars = gal_get_memory_size(mDoc->pars);
        std::vector<int64_t> style_uses(size_t(styles), 0);
        std::vector<int64_t> par_uses(size_t(pars), 0);
        // A use of a format with slot 17 on is also a use of its companion: if record 4 has
        // companion 5 and two runs, both gain 2. The companion's own companion is not followed,
        // and a record that names itself is counted once.
        const auto count_style = [&](int64_t index, int64_t n) {
            if (index < 0 || index >= styles)
                return;
            style_uses[size_t(index)] += n;
            const style_info* style = at<style_info>(mDoc->styles, index);
            if (style->styles[17] && style->small_caps_index >= 0 && style->small_caps_index < styles &&
                style->small_caps_index != index)
                style_uses[size_t(style->small_caps_index)] += n;
        };
        // The style terminator repeats the index of the last run but is not a use, so the loop
        // stops before it.
        for (int64_t i = 0; i + 1 < gal_get_memory_size(mDoc->style_runs); ++i)
            count_style(at<style_run>(mDoc->style_runs, i)->index, 1);
        for (int64_t i = 0; i + 1 < gal_get_memory_size(mDoc->par_runs); ++i) {
            const int64_t index = at<style_run>(mDoc->par_runs, i)->index;
            if (index < pars)
                ++par_uses[size_t(index)];
        }
        // A style-sheet definition is the record that carries its sheet's positive id.
        for (int64_t i = 0; i < styles; ++i)
            if (at<style_info>(mDoc->styles, i)->style_sheet_id > 0)
                count_style(i, 1);
        for (int64_t i = 0; i < pars; ++i)
            if (at<par_info>(mDoc->pars, i)->par_sheet_id > 0)
                ++par_uses[size_t(i)];
        // This standing use means that the first record should never count 0, even when no run
        // names it.
        if (styles > 0)
            ++style_uses[0];
        if (pars > 0)
            ++par_uses[0];
        // Shared lists may include uses from outside this document, so a higher count passes
        // there: 5 against an expected 3 is accepted, while 2 is still reported.
        const bool shared = (mDoc->disposal_bits & gal_dispose_shared_lists) || mDoc->share_count > 0;
        const auto compare = [&](const std::string& what, int64_t index, int64_t have, int64_t expected) {
            if (have == expected || (shared && have > expected))
                return;
            fail(what + " " + std::to_string(index) + " counts " + std::to_string(have) + " uses, not " +
                 std::to_string(expected));
        };
        for (int64_t i = 0; i < styles; ++i)
            compare("style", i, at<style_info>(mDoc->styles, i)->used_ctr, style_uses[size_t(i)]);
        for (int64_t i = 0; i < pars; ++i)
            compare("paragraph format", i, at<par_info>(mDoc->pars, i)->par_used_ctr, par_uses[size_t(i)]);
    }

    void references()
    {
        const int64_t styles = gal_get_memory_size(mDoc->styles);
        // gal_no_style names no record and is allowed; any other value must lie inside the style
        // list.
        if (mDoc->insert_style != gal_no_style && mDoc->insert_style >= styles)
            fail("the typing format names record " + std::to_string(mDoc->insert_style) + " of " + std::to_string(styles));
        for (int64_t i = 0; i < styles; ++i) {
            const style_info* style = at<style_info>(mDoc->styles, i);
            // The companion must exist and have slot 17 off itself, so that the chain ends after
            // one step. The range is tested first because the record is read last.
            if (style->styles[17] && (style->small_caps_index < 0 || style->small_caps_index >= styles ||
                                         at<style_info>(mDoc->styles, style->small_caps_index)->styles[17]))
                fail("style " + std::to_string(i) + " has no small-capitals companion");
        }
        // A format of several-character units covers whole units that no block end cuts.
        for (int64_t i = 0; i + 1 < gal_get_memory_size(mDoc->style_runs); ++i) {
            const style_run* run = at<style_run>(mDoc->style_runs, i);
            if (run->index >= styles)
                continue;
            // char_bytes counts the characters a unit has beyond its first, so a value of 1 means
            // units of two.
            const int64_t units = at<style_info>(mDoc->styles, run->index)->char_bytes;
            // The entry after the last run is the terminator, which lies 2 past the text, so the
            // end is cut back to the text size.
            const int64_t end = std::min(at<style_run>(mDoc->style_runs, i + 1)->offset, mDoc->text_size);
            // With units of two a run over [4, 9) fails, as its five characters leave one over. A
            // negative char_bytes fails as well.
            bool whole = units == 0 || (units > 0 && (end - run->offset) % (units + 1) == 0);
            for (int64_t b = 1; whole && units > 0 && b < gal_get_memory_size(mDoc->text_blocks); ++b) {
                const int64_t begin = at<text_block>(mDoc->text_blocks, b)->begin;
                // A block that begins inside the run must begin between two units: for a run from
                // 4 with units of two, 6 is allowed and 7 is not.
                whole = !(begin > run->offset && begin < end && (begin - run->offset) % (units + 1) != 0);
            }
            if (!whole)
                fail("style run " + std::to_string(i) + " does not hold whole units of " + std::to_string(units + 1));
        }
        if (const int64_t misses = gal_format_index_misses(mDoc))
            fail("the find-or-add indexes miss " + std::to_string(misses) + " records");
    }

    void offsets()
    {
        const int64_t size = mDoc->text_size;
        // Each range takes two points, and a document without ranges still keeps one pair: 3
        // ranges need 6 points and 0 ranges need 2.
        const int64_t points = 2 * (mDoc->select_count > 0 ? mDoc->select_count : 1);
        if (gal_get_memory_size(mDoc->selection) != points)
            fail("the selection list holds " + std::to_string(gal_get_memory_size(mDoc->selection)) + " points for "
                + std::to_string(mDoc->select_count) + " ranges");
        // Bounded by both numbers, so that a list of the wrong length, reported just above, is not
        // read past its end.
        for (int64_t i = 0; i < points && i < gal_get_memory_size(mDoc->selection); ++i) {
            const int64_t offset = at<t_select>(mDoc->selection, i)->offset;
            if (offset < 0 || offset > size)
                fail("selection point " + std::to_string(i) + " at " + std::to_string(offset));
        }
        int64_t previous = 0;
        for (int64_t i = 0; i < gal_get_memory_size(mDoc->offset_list); ++i) {
            const int64_t offset = at<gal_offset_entry>(mDoc->offset_list, i)->offset;
            // Entries must not go backwards, but several may share one offset.
            if (offset < previous || offset > size)
                fail("offset list entry " + std::to_string(i) + " at " + std::to_string(offset));
            previous = offset;
        }
        if (mDoc->highlight_pairs) {
            // The pairs are read as one flat array from the first record, so their number comes
            // from the size in bytes and not from the record count.
            const int64_t values = gal_get_byte_size(mDoc->highlight_pairs) / int64_t(sizeof(int64_t));
            for (int64_t i = 0; i < values; ++i) {
                const int64_t offset = at<int64_t>(mDoc->highlight_pairs, 0)[i];
                if (offset < 0 || offset > size)
                    fail("highlight value " + std::to_string(i) + " at " + std::to_string(offset));
            }
        }
        // An empty list passes. Otherwise the last entry is a terminator with both ends at text
        // size + 2.
        for (memory_ref list : {mDoc->source_links, mDoc->target_links}) {
            const int64_t count = gal_get_memory_size(list);
            int64_t end = 0;
            for (int64_t i = 0; i < count; ++i) {
                const link_rec* link = at<link_rec>(list, i);
                const bool terminator = i + 1 == count;
                if (terminator && (link->start != size + 2 || link->end != size + 2))
                    fail("link terminator not at text size + 2");
                // A link must not be empty or leave the text. Links may overlap, but their ends
                // must not go backwards: 2-8 followed by 5-8 passes, 2-8 followed by 3-6 does not.
                if (!terminator && (link->start < 0 || link->start >= link->end || link->end > size || link->end < end))
                    fail("link " + std::to_string(i) + " at " + std::to_string(link->start) + "-" + std::to_string(link->end));
                end = link->end;
            }
        }
    }

    // Borrowed, not owned: it is good for as long as the caller keeps the document locked.
    galley_rec* mDoc;
    std::ostringstream mOut;
};

} // namespace

std::string GalleyDocumentProblems(memory_ref doc_ref)
{
    // Held until the function returns, by which time problems() has put its findings into a string
    // of its own.
    gal_locked<galley_rec> doc(doc_ref);
    return checker(doc.get()).problems();
}
