#pragma once

#include "galley/memory/gal_frame.h"
#include "galley/records/gal_engine.h"
#include "galley/text/gal_text_internal.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

// Helpers of copying and pasting, shared with the undo records, on document records that the
// caller holds locked. Failures are raised through the error frames.
namespace gal_copy_internal {

// Above this many characters a copy or paste reports its progress through hook 21.
inline constexpr int64_t progress_threshold = 24000;

// Verbs handed to the formats' find-or-add and copy procedures.
inline constexpr int64_t copy_verb = 5;
inline constexpr int64_t paste_verb = 6;

// A document disposed of when the scope ends, unless it was released to its new owner.
class owned_doc {
public:
    explicit owned_doc(memory_ref doc = nullptr) : mDoc(doc) {}
    ~owned_doc()
    {
        if (mDoc)
            gal_dispose(mDoc);
    }
    owned_doc(const owned_doc&) = delete;
    owned_doc& operator=(const owned_doc&) = delete;

    memory_ref get() const { return mDoc; }
    memory_ref release() { return std::exchange(mDoc, nullptr); }

private:
    memory_ref mDoc;
};

// Sets a document's insert style to none for the extent of a scope.
class insert_style_scope {
public:
    explicit insert_style_scope(galley_rec* doc) : mDoc(doc), mKept(doc->insert_style) { doc->insert_style = gal_no_style; }
    ~insert_style_scope() { mDoc->insert_style = mKept; }
    insert_style_scope(const insert_style_scope&) = delete;
    insert_style_scope& operator=(const insert_style_scope&) = delete;

private:
    galley_rec* mDoc;
    uint16_t mKept;
};

// A list of trivially copyable values that holds its first N in place and only the rest on the
// heap: the lists a copy builds (its pieces' runs, the fonts it met) mostly hold a few values, and
// a copy makes them anew for every range.
template <class T, std::size_t N>
class few {
public:
    few() = default;
    few(const few&) = delete;
    few& operator=(const few&) = delete;

    void push_back(const T& value)
    {
        if (mCount < N)
            mFirst[mCount] = value;
        else
            mRest.push_back(value);
        ++mCount;
    }
    void clear()
    {
        mCount = 0;
        mRest.clear();
    }
    std::size_t size() const { return mCount; }
    bool empty() const { return mCount == 0; }
    T& operator[](std::size_t i) { return i < N ? mFirst[i] : mRest[i - N]; }
    const T& operator[](std::size_t i) const { return i < N ? mFirst[i] : mRest[i - N]; }
    T& back() { return (*this)[mCount - 1]; }
    const T& back() const { return (*this)[mCount - 1]; }

private:
    // Written before they are read: left as they are until then.
    std::array<T, N> mFirst;
    std::vector<T> mRest;
    std::size_t mCount = 0;
};

// Calls piece(text, from, to) for each part [from, to) of [start, end) that one text block
// holds, with text the block's characters (locked for the call) from `from` on.
template <class Piece>
void for_each_block_piece(galley_rec* doc, int64_t start, int64_t end, Piece&& piece)
{
    using namespace gal_text_internal;
    for (int64_t at = start; at < end;) {
        text_block* block = block_at(doc, block_index_at(doc, at));
        block_text(doc, block);
        const int64_t to = std::min(block->end, end);
        if (to <= at)
            break;
        gal_locked<char16_t> text(block->text);
        piece(text.get() + (at - block->begin), at, to);
        at = to;
    }
}

// The format records of the character and of the paragraph at an offset (record 0 for a run
// naming none of the list).
style_info* style_at(galley_rec* doc, int64_t offset);
par_info* par_at(galley_rec* doc, int64_t offset);

// The ranges of a pair list (each pair ordered, clipped to the text), or of the selection when
// no list is given; empty when there is nothing to copy (no list and an insertion point).
std::vector<gal_select_pair> ranges_of(galley_rec* doc, memory_ref given);

// How a copy gives a new text, which holds only the copied characters, its style runs and
// paragraph formats: written in order in one go, or by the general change of each piece and
// paragraph that a copy into a text holding other text makes (the two leave the same text). On
// the general road every record met also looks its font up, which the other finds once a copy.
enum class copy_road { in_order_when_new, general };

// Copies the ranges into the target (a new document when null) and answers it; a copy made here
// is disposed of again when the copying fails.
memory_ref copy_ranges(galley_rec* doc, memory_ref target, const std::vector<gal_select_pair>& ranges,
    copy_road road = copy_road::in_order_when_new);

// The ranges a copy keeps of what it was copied from, the first starting at 0; empty for a
// document that is not a copy.
std::vector<gal_select_pair> stored_ranges(galley_rec* copy);
void set_stored_ranges(galley_rec* copy, const std::vector<gal_select_pair>& ranges);

// gal_paste_doc_ex on locked documents.
void paste(galley_rec* doc, galley_rec* source, int64_t position, bool text_only, int16_t draw_mode, bool undo);

// Copies the style runs, paragraph formats and hyperlinks of the source's [start, end) to the
// target text of the same length at target_start (verb 5 for a copy, 6 for a paste), then tidies
// the target's runs. first_by_undo: the first piece's paragraph takes the source's format even
// when it begins before the target text (a paste made by an undo).
void copy_formats(galley_rec* source, int64_t start, int64_t end, galley_rec* target, int64_t target_start,
    int64_t verb, bool first_by_undo, copy_road road = copy_road::in_order_when_new);

// Gives [start, end) the style record `index` (the caller tidies the runs), or the paragraph
// holding `offset` the whole paragraph format `par`.
void give_style(galley_rec* doc, int64_t start, int64_t end, int64_t index);
void give_par(galley_rec* doc, int64_t offset, const par_info& par);

// Whether two formats are the same format (their format parts are equal).
bool same_style(const style_info& a, const style_info& b);
bool same_par(const par_info& a, const par_info& b);

} // namespace gal_copy_internal
