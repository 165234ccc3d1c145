#pragma once

#include "model/spelling/SVSpellCheck.h"

#include <memory>

class SVGalleyText;

// The spell manager of one Galley text, held weakly: once the text is gone every operation
// answers as for no text. The document data is the one set on the manager, else the text's own.
class SVGalleyTextSpellMgr : public SVSpellCheck {
public:
    // The longest word taken at once.
    static constexpr int kLongestWord = 255;

    SVGalleyTextSpellMgr(const std::weak_ptr<SVGalleyText>& text, SVIgnoreUncapPolicy* policy);

    // Posts "Invalidate Range" (SVSpellingInvalidateRangeMessage) with the text as sender.
    void InvalidateRange(const SVRangeSpec& range, bool priority) override;
    SVSpellCheckDocData* GetSpellCheckDocData() override;
    // The word from the offset on: word separators skipped, then the characters up to the next
    // separator, up to and with a paragraph break, or 255 of them.
    SVSpellWord GetWordAt(int offset) override;
    SVGenericRange<int> ResolveRange(const SVRangeSpec& range) override;
    // While change tracking is on: the pieces of the text that hold the word's characters, the
    // tracked deletions inside it passed over (adjacent pieces joined). Empty otherwise.
    std::vector<SVGenericRange<int>> GetRangesForWord(const std::string& sentence, const SVGenericRange<int>& sentenceRange,
                                                      const SVGenericRange<int>& word) override;
    std::string GetSentenceAt(int offset, SVGenericRange<int>& sentence) override;
    bool IsExemptMisspelling(const int& start) override;

    std::shared_ptr<SVGalleyText> GetText() const { return mText.lock(); }
    void SetText(const std::weak_ptr<SVGalleyText>& text) { mText = text; }

protected:
    char16_t GetCharAt(int offset) override;
    // Change tracking is on for the text: its tracked deletions are not part of its sentences.
    static bool IsTracking(const SVGalleyText& text);

private:
    std::weak_ptr<SVGalleyText> mText;
};
