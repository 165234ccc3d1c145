/*
 * Reads words and sentences out of a Galley text for the spelling walk and maps results back to
 * text offsets. Each operation locks the weak text for its own duration and has an answer for a
 * text that is gone. With change tracking on, GetSentenceAt leaves deleted runs out of the
 * sentence, so positions in that sentence no longer match the text; GetRangesForWord walks the
 * same runs again to translate them.
 */
#include "model/spelling/SVGalleyTextSpellMgr.h"

#include "core/services/documents/SVChangeTracker.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/strings/SVCase.h"
#include "core/strings/SVEncodings.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "core/text/ranges/SVSentenceRangeSpec.h"
#include "model/galleytext/text/GalleyTextRanges.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/walk/SVStyleDiver.h"
#include "model/galleytext/walk/SVStyleRun.h"
#include "model/spelling/SVSpellingInvalidateRangeMessage.h"

#include <algorithm>
#include <string_view>

namespace {

// As a range's start this means that no place was found; with an end of 0 such a range also fails
// every start < end test.
constexpr int kUnresolved = 0x7FFFFFFF;

// Apostrophe, hyphen and full stop are not separators, so "don't" and "well-known" are one word
// each and "end." keeps its stop. A null character separates too.
bool IsWordSeparator(char16_t c) {
    static constexpr std::u16string_view kSeparators =
        u" \n\t/`~@#^&*()=+\"{}[]|&\u2026\u201C\u201D";
    return c == 0 || kSeparators.find(c) != std::u16string_view::npos;
}

} // namespace

SVGalleyTextSpellMgr::SVGalleyTextSpellMgr(const std::weak_ptr<SVGalleyText>& text, SVIgnoreUncapPolicy* policy)
    : SVSpellCheck(nullptr, policy), mText(text) {}

bool SVGalleyTextSpellMgr::IsTracking(const SVGalleyText& text) {
    const SVChangeTracker* tracker = text.GetChangeTracker();
    return tracker && tracker->GetState() == SVChangeTracker::kTrackingOn;
}

void SVGalleyTextSpellMgr::InvalidateRange(const SVRangeSpec& range, bool priority) {
    const std::shared_ptr<SVGalleyText> text = mText.lock();
    if (!text)
        return;
    // The range is resolved to offsets now, and the message lives on this stack frame: an observer
    // may not keep the pointer after Dispatch returns.
    const SVSpellingInvalidateRangeMessage message(this, ResolveRange(range), priority);
    SVNotificationCenter::GetInstance().Dispatch(SVNotification(&message, text.get()));
}

SVSpellCheckDocData* SVGalleyTextSpellMgr::GetSpellCheckDocData() {
    // Data set on the manager wins over the text's own; this is how a small editor is checked with
    // its script's words.
    if (SVSpellCheckDocData* data = SVSpellCheck::GetSpellCheckDocData())
        return data;
    const std::shared_ptr<SVGalleyText> text = mText.lock();
    return text ? &text->GetSpellCheckDocData() : nullptr;
}

SVGenericRange<int> SVGalleyTextSpellMgr::ResolveRange(const SVRangeSpec& range) {
    const std::shared_ptr<SVGalleyText> text = mText.lock();
    if (!text)
        return {kUnresolved, 0, false};
    return text->GetRange(range);
}

char16_t SVGalleyTextSpellMgr::GetCharAt(int offset) {
    const std::shared_ptr<SVGalleyText> text = mText.lock();
    // A space, which counts as a separator, stands for all that lies outside the text, so a caller
    // may look one past either end.
    if (!text || offset < 0 || offset >= text->GetTextSize())
        return u' ';
    return text->GetCharacterAt(offset);
}

// In "  cat sat" from offset 0, the two spaces are skipped and the word is "cat" with start 2 and
// end 5. A found word holds at least one character, so a walk that goes on from its end always
// advances.
SVSpellWord SVGalleyTextSpellMgr::GetWordAt(int offset) {
    const std::shared_ptr<SVGalleyText> text = mText.lock();
    if (!text)
        return {};
    const int size = text->GetTextSize();
    SVSpellWord word;
    int at = std::max(offset, 0);
    while (at < size && IsWordSeparator(text->GetCharacterAt(at)))
        ++at;
    if (at >= size) {
        // Only separators were left: the empty word stays at the offset asked for, not at the end
        // of the text.
        word.start = offset;
        word.end = offset;
        word.endOfText = true;
        return word;
    }
    std::u16string units;
    const int start = at;
    // A longer run is cut at the limit; the next call from the word's end takes up the rest.
    while (at < size && static_cast<int>(units.size()) < kLongestWord) {
        const char16_t c = text->GetCharacterAt(at);
        if (IsWordSeparator(c))
            break;
        // Added before the test below, so a paragraph break that is no separator is part of the
        // word and of its range.
        units.push_back(c);
        ++at;
        if (c == kGalleyParagraphBreak)
            break;
    }
    // The UTF-8 text without accents can differ in length from the range, so start and end come
    // from the text's offsets and never from this string.
    word.text = sv::StripAccents(sv::ToUTF8(units));
    word.start = start;
    word.end = at;
    return word;
}

std::string SVGalleyTextSpellMgr::GetSentenceAt(int offset, SVGenericRange<int>& sentence) {
    const std::shared_ptr<SVGalleyText> text = mText.lock();
    if (!text)
        return {};
    const int size = text->GetTextSize();
    // The sentence that holds the character at the offset: a caret after it, since a caret on a
    // sentence's first letter still belongs to the sentence before.
    const SVRangeSpec caret(std::clamp(offset + 1, 0, size));
    SVGenericRange<int> bounds = text->GetRange(SVSentenceRangeSpec(caret));
    // No sentence here: the caller gets an empty range at the offset, clamped into the text.
    if (bounds.start == kUnresolved || bounds.start >= bounds.end) {
        sentence = {std::clamp(offset, 0, size), std::clamp(offset, 0, size), false};
        return {};
    }
    std::u16string units;
    // The range returned still spans the deleted runs although their characters are missing from
    // the string, so the string can be shorter than the range.
    if (IsTracking(*text)) {
        SVStyleDiver().PerformDive(text.get(), SVRangeSpec(bounds.start, bounds.end),
                                   [&](SVStyleRun* run, SVGalleyText* holder, int) {
                                       // GetRevisionNumber is the writer who deleted the run as a
                                       // tracked change, not a revision set.
                                       if (holder == text.get() && run->GetRevisionNumber() == 0)
                                           units += run->GetUnits();
                                       return kDiveContinue;
                                   });
    } else {
        units = text->ImpGetText16(SVRangeSpec(bounds.start, bounds.end), 0, 0, 0, 0);
    }
    sentence = {bounds.start, bounds.end, false};
    return sv::ToUTF8(units);
}

// The word's offsets are the sentence's start plus a position in the filtered sentence. Take runs
// "the c" at 100-105, a deletion at 105-108 and "at" at 108-110: "cat" comes in as 104-107, so
// skip is 4 and remaining 3. The first run gives 104-105, the deletion is passed over, and the
// last gives 108-110.
std::vector<SVGenericRange<int>> SVGalleyTextSpellMgr::GetRangesForWord(const std::string&,
                                                                        const SVGenericRange<int>& sentenceRange,
                                                                        const SVGenericRange<int>& word) {
    std::vector<SVGenericRange<int>> ranges;
    const std::shared_ptr<SVGalleyText> text = mText.lock();
    if (word.start < sentenceRange.start || word.end > sentenceRange.end || !text || !IsTracking(*text))
        return ranges;
    // Units of the sentence text (tracked deletions left out) against units of the text.
    int remaining = word.end - word.start;
    int skip = word.start - sentenceRange.start;
    SVStyleDiver().PerformDive(text.get(), SVRangeSpec(sentenceRange.start, sentenceRange.end),
                               [&](SVStyleRun* run, SVGalleyText* holder, int) {
                                   if (remaining < 1)
                                       return 1;
                                   // This must be the same test as in GetSentenceAt; if the two
                                   // differed, the counts would drift from the sentence that was
                                   // checked.
                                   if (holder != text.get() || run->GetRevisionNumber() != 0)
                                       return kDiveContinue;
                                   const int runStart = run->GetRange().start;
                                   const int runEnd = run->GetRange().end;
                                   const int length = runEnd - runStart;
                                   // With skip equal to the length the word begins in the next
                                   // run, so no empty piece is made here.
                                   if (skip >= length) {
                                       skip -= length;
                                       return kDiveContinue;
                                   }
                                   const int pieceStart = runStart + skip;
                                   skip = 0;
                                   const int pieceEnd = std::min(runEnd, pieceStart + remaining);
                                   remaining -= pieceEnd - pieceStart;
                                   // A word split only by a change of style, such as one half in
                                   // bold, comes out as one range.
                                   if (!ranges.empty() && ranges.back().end == pieceStart)
                                       ranges.back().end = pieceEnd;
                                   else
                                       ranges.push_back({pieceStart, pieceEnd, false});
                                   return kDiveContinue;
                               });
    return ranges;
}

bool SVGalleyTextSpellMgr::IsExemptMisspelling(const int&) { return false; }
