/*
 * Runs the search and replace logic of SVFindReplace over a string held in memory, with no pane or
 * script. The base class asks for characters, the document range and the selection through the
 * overrides, and writes its results back through SetSelection and ReplaceSelection. Public
 * counters and the wrapOnEnd switch let a test steer the walker and see which calls it received.
 * Offsets are UTF-16 units, while text goes in and out as UTF-8.
 */
#pragma once

#include "core/strings/SVCase.h"
#include "core/strings/SVEncodings.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/find/SVFindReplace.h"

#include <string>

// A walker over a plain UTF-16 string: a selection of its own, whole words at letters and
// digits, a replacement only where the selection still holds the search text (ignoring case), an
// end-of-document handler that counts its calls and asks for a wrap when told to, and a count of
// the batches opened and closed.
class StringWalker : public SVFindReplace {
public:
    explicit StringWalker(const std::string& text) : mText(sv::ToUTF16(text)) {}

    // Looks at the unit on either side of the candidate. "cat" in "cats" is refused because the
    // unit after it is a letter, while in "cat." it is accepted. Offsets outside the text do not
    // glue, so a word may touch either end, and units other than ASCII letters and digits count as
    // boundaries.
    bool IsAcceptableMatch(bool wholeWords, const SVGenericRange<int>& candidate) override
    {
        if (!wholeWords)
            return true;
        const auto glue = [this](int at) {
            if (at < 0 || at >= static_cast<int>(mText.size()))
                return false;
            const char16_t unit = mText[static_cast<std::size_t>(at)];
            return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') || (unit >= u'0' && unit <= u'9');
        };
        return !glue(candidate.start - 1) && !glue(candidate.end);
    }
    SVGenericRange<int> GetDocumentRange() const override { return {0, static_cast<int>(mText.size()), false}; }
    // Outside the text it gives a space, so a search that looks past an end meets a blank and no
    // error. Such reads are counted too.
    char16_t GetChar(int offset) const override
    {
        ++reads;
        return offset >= 0 && offset < static_cast<int>(mText.size()) ? mText[static_cast<std::size_t>(offset)] : u' ';
    }
    SVGenericRange<int> GetSelectionRange() const override { return selection; }
    void SetSelection(const SVRangeSpec& range) override { selection = range.GetFixedRange(); }
    // Returns false and leaves text and selection alone when the selection no longer holds the
    // search text. On success the selection covers the replacement, so a search can go on from its
    // end: "one" at 4 to 7 replaced by "three" leaves 4 to 9 selected. The selection must start
    // within the text, or substr throws.
    bool ReplaceSelection(const std::string& replacement, const std::string& text) override
    {
        const std::u16string selected = mText.substr(static_cast<std::size_t>(selection.start),
                                                     static_cast<std::size_t>(selection.end - selection.start));
        if (!sv::EqualsIgnoreCase(sv::ToUTF8(selected), text) && sv::ToUTF8(selected) != text)
            return false;
        const std::u16string inserted = sv::ToUTF16(replacement);
        mText.replace(static_cast<std::size_t>(selection.start), selected.size(), inserted);
        selection.end = selection.start + static_cast<int>(inserted.size());
        return true;
    }
    // The wrap has to be asked for during this call, so a test sets wrapOnEnd before it starts the
    // search. The same switch serves the start of the document.
    void OnEndOfDocument() override
    {
        ++endQuestions;
        if (wrapOnEnd)
            RequestWrap();
    }
    void OnStartOfDocument() override
    {
        ++startQuestions;
        if (wrapOnEnd)
            RequestWrap();
    }
    void ShowSelection() override { ++shown; }
    // Openings and closings are counted apart, so a test can see that each batch opened was also
    // closed.
    void BeginBatch() override { ++batchesBegun; }
    void EndBatch() override { ++batchesEnded; }

    std::string Text() const { return sv::ToUTF8(mText); }
    void Select(int start, int end) { selection = {start, end, false}; }
    std::string Selected() const
    {
        return sv::ToUTF8(mText.substr(static_cast<std::size_t>(selection.start),
                                       static_cast<std::size_t>(selection.end - selection.start)));
    }

    SVGenericRange<int> selection{0, 0, false};
    bool wrapOnEnd = false;
    int endQuestions = 0;
    int startQuestions = 0;
    int shown = 0;
    int batchesBegun = 0;
    int batchesEnded = 0;
    // Mutable because GetChar is const. It lets a test limit how much text a search reads.
    mutable int reads = 0;

private:
    std::u16string mText;
};
