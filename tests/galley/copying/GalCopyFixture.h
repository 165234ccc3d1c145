/*
 * Owns documents and range lists for a test's scope and flattens a document's text, formats and
 * range lists into standard containers that tests can compare. The readers follow the document's
 * runs to the records they index and copy out values, so two documents whose tables are numbered
 * differently can still compare equal. The progress recorder gathers its calls in one list shared
 * by the whole program.
 */
#pragma once

#include "galley/selection/GalSelectionFixture.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

// A document of the test's engine that is disposed of with the scope (null stays null).
class OwnedDocument {
public:
    explicit OwnedDocument(memory_ref doc = nullptr) : mDoc(doc) {}
    ~OwnedDocument()
    {
        if (mDoc)
            gal_dispose(mDoc);
    }
    // The source is left null, so only one of the two destructors disposes of the document.
    OwnedDocument(OwnedDocument&& other) noexcept : mDoc(std::exchange(other.mDoc, nullptr)) {}
    OwnedDocument(const OwnedDocument&) = delete;
    OwnedDocument& operator=(const OwnedDocument&) = delete;

    memory_ref get() const { return mDoc; }
    // Looks the record up from the reference on each call instead of keeping a pointer.
    galley_rec* rec() const { return galley_record<galley_rec>(mDoc); }
    galley_rec* operator->() const { return rec(); }
    explicit operator bool() const { return mDoc != nullptr; }

private:
    memory_ref mDoc;
};

// A list of {start, end} pairs, as the engine takes ranges.
class PairList {
public:
    PairList(memory_manager* manager, const std::vector<gal_select_pair>& pairs)
        : mRef(gal_alloc_memory(manager, sizeof(gal_select_pair), int64_t(pairs.size()), 0, true))
    {
        for (size_t i = 0; i < pairs.size(); ++i)
            *galley_record<gal_select_pair>(mRef, int64_t(i)) = pairs[i];
    }
    // The list ends with this object: a temporary's get() serves only until the end of the full
    // expression it stands in.
    ~PairList() { gal_dispose_memory(mRef); }
    PairList(const PairList&) = delete;
    PairList& operator=(const PairList&) = delete;
    memory_ref get() const { return mRef; }

private:
    memory_ref mRef;
};

// A null list gives an empty result. Pairs come out as stored, so {15, 12} is not turned round.
inline std::vector<std::pair<int64_t, int64_t>> pairs_of(memory_ref list)
{
    std::vector<std::pair<int64_t, int64_t>> out;
    for (int64_t i = 0; list && i < gal_get_memory_size(list); ++i)
        out.emplace_back(galley_record<gal_select_pair>(list, i)->start, galley_record<gal_select_pair>(list, i)->end);
    return out;
}

inline std::u16string text_of(memory_ref doc_ref)
{
    const galley_rec* doc = galley_record<galley_rec>(doc_ref);
    std::u16string text;
    for (int64_t i = 0; i < gal_get_memory_size(doc->text_blocks); ++i) {
        const text_block* block = galley_record<text_block>(doc->text_blocks, i);
        // begin and end are document offsets, while each block's own text starts at 0: a block
        // from 10 to 15 gives its first 5 units.
        text.append(galley_record<char16_t>(block->text), size_t(block->end - block->begin));
    }
    return text;
}

// What a character's format looks like whichever document holds it: its attribute slots, point
// size and font name.
struct CharFormat {
    std::vector<int16_t> slots;
    int64_t point;
    std::u16string font;
    bool operator==(const CharFormat&) const = default;
};

// One entry per character, so an index into the result is a text offset.
inline std::vector<CharFormat> char_formats(memory_ref doc_ref)
{
    galley_rec* doc = galley_record<galley_rec>(doc_ref);
    std::vector<CharFormat> out;
    for (int64_t offset = 0; offset < doc->text_size; ++offset) {
        const style_info* style = galley_record<style_info>(doc->styles, gal_find_run(doc->style_runs, offset, nullptr)->index);
        // A negative font index reads as font 0.
        const int64_t font_index = style->font_index < 0 ? 0 : style->font_index;
        const font_rec* font = galley_record<font_rec>(doc->fonts, font_index);
        // The name's first unit holds its length: 9, then "Mono Test".
        out.push_back({std::vector<int16_t>(style->styles, style->styles + gal_style_slot_count), style->point,
            std::u16string(font->font_name + 1, size_t(font->font_name[0]))});
    }
    return out;
}

// The justification and left indent of every character's paragraph.
inline std::vector<std::pair<int16_t, int64_t>> par_formats(memory_ref doc_ref)
{
    galley_rec* doc = galley_record<galley_rec>(doc_ref);
    std::vector<std::pair<int16_t, int64_t>> out;
    for (int64_t offset = 0; offset < doc->text_size; ++offset) {
        const par_info* par = galley_record<par_info>(doc->pars, gal_find_run(doc->par_runs, offset, nullptr)->index);
        out.emplace_back(par->justification, par->left_indent);
    }
    return out;
}

// Calls of the progress hook: {verb, done, total}.
inline std::vector<std::vector<int64_t>>& progress_calls()
{
    // Calls pile up across documents and tests until the list is cleared, so clear it before the
    // operation to be measured.
    static std::vector<std::vector<int64_t>> calls;
    return calls;
}
inline void record_progress(galley_rec*, int64_t verb, int64_t done, int64_t total)
{
    progress_calls().push_back({verb, done, total});
}
