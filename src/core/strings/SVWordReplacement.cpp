#include "core/strings/SVWordReplacement.h"

#include "core/strings/SVCase.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <climits>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sv {

namespace {

constexpr int kNoMatch = 2147483647;

bool IsSpaceByte(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsPunctByte(unsigned char c) {
    return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0x7E);
}

std::pair<int, int> WordAt(std::string_view text, int position, bool dotInWord, bool apostropheInWord) {
    const int length = static_cast<int>(text.size());
    if (length == 0)
        return {0, 0};
    position = std::max(position, 0);
    if (position >= length)
        return {length, length};
    auto isBreak = [&](int i) { return IsWordBreak(text[static_cast<std::size_t>(i)], dotInWord, apostropheInWord); };
    // Back to the nearest break, looking no further back than the second byte.
    int i = position <= 1 ? 0 : position - 1;
    while (i >= 1 && !isBreak(i))
        --i;
    // Forward over breaks to the word's start, then to the break that ends it.
    int start = i;
    while (start < length && isBreak(start))
        ++start;
    if (start >= length)
        return {length, length};
    int end = start;
    while (end < length && !isBreak(end))
        ++end;
    return {start, end};
}

// The lengths of the words of a phrase, each looked for one byte after the end of the previous.
std::vector<int> PhraseWordLengths(std::string_view phrase) {
    std::vector<int> lengths;
    int look = 0;
    for (;;) {
        const auto [start, end] = WordAt(phrase, look, false, true);
        if (start >= end)
            break;
        lengths.push_back(end - start);
        look = end + 1;
    }
    return lengths;
}

// The phrase comparison on text that starts at the candidate position; startsWord tells whether
// a word of the whole text can start there (the byte before is a break, or there is none).
std::pair<int, int> PhraseAt(std::string_view text, const std::vector<int>& phraseWords, int position, bool startsWord) {
    int start = kNoMatch;
    int end = position;
    int look = position;
    for (std::size_t k = 0; k < phraseWords.size(); ++k) {
        std::pair<int, int> word = WordAt(text, look, false, true);
        if (k == 0 && !startsWord && word.first == look)
            word.first = kNoMatch; // the text's word began before the position
        end = word.second;
        const bool same = word.first == look && word.second - word.first == phraseWords[k];
        if (k == 0 && same)
            start = position;
        if (!same)
            break;
        look = word.second + 1;
    }
    return {start, end};
}

// Upper case per character, with the offset of every character's upper form mapped back to the
// character in the original text, so that matches found in upper case land on whole characters
// of the original even where upper-casing changes lengths (ß becomes SS).
class UpperCaseMap {
public:
    void Build(const std::string& text, std::vector<int32_t>* originAt) {
        RefreshForLocale();
        mUpper.clear();
        mUpper.reserve(text.size() + text.size() / 8);
        if (originAt) {
            originAt->clear();
            originAt->reserve(text.size() + 1);
        }
        const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
        const auto length = static_cast<int32_t>(std::min<std::size_t>(text.size(), INT32_MAX));
        int32_t i = 0;
        while (i < length) {
            const int32_t at = i;
            std::string_view upper;
            if (bytes[i] < 0x80) {
                upper = mASCII[bytes[i]];
                ++i;
            } else {
                UChar32 c;
                U8_NEXT(bytes, i, length, c);
                // An ill-formed sequence stays as it is.
                upper = c < 0 ? std::string_view(text.data() + at, static_cast<std::size_t>(i - at)) : UpperOf(c);
            }
            if (originAt) {
                originAt->push_back(at);
                originAt->insert(originAt->end(), upper.size() - (upper.empty() ? 0 : 1), -1);
                if (upper.empty())
                    originAt->pop_back();
            }
            mUpper.append(upper);
        }
        if (originAt)
            originAt->push_back(length);
    }
    const std::string& Upper() const { return mUpper; }

private:
    void RefreshForLocale() {
        const std::string locale = icu::Locale::getDefault().getName();
        if (locale == mLocale)
            return;
        mLocale = locale;
        mOthers.clear();
        for (int c = 0; c < 0x80; ++c)
            mASCII[static_cast<std::size_t>(c)] = Map(c);
    }
    static std::string Map(UChar32 c) {
        icu::UnicodeString one(c);
        one.toUpper();
        std::string result;
        one.toUTF8String(result);
        return result;
    }
    const std::string& UpperOf(UChar32 c) {
        auto found = mOthers.find(c);
        if (found == mOthers.end())
            found = mOthers.emplace(c, Map(c)).first;
        return found->second;
    }

    std::string mLocale;
    std::array<std::string, 0x80> mASCII;
    std::unordered_map<UChar32, std::string> mOthers;
    std::string mUpper;
};

bool StartsWithApostrophe(std::string_view text, std::size_t at) {
    if (at >= text.size())
        return false;
    if (text[at] == '\'')
        return true;
    return text.compare(at, 3, "\xE2\x80\x99") == 0 || text.compare(at, 3, "\xE2\x80\x98") == 0;
}

} // namespace

bool IsWordBreak(char byte, bool dotInWord, bool apostropheInWord) {
    const auto c = static_cast<unsigned char>(byte);
    if (c >= 0x80)
        return false;
    if (IsSpaceByte(c))
        return true;
    if (IsPunctByte(c))
        return !(c == '_' || (dotInWord && c == '.') || (apostropheInWord && c == '\''));
    return false;
}

std::pair<int, int> FindWordAt(const std::string& text, int position, bool dotInWord, bool apostropheInWord) {
    return WordAt(text, position, dotInWord, apostropheInWord);
}

std::pair<int, int> FindPhraseAt(const std::string& text, const std::string& phrase, int position) {
    const std::vector<int> words = PhraseWordLengths(phrase);
    // The text's own word search looks back from the position, so no start test is added.
    return PhraseAt(text, words, std::clamp(position, 0, static_cast<int>(text.size())), true);
}

// Matches are found in an upper-case copy of the original text and mapped back to it; the result
// is built as the walk goes, so each match costs only its own length. A match counts as starting
// a word by the byte before it in the text as changed so far (the end of the previous
// replacement when the two touch).
void ReplaceWordIgnoringCase(std::string& text, const std::string& word, const std::string& replacement,
                             bool keepCapitals, bool wholeWords, bool allowApostrophe) {
    if (word.empty())
        return;
    thread_local UpperCaseMap map;
    map.Build(word, nullptr);
    const std::string upperWord = map.Upper();
    if (upperWord.empty())
        return;
    std::vector<int32_t> originAt;
    map.Build(text, &originAt);
    const std::string& upper = map.Upper();
    const std::vector<int> phraseWords = PhraseWordLengths(upperWord);
    std::string upperReplacement = replacement;
    ToUpper(upperReplacement);

    const std::size_t length = upperWord.size();
    std::string out;
    std::size_t copiedTo = 0; // the original text before this is in out
    bool changed = false;
    std::size_t from = 0;
    for (;;) {
        const std::size_t p = upper.find(upperWord, from);
        if (p == std::string::npos)
            break;
        const int32_t originStart = originAt[p];
        const int32_t originEnd = originAt[p + length];
        if (originStart < 0 || originEnd < 0) { // not on whole characters
            from = p + 1;
            continue;
        }
        const auto start = static_cast<std::size_t>(originStart);
        const auto end = static_cast<std::size_t>(originEnd);

        bool replace = !wholeWords;
        if (!replace) {
            bool startsWord;
            if (start > copiedTo)
                startsWord = IsWordBreak(text[start - 1], false, true);
            else
                startsWord = out.empty() || IsWordBreak(out.back(), false, true);
            const std::string_view rest = std::string_view(upper).substr(p);
            const auto [phraseStart, phraseEnd] = PhraseAt(rest, phraseWords, 0, startsWord);
            replace = phraseStart == 0 && phraseEnd == static_cast<int>(length);
            if (!replace && allowApostrophe && startsWord && !IsWordBreak(text[start], false, true)) {
                // The first apostrophe from the match on must stand right after it.
                std::size_t first = p;
                while (first <= p + length && !StartsWithApostrophe(upper, first))
                    ++first;
                replace = first == p + length;
            }
        }
        if (!replace) {
            from = p + 1;
            continue;
        }

        const bool capitals = keepCapitals && end - start >= 2 && text[start] >= 'A' && text[start] <= 'Z'
                              && text[start + 1] >= 'A' && text[start + 1] <= 'Z';
        if (!changed) {
            out.reserve(text.size() + text.size() / 8);
            changed = true;
        }
        out.append(text, copiedTo, start - copiedTo);
        out += capitals ? upperReplacement : replacement;
        copiedTo = end;
        from = p + length;
    }
    if (!changed)
        return;
    out.append(text, copiedTo, std::string::npos);
    text = std::move(out);
}

} // namespace sv
