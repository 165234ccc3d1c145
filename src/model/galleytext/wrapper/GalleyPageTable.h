#pragma once

#include "galley/records/gal_engine.h"

#include <cstdint>
#include <vector>

// The first laid-out line of every page of an engine document's text, so that the page holding
// an offset and the text a page holds are found by binary search. Update lays the text out as
// needed and makes the table again from the lines only when layout changed them since (the
// document's layout count, text size and change count tell), so that asking for the page of
// every scene after one layout walks the lines once.
class GalleyPageTable {
public:
    void Update(memory_ref doc);

    // The page of the line that holds the offset (the last line starting at or before it); 0 for
    // a text without lines.
    int64_t PageAt(int64_t offset) const;
    // The page of the text's last line; 0 for a text without lines.
    int64_t LastPage() const;
    // The text laid out on a page: from its first line to the next page's first line (the text
    // size after the last page). False when no line lies on the page.
    bool Range(int64_t page, int64_t textSize, int64_t* start, int64_t* end) const;

private:
    struct Entry {
        int64_t page;
        int64_t offset;
    };
    std::vector<Entry> mEntries;
    memory_ref mDoc = nullptr;
    int64_t mLayoutCount = -1;
    int64_t mTextSize = -1;
    int64_t mChangeCount = -1;
};
