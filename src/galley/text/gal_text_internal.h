#pragma once

#include "galley/records/gal_engine.h"

#include <vector>

// Helpers of the text-block and walk code, on a document record the caller holds locked.
namespace gal_text_internal {

inline text_block* block_at(galley_rec* doc, int64_t index)
{
    return static_cast<text_block*>(gal_get_memory_record(doc->text_blocks, index, false));
}

inline int64_t block_count(const galley_rec* doc) { return gal_get_memory_size(doc->text_blocks); }

inline int64_t block_length(const text_block* block) { return block->end - block->begin; }

// The characters of a block, brought back through hook 8 when they were released.
char16_t* block_text(galley_rec* doc, text_block* block);

// The index of the block holding an offset: the first whose end is greater, else the last.
int64_t block_index_at(galley_rec* doc, int64_t offset);

// A style walk for the extent of a scope.
class walk_scope {
public:
    walk_scope(galley_rec* doc, int64_t offset, bool with_pars) : mDoc(doc), mWithPars(with_pars)
    {
        gal_prepare_style_walk(doc, offset, &mWalk, with_pars);
    }
    ~walk_scope() { gal_prepare_style_walk(mDoc, 0, nullptr, mWithPars); }
    walk_scope(const walk_scope&) = delete;
    walk_scope& operator=(const walk_scope&) = delete;

    style_walk* get() { return &mWalk; }
    style_walk* operator->() { return &mWalk; }

private:
    galley_rec* mDoc;
    bool mWithPars;
    style_walk mWalk{};
};

// Whether text[index], the character at document offset `offset`, is a paragraph character that
// ends its paragraph (its format does not have soft paragraphs).
bool ends_paragraph(galley_rec* doc, const char16_t* text, int64_t index, int64_t offset);

// The index of the first `unit` in text[from, count), or -1: four units at a time while none of
// them is it.
int64_t first_unit_from(const char16_t* text, int64_t from, int64_t count, char16_t unit);

// The class bits of the character at a document offset (0 past the end of the text).
int64_t char_class_at(galley_rec* doc, style_walk* walk, int64_t offset, int64_t mask);

// The paragraph bounds of pair[0] through the document's paragraph-bounds hook (the default one
// when the slot is empty); answers whether pair[0] starts its paragraph.
int64_t par_bounds(galley_rec* doc, int64_t* pair);

// Whether an offset starts a paragraph.
bool starts_paragraph(galley_rec* doc, int64_t offset);

// The starts of the paragraphs the default paragraph bounds give, in order: 0 and every offset
// before the text's end that follows a paragraph end, found in one pass over the characters.
void default_paragraph_starts(galley_rec* doc, std::vector<int64_t>& starts);

// Moves every offset of the document after an edit at `offset` by `amount` (negative for a
// deletion of -amount characters starting there): blocks after `block_index`, caches, runs,
// selection, offset list, highlight pairs, links, and hook 27.
void shift_after_edit(galley_rec* doc, int64_t block_index, int64_t offset, int64_t amount, int64_t extra);

// Moves the block-relative line offsets after `from` by `amount`, keeping the end marker at the
// block's length; a block too long for its line records gets fresh ones.
void shift_line_offsets(text_block* block, int64_t from, int64_t amount);

// Gives a block a fresh line list (one first record and the end marker at its length).
void reset_lines(galley_rec* doc, text_block* block);

// Splits the block at `index` until it is no longer than `limit` characters or hook 9 finds no
// split point (a block above gal_block_max_chars is split at a character start all the same).
// Returns whether the block list changed.
bool split_block(galley_rec* doc, int64_t index, int64_t limit);

// Keeps attribute 0x1000000 (the text ends with a paragraph end) in step with the text.
void refresh_ends_with_paragraph(galley_rec* doc);

} // namespace gal_text_internal
