/*
 * Collects the words of the lists and, under automatic continueds, of the continued marker, and
 * hands them one by one to the document's ignore set. Each name is cut into words before it is
 * handed over, so a multi-word location is ignored word by word.
 */
#include "model/cuewise/SVCuewiseSpelling.h"

#include "core/strings/SVCase.h"
#include "core/strings/SVSpellCheckEngineImp.h"
#include "model/cuewise/base/SVCuewiseLists.h"
#include "model/pagination/continueds/SVMoreContinued.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/SVSPTextOwner.h"

#include <string_view>
#include <vector>

namespace {

// The bytes listed are all ASCII, so no byte of a multi-byte UTF-8 letter can match, and accented
// names stay whole. Other punctuation stays in the word: "ANNA (V.O.)" gives "ANNA" and "V.O.".
bool EndsWord(char byte) {
    switch (byte) {
    case ' ':
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
    case '(':
    case ')':
        return true;
    default:
        return false;
    }
}

void IgnoreWordsOf(const std::string& name, SVDocumentIgnoreWords& ignoreWords) {
    std::string word;
    for (const char byte : name) {
        if (!EndsWord(byte)) {
            word += byte;
            continue;
        }
        // Neighbouring separators, such as the space and parenthesis in "ANNA (", leave an empty
        // word between them, which is skipped.
        if (!word.empty())
            IgnoreWordInAnyCase(word, ignoreWords);
        word.clear();
    }
    // A name that does not end in a separator still has its last word pending here.
    if (!word.empty())
        IgnoreWordInAnyCase(word, ignoreWords);
}

} // namespace

namespace sv {

void IgnoreCuewiseWordsInSpelling(SVSPText* text, SVDocumentIgnoreWords& ignoreWords) {
    if (!text || !SVAbstractSingleton<SVSpellCheckEngineImp>::GetInstance())
        return;
    const SVCuewiseLists& lists = text->GetCuewiseLists();
    for (SVCuewiseListIndex index : {SVCuewiseListIndex::kCharacters, SVCuewiseListIndex::kLocations,
                                     SVCuewiseListIndex::kSceneIntros, SVCuewiseListIndex::kExtensions,
                                     SVCuewiseListIndex::kTimesOfDay, SVCuewiseListIndex::kTransitions}) {
        const int count = lists.GetCount(index);
        for (int entry = 0; entry < count; ++entry)
            IgnoreWordsOf(lists.GetName(index, entry), ignoreWords);
    }
    SVSPTextOwner* owner = text->GetScript();
    const SVMoreContinued* settings = owner ? owner->GetMoreContinued() : nullptr;
    if (settings && settings->GetAutomaticCharacterContinueds())
        IgnoreWordsOf(settings->GetDialogueTopText(), ignoreWords);
}

} // namespace sv
