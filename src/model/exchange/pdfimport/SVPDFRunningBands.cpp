/*
 * Finds the running header and footer by comparing words at the same place on successive pages.
 * The document holds one current word list, so a page's words must be read or copied before the
 * next page's list is built. The header is matched from the front of the list and the footer from
 * its end, as pages differ in length. A word that counts up with the pages becomes a placeholder
 * word in the band's text, and its position is then accepted whatever it reads.
 */
#include "model/exchange/pdfimport/SVPDFRunningBands.h"

#include "model/exchange/pdfimport/SVPDFImporterHelper.h"
#include "model/exchange/pdfimport/SVPDFText.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace sv::pdfimport {

namespace {

// These limits bound how far into a page, from its top or its end, a band is looked for.
constexpr int kHeaderWords = 35;
constexpr int kFooterWords = 25;
// Comparing headers starts on page 4 and goes on to page 6, so documents of up to this many pages
// are searched for "2." instead.
constexpr int kShortDocument = 5;

std::string Join(const std::vector<std::string>& words) {
    std::string joined;
    for (const std::string& word : words) {
        if (!joined.empty())
            joined += ' ';
        joined += word;
    }
    return joined;
}

bool HoldsPlaceholder(const std::string& word) {
    return word.find(SVPDFImporterHelper::kPageNumberPlaceholder) != std::string::npos;
}

} // namespace

// A missing word is told from an empty one by present alone. If copying the text fails, the box is
// still filled in and present is still set.
PageWord CurrentWord(const SVPDFTextDoc* document, int index) {
    PageWord word;
    const SVPDFTextWord* found = SVPDFText_GetWord(document, index);
    if (!found)
        return word;
    std::int64_t length = 0;
    if (const SVPDFTextBuffer text = SVPDFText_GetWordText(found, &length))
        word.text.assign(text.get(), static_cast<std::size_t>(length));
    SVPDFText_GetWordBox(found, &word.left, &word.top, &word.right, &word.bottom);
    word.present = true;
    return word;
}

// Returns copies, which stay valid when another page's list is built. The count is kept from going
// below 0 before the cast, as a negative limit would turn into a huge reservation.
std::vector<PageWord> CurrentWords(const SVPDFTextDoc* document, int limit) {
    std::vector<PageWord> words;
    const int count = std::min(SVPDFText_GetWordCount(document), limit);
    words.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        words.push_back(CurrentWord(document, i));
    return words;
}

std::vector<PageWord> WordsOfPage(SVPDFTextDoc* document, int page) {
    SVPDFText_BuildWordList(document, page);
    return CurrentWords(document, SVPDFText_GetWordCount(document));
}

bool IsContentStartWord(const std::string& text) {
    // Words must match whole and in this case: "INT." does, "int." does not. The last entry is
    // (CONT'D) with a typographic apostrophe; its literal is broken in two because the D would
    // otherwise be read as part of the hex escape.
    static constexpr std::array<std::string_view, 11> kWords = {
        "INT.", "EXT.", "I/E.", "(CONT'D)", "DAY", "NIGHT", "DAWN", "DUSK", "EVENING", "FADE", "(CONT\xE2\x80\x99" "D)"};
    return std::find(kWords.begin(), kWords.end(), text) != kWords.end();
}

// From "14" to "15" the result is "1", the placeholder and nothing more. From "9." to "10." the
// lengths differ, so the result is empty.
std::string PageNumberWord(const std::string& reference, const std::string& word) {
    if (reference.size() != word.size())
        return std::string();
    // The length check above is needed here: mismatch is given no end for the second word.
    const auto differ = std::mismatch(reference.begin(), reference.end(), word.begin());
    if (differ.first == reference.end())
        return std::string();
    const char was = *differ.first;
    const char is = *differ.second;
    if (is < '0' || is > '9' || was < '0' || was > '9' || is != was + 1)
        return std::string();
    const std::size_t at = static_cast<std::size_t>(differ.second - word.begin());
    return word.substr(0, at) + SVPDFImporterHelper::kPageNumberPlaceholder + word.substr(at + 1);
}

Band FindHeader(SVPDFTextDoc* document, int pageCount) {
    Band band;
    if (pageCount <= kShortDocument) {
        // A short document in which "2." is not found returns an empty text with the edge at 0,
        // not −1.
        band.edge = 0;
        for (int page = 2; page <= std::min(pageCount, kShortDocument); ++page) {
            SVPDFText_BuildWordList(document, page);
            const std::vector<PageWord> words = CurrentWords(document, kHeaderWords);
            std::vector<std::string> before;
            for (const PageWord& word : words) {
                if (word.text == "2.") {
                    // The number itself is not part of the text, but its bottom is the edge.
                    band.text = Join(before);
                    band.edge = word.bottom;
                    return band;
                }
                before.push_back(word.text);
            }
        }
        return band;
    }

    std::vector<std::string> reference;
    SVPDFText_BuildWordList(document, 4);
    // Page 4 supplies the candidate words, up to the first one that starts content; pages 5 and 6
    // then confirm or shorten them.
    for (const PageWord& word : CurrentWords(document, kHeaderWords)) {
        if (IsContentStartWord(word.text))
            break;
        reference.push_back(word.text);
    }
    const Band none;
    int numberIndex = -1;
    double bottom = 0;
    for (int page = 5; page <= 6; ++page) {
        SVPDFText_BuildWordList(document, page);
        // Works on a copy, because the list is rebuilt for other pages inside the loop below.
        const std::vector<PageWord> words = CurrentWords(document, kHeaderWords);
        for (std::size_t i = 0; i < words.size() && i < reference.size(); ++i) {
            const PageWord& word = words[i];
            // Worked out afresh for each word, since the reference can shrink while the pages are
            // compared.
            const bool last = i + 1 == reference.size();
            if (word.text == reference[i]) {
                if (last) {
                    // The last word repeats on the next page too, or it is not the header's.
                    SVPDFText_BuildWordList(document, page + 1);
                    const PageWord next = CurrentWord(document, static_cast<int>(i));
                    if (next.present && next.text == reference[i])
                        bottom = next.bottom;
                    else
                        reference.pop_back();
                    break;
                }
                continue;
            }
            // The reference holds the placeholder here, so the text no longer matches on later
            // pages and the position is compared instead.
            if (static_cast<int>(i) == numberIndex) {
                if (last) {
                    bottom = word.bottom;
                    break;
                }
                continue;
            }
            const std::string numbered = PageNumberWord(reference[i], word.text);
            if (!numbered.empty()) {
                // With "4." on page 4 and "5." on page 5 the word becomes the placeholder and a
                // full stop. If it is the header's last word, page 6 sets the bottom through the
                // branch above.
                reference[i] = numbered;
                numberIndex = static_cast<int>(i);
                continue;
            }
            // A header has to agree in its first word, and by page 6 its length must be settled.
            if (i == 0 || page == 6)
                return none;
            // On page 5 the next page says where the header ends.
            SVPDFText_BuildWordList(document, 6);
            for (std::size_t j = 0; j <= i; ++j) {
                const PageWord other = CurrentWord(document, static_cast<int>(j));
                // Cuts the reference at the first word page 6 does not share. A placeholder is
                // passed over, because the number there differs on every page.
                if (other.text != reference[j] && !HoldsPlaceholder(reference[j])) {
                    reference.resize(j);
                    break;
                }
            }
            break;
        }
    }
    band.text = Join(reference);
    band.edge = bottom;
    return band;
}

Band FindFooter(SVPDFTextDoc* document, int pageCount, int titlePage) {
    const Band none;
    // With a title page 1 the pages compared are 3, 4 and 5; without one they are 2, 3 and 4.
    const int first = titlePage > 0 ? titlePage + 2 : 2;
    if (pageCount < first + 2)
        return none;
    SVPDFText_BuildWordList(document, first);
    const int count = SVPDFText_GetWordCount(document);
    std::vector<std::string> reference;
    for (int i = std::max(0, count - kFooterWords); i < count; ++i)
        reference.push_back(CurrentWord(document, i).text);
    int numberDistance = -1;
    double top = -1;
    for (int page = first + 1; page <= first + 2 && !reference.empty(); ++page) {
        SVPDFText_BuildWordList(document, page);
        const int words = SVPDFText_GetWordCount(document);
        int r = static_cast<int>(reference.size()) - 1;
        for (int i = words - 1; i >= std::max(0, words - kFooterWords) && r >= 0; --i, --r) {
            const PageWord word = CurrentWord(document, i);
            // Counted from the end of the reference, so a number's position still holds after
            // words are erased from the front.
            const int distance = static_cast<int>(reference.size()) - 1 - r;
            bool match = word.text == reference[static_cast<std::size_t>(r)] || distance == numberDistance;
            if (!match) {
                const std::string numbered = PageNumberWord(reference[static_cast<std::size_t>(r)], word.text);
                if (!numbered.empty()) {
                    reference[static_cast<std::size_t>(r)] = numbered;
                    numberDistance = distance;
                    match = true;
                }
            }
            if (match) {
                // A run of revision marks at the end of the pages would match perfectly, yet is no
                // footer. Tested at each match because erasing may leave nothing but marks.
                if (std::all_of(reference.begin(), reference.end(), [](const std::string& w) { return w == "*"; }))
                    return none;
                // The whole reference has matched, so this word is the footer's first and its top
                // is the edge.
                if (r == 0) {
                    top = word.top;
                    break;
                }
                continue;
            }
            // The last word of the page must match, and the third page may not shorten the footer
            // any more.
            if (page == first + 2 || distance == 0)
                return none;
            // Drops the differing word and everything before it: with 25 words and a mismatch at
            // index 20, the last 4 remain and must all match on the next page.
            reference.erase(reference.begin(), reference.begin() + r + 1);
            break;
        }
    }
    // The top is still −1 when no page matched the reference right up to its first word.
    if (top < 0 || reference.empty())
        return none;
    return Band{Join(reference), top};
}

} // namespace sv::pdfimport
