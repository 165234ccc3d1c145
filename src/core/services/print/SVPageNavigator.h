#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Chooses the pages a print job prints and walks them, forwards or backwards. It keeps one flag
// per page of the text (0: print it, 1: leave it out), set from a page-range text:
//   - an empty text is every page;
//   - otherwise every page is left out, then the text is read left to right: a digit starts a
//     page label (the longest run of letters and digits from there), looked up through the text's
//     page-label lookup; "-" makes a range from the label read before it (the first page when
//     none was) to the label after it (the last page when none follows); "," and " " separate;
//   - any other character, or a label that names no page, stops the reading with a message:
//     what was taken before the stop stays, the rest stays left out.
// An index outside [0, page count) is never a page: the lookup's answer is checked, and the flag
// operations leave the flags alone outside the range.
class SVPageNavigator {
public:
    // The page index of a label, counted from 0; anything outside [0, page count) is not a page.
    using PageLabelLookup = std::function<int(const std::string& label)>;

    // Reads the range and starts the walk. A negative count is taken as no page.
    SVPageNavigator(int pageCount, bool reverse, const std::string& pageRange, const PageLabelLookup& lookup);
    virtual ~SVPageNavigator() = default;
    SVPageNavigator(const SVPageNavigator&) = default;
    SVPageNavigator& operator=(const SVPageNavigator&) = default;

    // The first page to print in the walk's direction (−1 when none is included).
    void Start();
    // On to the next included page in the walk's direction; −1 past the last.
    void Next();
    bool HasMore() const { return mCurrent != -1; }
    int GetCurrentPage() const { return mCurrent; }
    bool IsReverse() const { return mReverse; }
    int GetPageCount() const { return static_cast<int>(mFlags.size()); }
    // The pages that are printed.
    int CountIncluded() const;
    // The text of the last page-range error; empty when the range was read whole.
    const std::string& GetMessage() const { return mMessage; }

    // The flag operations: one page, or every page from the lower to the higher index, both
    // included, whatever order they are given in. Indexes outside the pages change nothing.
    void IncludePage(int index);
    void ExcludePage(int index);
    void IncludePages(int first, int last);
    void ExcludePages(int first, int last);
    // False for an index outside the pages.
    bool IsPageIncluded(int index) const;

    static constexpr std::int32_t kIncluded = 0;
    static constexpr std::int32_t kExcluded = 1;

private:
    void ReadRange(const std::string& range, const PageLabelLookup& lookup);
    void FillPages(int first, int last, std::int32_t value);
    bool IsPage(int index) const { return index >= 0 && index < GetPageCount(); }

    std::vector<std::int32_t> mFlags;
    int mCurrent = -1;
    bool mReverse = false;
    std::string mMessage;
};
