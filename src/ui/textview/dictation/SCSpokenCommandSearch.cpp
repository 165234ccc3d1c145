/*
 * Cuts the last sentence out of the spoken words, splits it at its blanks and grows a phrase
 * backwards from the last word, selecting that much text before each call of the caller's attempt.
 * The first phrase accepted ends the search. Every try is anchored at the end of the current
 * selection, so the caller must have that end where the tried words stop.
 */
#include "ui/textview/dictation/SCSpokenCommandSearch.h"

#include "core/strings/SVEncodings.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"

#include <algorithm>
#include <vector>

int SCSpokenCommandSearch::Run(SVGalleyText& text, const std::u16string& spoken, bool includeLastWord,
                                const Try& attempt)
{
    const std::size_t stop = spoken.rfind(u'.');
    const std::u16string sentence = stop == std::u16string::npos ? spoken : spoken.substr(stop + 1);
    std::vector<std::u16string> words;
    for (std::size_t from = 0;;) {
        const std::size_t blank = sentence.find(u' ', from);
        words.push_back(sentence.substr(from, blank == std::u16string::npos ? std::u16string::npos : blank - from));
        if (blank == std::u16string::npos)
            break;
        from = blank + 1;
    }
    // Where the words tried end: the spoken words' end, or the blank before the word left out.
    int end = static_cast<int>(spoken.size());
    // With "Hi. go to" and the last word left out, the end is 9 - 2 - 1 = 6, and "go", then " go"
    // are tried. A lone word leaves nothing to try, so the answer is -1.
    if (!includeLastWord) {
        end -= static_cast<int>(words.back().size()) + (words.size() > 1 ? 1 : 0);
        words.pop_back();
    }
    const std::string sentenceText = sv::ToUTF8(sentence);
    std::u16string phrase;
    for (auto word = words.rbegin(); word != words.rend(); ++word) {
        phrase = word == words.rbegin() ? *word : *word + u" " + phrase;
        // Read afresh on each pass, since an attempt that declined may still have moved the
        // selection.
        const int selectionEnd = text.GetRange(sv::textinterface::range::SELECTION).end;
        const int start = std::max(selectionEnd - static_cast<int>(phrase.size()), 0);
        text.SetSelection(SVRangeSpec(start, selectionEnd), false);
        if (attempt(sv::ToUTF8(phrase), sentenceText))
            return end;
    }
    return -1;
}
