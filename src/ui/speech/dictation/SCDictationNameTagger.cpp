/*
 * Splits a phrase into words with ICU and returns the first that matches a name the script knows.
 * FirstName walks the word boundaries and hands each real word to IsName, which compares an
 * upper-cased copy with the script's Cuewise characters and then with its cast. The cast names are
 * gathered at the first word that needs them and kept in mCast for the tagger's life, so one
 * tagger does not see later changes to the cast.
 */
#include "ui/speech/dictation/SCDictationNameTagger.h"

#include "core/strings/SVEncodings.h"
#include "model/cast/SVCastList.h"
#include "model/cuewise/base/SVCuewiseCase.h"
#include "model/cuewise/base/SVCuewiseLists.h"
#include "model/script/SVScript.h"
#include "model/script/castlist/SVCastListUtils.h"
#include "model/scripttext/SVSPText.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>
#include <utility>

SCDictationNameTagger::SCDictationNameTagger(SVScript& script, std::string language)
    : mScript(script), mLanguage(std::move(language))
{
}

std::optional<std::string> SCDictationNameTagger::FirstName(const std::string& phrase) const
{
    const std::u16string words = sv::ToUTF16(phrase);
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::BreakIterator> breaks(
        icu::BreakIterator::createWordInstance(icu::Locale(mLanguage.c_str()), status));
    // ICU reports a failure through status as well as through the pointer; either one means that
    // the phrase can't be split, which counts as no name.
    if (U_FAILURE(status) || !breaks)
        return std::nullopt;
    // The false marks a read-only alias of words that need not end in a null, so nothing is
    // copied. The iterator works on text, and text on words, so both must outlive the loop.
    const icu::UnicodeString text(false, words.data(), static_cast<std::int32_t>(words.size()));
    breaks->setText(text);
    for (std::int32_t start = breaks->first(), end = breaks->next(); end != icu::BreakIterator::DONE;
         start = end, end = breaks->next()) {
        // The rule status describes the stretch that ends at the current boundary; values below
        // this limit are blanks and punctuation.
        if (breaks->getRuleStatus() < UBRK_WORD_NONE_LIMIT)
            continue;
        std::u16string word = words.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
        if (IsName(word))
            return sv::ToUTF8(word);
    }
    return std::nullopt;
}

bool SCDictationNameTagger::IsName(std::u16string word) const
{
    // The word is a copy, so FirstName still returns it in its spoken case.
    sv::cuewise::UpperCaseKeepingLength(word);
    if (const SVSPText* text = mScript.GetText()) {
        const std::vector<std::u16string>& characters =
            text->GetCuewiseLists().GetUpperNames16(SVCuewiseListIndex::kCharacters);
        if (std::find(characters.begin(), characters.end(), word) != characters.end())
            return true;
    }
    // Filled only once. An empty cast still sets the optional, so a script without cast members
    // isn't asked again for each word.
    if (!mCast) {
        mCast.emplace();
        for (const SVCastMember& member : SVCastListUtils(&mScript).GetScriptCastList()) {
            std::u16string name = sv::ToUTF16(member.GetName());
            sv::cuewise::UpperCaseKeepingLength(name);
            mCast->push_back(std::move(name));
        }
    }
    return std::find(mCast->begin(), mCast->end(), word) != mCast->end();
}
