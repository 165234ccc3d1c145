#pragma once

#include <memory>
#include <string>

// A search for one fixed pattern by US English collation (ICU string search), made once and
// reused for many texts: the collator and the pattern's collation elements are built once, each
// Find only hands the searcher a new text. Equivalent spellings match as the collation finds
// them. Not shared between threads.
class SVCollatedSearch {
public:
    // A searcher that finds nothing when the pattern is empty or the collator cannot be made.
    explicit SVCollatedSearch(const std::u16string& pattern);
    ~SVCollatedSearch();
    SVCollatedSearch(const SVCollatedSearch&) = delete;
    SVCollatedSearch& operator=(const SVCollatedSearch&) = delete;

    struct Match {
        int start = -1; // UTF-16 position of the first match, -1 when none
        int length = 0; // its length in UTF-16 units
    };
    // The first match in the text.
    Match Find(const std::u16string& text) const;
    const std::u16string& GetPattern() const { return mPattern; }

private:
    struct Imp;
    std::u16string mPattern;
    std::unique_ptr<Imp> mImp;
};
