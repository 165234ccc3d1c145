#pragma once

#include "galley/GalleyTestEngine.h"

#include <string>
#include <utility>
#include <vector>

// Record `index` of a memory reference as a T.
template <class T>
T* galley_record(memory_ref ref, int64_t index = 0)
{
    return static_cast<T*>(gal_get_memory_record(ref, index, false));
}

// An engine with the test procedures of GalleyTestProcs.h and one document made from it, held
// locked for the extent of a test, with shorthands for editing and formatting its text through
// the raw edits and the run walker. A measured document also has the fixed-advance measurer.
class GalleyTestDocument {
public:
    explicit GalleyTestDocument(int64_t attributes = 0, bool measured = false);
    ~GalleyTestDocument();
    GalleyTestDocument(const GalleyTestDocument&) = delete;
    GalleyTestDocument& operator=(const GalleyTestDocument&) = delete;

    GalleyTestEngine& engine() { return mEngine; }
    engine_globals* globals() { return mEngine.globals(); }
    memory_ref ref() const { return mRef; }
    galley_rec* rec() const { return mDoc; }
    galley_rec* operator->() const { return mDoc; }

    // Inserts through gal_insert_raw and answers its result.
    int64_t insert(const std::u16string& text, int64_t at, int64_t mode = 0);
    int64_t append(const std::u16string& text) { return insert(text, mDoc->text_size); }
    // Deletes [start, end) through gal_delete_raw, one block at a time.
    void remove(int64_t start, int64_t end);
    std::u16string text() const;

    // The document's style 0 as a format to change and add.
    style_info plain_style() const;
    // The plain style with one attribute slot set.
    style_info style_with(int slot, int16_t value = -1) const;
    par_info plain_par() const;
    int64_t add_style(style_info style);
    int64_t add_par(par_info par);
    // Gives [start, end) a style, or the paragraphs holding [start, end) a paragraph format, and
    // tidies the runs (which removes the records no run uses: add a record right before using it).
    void format(int64_t start, int64_t end, int64_t style_index);
    void format_pars(int64_t start, int64_t end, int64_t par_index);
    // Adds a format and gives it to a range; answers its index after the tidy-up.
    int64_t format_as(int64_t start, int64_t end, const style_info& style);
    int64_t format_pars_as(int64_t start, int64_t end, const par_info& par);

    int64_t style_index_at(int64_t offset) const;
    int64_t par_index_at(int64_t offset) const;
    // {offset, record} of every real run.
    std::vector<std::pair<int64_t, int64_t>> style_runs() const;
    std::vector<std::pair<int64_t, int64_t>> par_runs() const;
    int64_t block_count() const;
    const text_block* block(int64_t index) const;

    void set_caret(int64_t offset);

private:
    GalleyTestEngine mEngine;
    memory_ref mRef = nullptr;
    galley_rec* mDoc = nullptr;
};
