/*
 * Runs the spelling check of a text and keeps the words and places its writer excused. CheckRange
 * walks from sentence to sentence: each is stripped of accents and given to the engine, and the
 * findings are moved back to text offsets, split around tracked deletions and filtered by
 * ShouldIgnore. FindNextMisspelling walks by word instead and returns the first finding left by
 * the same filter. Ignored words live in the document data and are copied into the engine under
 * the tag from GetTag, so a change to one has to reach the other.
 */
#include "model/spelling/SVSpellCheck.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/strings/SVCase.h"
#include "core/strings/SVDocumentIgnoreWords.h"
#include "core/strings/SVEncodings.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/spelling/SVStrippedText.h"
#include "model/spelling/data/SVSpellCheckDocData.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace {

// Gives the engine's ignored words of one document a word.
class EngineIgnoreWords : public SVDocumentIgnoreWords {
public:
    explicit EngineIgnoreWords(SVSpellCheckEngine::Tag tag) : mTag(tag) {}
    // The engine is called before ok is tested, so one refused word does not keep the later ones
    // out.
    void IgnoreWord(const std::string& word) override { ok = GetSpellCheckEngine()->IgnoreWord(word, mTag) && ok; }
    bool ok = true;

private:
    SVSpellCheckEngine::Tag mTag;
};

bool IsCSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r'; }

bool HoldsExactly(const SVSpellCheckDocData& data, const SVSpellResult& result) {
    // Both ends must match: an ignored range of 10 to 14 does not excuse a finding at 10 to 15.
    const auto& ranges = data.GetIgnoredRanges();
    return std::any_of(ranges.begin(), ranges.end(), [&result](const SVGenericRange<int>& range) {
        return range.start == result.start && range.end == result.end;
    });
}

} // namespace

SVSpellCheck::SVSpellCheck(SVSpellCheckDocData* data, SVIgnoreUncapPolicy* policy)
    : mCenter(std::make_unique<SVNotificationCenter>()), mDocData(data),
      mPolicy(policy ? policy : new SVIgnoreUncapPolicy) {}

// Defaulted here, where SVNotificationCenter is complete; the header only declares it, and a
// unique_ptr cannot delete an incomplete type.
SVSpellCheck::~SVSpellCheck() = default;

SVSpellCheckDocData* SVSpellCheck::GetSpellCheckDocData() { return mDocData; }

void SVSpellCheck::SetSpellCheckDocData(SVSpellCheckDocData* data) { mDocData = data; }

SVSpellCheckEngine::Tag SVSpellCheck::GetTag() {
    if (mTagOverride)
        return *mTagOverride;
    SVSpellCheckDocData* data = GetSpellCheckDocData();
    return data ? data->GetDocumentTag() : 0;
}

std::vector<SVSpellResult> SVSpellCheck::CheckRange(const SVRangeSpec& spec, SVSpellCheckContext context) {
    const SVGenericRange<int> range = ResolveRange(spec);
    std::vector<SVSpellResult> results;
    if (range.start == 0x7FFFFFFF)
        return results;
    int offset = range.start;
    while (offset < range.end) {
        offset = CheckGrammarAtWordOffset(offset, range.end, context, results);
        if (offset == -1)
            break;
    }
    return results;
}

int SVSpellCheck::CheckGrammarAtWordOffset(int offset, int limit, SVSpellCheckContext context,
                                           std::vector<SVSpellResult>& results) {
    SVGenericRange<int> sentence{offset, offset, false};
    const std::string sentenceText = GetSentenceAt(offset, sentence);
    const int next = std::max(sentence.end, offset + 1);
    if (sentence.start >= sentence.end)
        return offset + 1;
    SVSpellCheckDocData* data = GetSpellCheckDocData();
    if (!data)
        return offset + 1;
    // The engine sees the sentence without accents; the map brings its offsets back to the
    // sentence's own units, whatever stripping did to the lengths.
    const SVStrippedText stripped(sv::ToUTF16(sentenceText));
    std::u16string units = stripped.GetUnits();
    // Cutting only the tail leaves the offsets of the remaining units, and so the map, valid.
    while (!units.empty() && (units.back() == u'\t' || units.back() == u'\r' || units.back() == u'\n' || units.back() == u' '))
        units.pop_back();
    const std::vector<SVSpellResult> findings =
        GetSpellCheckEngine()->CheckString(sv::ToUTF8(units), context, GetTag());
    for (SVSpellResult f : findings) {
        // With a sentence at 100, a finding at 4 to 9 lands at 104 to 109 when stripping changed
        // no lengths; otherwise the map shifts each end separately.
        f.start = sentence.start + stripped.ToOriginal(f.start);
        f.end = sentence.start + stripped.ToOriginalEnd(f.end);
        const std::vector<SVGenericRange<int>> pieces = GetRangesForWord(sentenceText, sentence, f.GetRange());
        // No pieces leaves the range as computed; one piece replaces it before the limit and the
        // ignored ranges are tested against it.
        if (pieces.size() == 1) {
            f.start = pieces[0].start;
            f.end = pieces[0].end;
            f.rangeFlag = pieces[0].flag;
        }
        // A finding may end exactly at the limit; one that reaches past it is dropped, even if it
        // starts before.
        if (f.start > limit || f.end > limit)
            continue;
        if (ShouldIgnore(f))
            continue;
        if (pieces.size() >= 2) {
            // The test above saw the range without the deletions, while the ignored ranges may
            // hold the full extent in the text, so that is tested as well. For pieces of 10 to 12
            // and 15 to 18 it is 10 to 18.
            SVSpellResult whole = f;
            whole.start = pieces.front().start;
            whole.end = pieces.back().end;
            if (ShouldIgnore(whole))
                continue;
            for (std::size_t i = 0; i < pieces.size(); ++i)
                results.push_back({f.kind, pieces[i].start, pieces[i].end, pieces[i].flag, i == 0, i + 1 == pieces.size()});
            continue;
        }
        results.push_back(f);
    }
    return next;
}

bool SVSpellCheck::ShouldIgnore(const SVSpellResult& result) {
    SVSpellCheckDocData* data = GetSpellCheckDocData();
    SVSpellCheckEngine* engine = GetSpellCheckEngine();
    switch (result.kind) {
    case kSpellMisspelled:
        if (data && HoldsExactly(*data, result))
            return true;
        return IsExemptMisspelling(result.start);
    case kSpellRepeatedWord:
        if (!engine->GetCheckRepeatedWords() || (data && HoldsExactly(*data, result)))
            return true;
        return IsRepeatedWordExempt(result.start);
    case kSpellCapitalization:
        if (!engine->GetCheckCapitalization() || (data && HoldsExactly(*data, result)))
            return true;
        return IsCapitalizationExempt(result.start);
    default:
        return false;
    }
}

bool SVSpellCheck::IsRepeatedWordExempt(int start) {
    if (start <= 0)
        return false;
    const char16_t before = GetCharAt(start - 1);
    if (before == u'\n' || before == u'\r')
        return true;
    // The nearest unit that is no space, at most three back, decides. In "had, had" it is the
    // comma, so the second word is exempt; in "had had" it is a letter, so it is not. Three spaces
    // in a row exempt nothing.
    for (int i = start - 1; i >= 0 && i >= start - 3; --i) {
        const char16_t c = GetCharAt(i);
        if (IsCSpace(c))
            continue;
        return u_isalnum(c) == 0;
    }
    return false;
}

bool SVSpellCheck::IsCapitalizationExempt(int start) {
    if (start > 0) {
        if (GetCharAt(start - 1) == u'(')
            return true;
        int stops = 0;
        // Looks back over at most nine units of stops, spaces, tabs and carriage returns. In
        // "Wait... then" three stops are counted and the small letter is excused; in "Stop. then"
        // one stop is not enough, and the policy decides.
        for (int i = start - 1; i >= 0 && i >= start - 9; --i) {
            const char16_t c = GetCharAt(i);
            if (c == u'.')
                ++stops;
            else if (c != u'\t' && c != u'\r' && c != u' ')
                break;
        }
        if (stops > 1)
            return true;
    }
    return mPolicy->IsExempt(start);
}

void SVSpellCheck::IgnoreRange(const SVGenericRange<int>& range) {
    if (SVSpellCheckDocData* data = GetSpellCheckDocData())
        data->AddIgnoredRange(range);
}

void SVSpellCheck::IgnoreAll(const std::string& word) {
    if (word.empty() || !IsSpellCheckEngineAvailable())
        return;
    // The engine sees sentences without accents, so the word is kept in that form to match.
    const std::string stripped = sv::StripAccents(word);
    if (SVSpellCheckDocData* data = GetSpellCheckDocData()) {
        // Stored before the engine is told: if the engine refuses a spelling, UpdateSpellingCache
        // gives all the stored words again, this one included.
        data->GetIgnoredWords().insert(stripped);
        EngineIgnoreWords words(GetTag());
        IgnoreWordInAnyCase(stripped, words);
        if (!words.ok)
            UpdateSpellingCache();
    }
    InvalidateRange(sv::textinterface::range::DOCUMENT, false);
}

void SVSpellCheck::IgnoreWordsOf(const std::set<std::string>& names) {
    SVSpellCheckDocData* data = GetSpellCheckDocData();
    if (!data)
        return;
    // These words go to the engine alone, not into the document data, so GiveIgnoredWords does not
    // bring them back when the cache is updated.
    EngineIgnoreWords words(GetTag());
    for (const std::string& name : names) {
        std::string part;
        auto flush = [&] {
            if (!part.empty())
                IgnoreWordInAnyCase(part, words);
            part.clear();
        };
        for (const char c : name) {
            if (c == ' ' || c == '\\' || c == '-')
                flush();
            else
                part += c;
        }
        flush();
    }
}

void SVSpellCheck::LearnWord(const std::string& word) {
    if (word.empty() || !IsSpellCheckEngineAvailable())
        return;
    GetSpellCheckEngine()->LearnWord(word);
    InvalidateRange(sv::textinterface::range::DOCUMENT, false);
}

bool SVSpellCheck::UnignoreOccurrence(const std::string& word, const SVGenericRange<int>& range) {
    const bool unignored = GetSpellCheckEngine()->UnignoreOccurrence(word, range, GetTag());
    SVSpellCheckDocData* data = GetSpellCheckDocData();
    if (!data)
        return unignored;
    auto& ranges = data->GetIgnoredRanges();
    const auto found = std::find_if(ranges.begin(), ranges.end(), [&range](const SVGenericRange<int>& held) {
        return held.start == range.start && held.end == range.end;
    });
    if (found == ranges.end())
        return false;
    ranges.erase(found);
    return unignored;
}

SVSpellResult SVSpellCheck::FindNextMisspelling(const SVRangeSpec& spec, SVSpellCheckContext context) {
    SVSpellCheckDocData* data = GetSpellCheckDocData();
    SVSpellCheckEngine* engine = GetSpellCheckEngine();
    if (!data || !engine->IsSpellCheckEngineAvailable())
        return SVSpellResult::NothingFound();
    const SVGenericRange<int> range = ResolveRange(spec);
    if (range.start == 0)
        engine->BeginCheck(1, context);
    int offset = range.start;
    while (offset < range.end) {
        const SVSpellWord token = GetWordAt(offset);
        if (token.endOfText)
            return SVSpellResult::NothingFound();
        // Moves on before the continues below, so an empty token or a correct word cannot hold the
        // walk in place.
        offset = std::max(token.end, offset + 1);
        if (token.text.empty())
            continue;
        const SVSpellProblemKind kind = engine->CheckWord(token.text, context, GetTag());
        if (kind == kSpellNoProblem)
            continue;
        std::u16string units = sv::ToUTF16(token.text);
        // The engine judged the token with its punctuation; the finding leaves it out, and the
        // ignored ranges are compared with that shorter range. "teh?!" at 20 becomes 20 to 23. One
        // unit always stays, so a token of punctuation alone is not emptied.
        while (units.size() > 1 && std::u16string_view(u"!.?;,\r").find(units.back()) != std::u16string_view::npos)
            units.pop_back();
        const SVSpellResult result{kind, token.start, token.start + static_cast<int>(units.size()), false, false, false};
        if (!ShouldIgnore(result))
            return result;
    }
    return SVSpellResult::NothingFound();
}

void SVSpellCheck::MergeResultPieces(std::vector<SVSpellResult>& results) {
    for (std::size_t i = 0; i < results.size(); ++i) {
        if (!results[i].firstPiece || results[i].lastPiece)
            continue;
        // Pieces of 10 to 12, 15 to 18 and 20 to 21 become one finding of 10 to 21 with both piece
        // flags set, which a second merge passes over. If the closing piece is missing, the rest
        // is left as it is.
        std::size_t last = i + 1;
        while (last < results.size() && !(results[last].lastPiece && !results[last].firstPiece))
            ++last;
        if (last >= results.size())
            return;
        results[i].end = results[last].end;
        results[i].lastPiece = true;
        results.erase(results.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                      results.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    }
}

void SVSpellCheck::ResetContext(int context) { GetSpellCheckEngine()->ResetContext(context); }

void SVSpellCheck::UpdateSpellingCache() {
    SVSpellCheckDocData* data = GetSpellCheckDocData();
    if (!data || !IsSpellCheckEngineAvailable())
        return;
    mCenter->PostNotification(kUpdateSpellingCache);
    // The words go in before the text is invalidated, so a check started by that already has them.
    GiveIgnoredWords();
    InvalidateRange(sv::textinterface::range::DOCUMENT, false);
}

void SVSpellCheck::GiveIgnoredWords() {
    SVSpellCheckDocData* data = GetSpellCheckDocData();
    if (!data || !IsSpellCheckEngineAvailable())
        return;
    EngineIgnoreWords words(GetTag());
    for (const std::string& word : data->GetIgnoredWords())
        IgnoreWordInAnyCase(word, words);
}

void SVSpellCheck::AddSpellingCacheObserver(SVObserver* observer) { mCenter->AddObserver(observer, kUpdateSpellingCache); }

void SVSpellCheck::RemoveSpellingCacheObserver(SVObserver* observer) {
    mCenter->RemoveObserver(observer, kUpdateSpellingCache);
}
