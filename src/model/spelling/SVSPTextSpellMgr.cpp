/*
 * Feeds a script's own words to the spelling engine and steers the interactive walk into and out
 * of dual dialogues. A sentence check first runs GiveOpeningWords, which acts once and leaves
 * mSpeakerWords behind; RefreshListWords builds each new set of list words on top of those.
 * FollowListWords compares list versions to spare needless rebuilding. The walk is steered through
 * the results alone: a single kSpellRestart entry with a return of -1 ends the current pass and
 * tells the caller where to begin again.
 */
#include "model/spelling/SVSPTextSpellMgr.h"

#include "core/kernel/SVVisitorStatus.h"
#include "core/strings/SVDocumentIgnoreWords.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/cuewise/SVCuewiseSpelling.h"
#include "model/cuewise/base/SVCuewiseLists.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/script/SVScript.h"
#include "model/script/castlist/SVCastListUtils.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"
#include "model/spelling/data/SVSpellCheckDocData.h"

namespace {

constexpr int kDualDialogueKind = 3;

// The script's list words: the engine's set of them for the document.
class EngineListWords : public SVDocumentIgnoreWords {
public:
    explicit EngineListWords(SVSpellCheckEngine::Tag tag) : mTag(tag) {}
    void IgnoreWord(const std::string& word) override { GetSpellCheckEngine()->IgnoreListWord(word, mTag); }

private:
    SVSpellCheckEngine::Tag mTag;
};

// Collects the words a walk of the lists gives.
class CollectedWords : public SVDocumentIgnoreWords {
public:
    void IgnoreWord(const std::string& word) override { words.insert(word); }
    std::set<std::string> words;
};

// The words of a speaker's name, cut as the lists' names are and at hyphens and backslashes.
void AddNameWords(const std::string& name, SVDocumentIgnoreWords& words) {
    std::string word;
    // The added space ends the last word, so no flush is needed after the loop. "MARY-ANN (V.O.)"
    // gives MARY, ANN and V.O.; the empty word between two separators in a row is skipped.
    for (const char c : name + ' ') {
        if (c != ' ' && c != '\t' && c != '(' && c != ')' && c != '-' && c != '\\') {
            word += c;
            continue;
        }
        if (!word.empty())
            IgnoreWordInAnyCase(word, words);
        word.clear();
    }
}

SVSpellResult RestartAt(int offset) { return {kSpellRestart, offset, offset, false, false, false}; }

} // namespace

SVSPTextSpellMgr::SVSPTextSpellMgr(const std::weak_ptr<SVSPText>& text, SVIgnoreUncapPolicy* policy)
    : SVGalleyTextSpellMgr(std::weak_ptr<SVGalleyText>(text), policy) {}

bool SVSPTextSpellMgr::GiveOpeningWords() {
    const std::shared_ptr<SVSPText> script = GetScriptText();
    // mOpened stays false while there is no script text, so a call made too early is simply tried
    // again at the next one.
    if (mOpened || !script)
        return false;
    // The script as it was read: the words its writer ignored, the names of its speakers and
    // of its lists.
    mOpened = true;
    if (auto* owner = dynamic_cast<SVScript*>(script->GetScript())) {
        owner->SetSpellIgnoreWords(std::make_shared<EngineListWords>(GetTag()));
        const SVGenericRange<int> whole = script->GetRange(sv::textinterface::range::DOCUMENT);
        const SVCastListUtils cast(owner);
        CollectedWords speakers;
        for (const std::string& name : cast.GetNamesFromCharacterCuesInRange(script.get(), whole))
            AddNameWords(name, speakers);
        for (const std::string& name : cast.GetNamesFromDualDialogueInRange(script.get(), whole))
            AddNameWords(name, speakers);
        // Must be filled before RefreshListWords below, which copies it into the first set it
        // gives the engine.
        mSpeakerWords = std::move(speakers.words);
    }
    GiveIgnoredWords();
    RefreshListWords();
    return true;
}

std::shared_ptr<SVSPText> SVSPTextSpellMgr::GetScriptText() const {
    return std::dynamic_pointer_cast<SVSPText>(GetText());
}

int SVSPTextSpellMgr::CheckGrammarAtWordOffset(int offset, int limit, SVSpellCheckContext context,
                                               std::vector<SVSpellResult>& results) {
    GiveOpeningWords();
    const std::shared_ptr<SVSPText> text = context == kSpellContextInteractive ? GetScriptText() : nullptr;
    if (!text)
        return SVGalleyTextSpellMgr::CheckGrammarAtWordOffset(offset, limit, context, results);

    // Leaving the dual dialogue opened for the walk.
    const SVSPText::DualDialogueInEdit dd = text->GetDualDialogueInEdit();
    if (dd.range.start != 0x7fffffff) {
        const int selection = text->GetSelectionRange().start;
        const bool inside = dd.range.start <= selection && selection <= dd.range.end;
        // The range's end is outside for the offset but inside for the selection: with a range of
        // 40 to 60 and the selection at 60, offset 59 is still within and offset 60 leaves.
        if (inside && (offset >= dd.range.end || offset < dd.range.start)) {
            // With findings already gathered, the dual dialogue stays open and the walk is sent
            // back to the first of them. It is closed only on a pass that arrives here with
            // nothing found.
            if (!results.empty()) {
                const int at = results.front().start;
                results.assign(1, RestartAt(at));
            } else {
                // The selection is set before the close, from the offset that left the range. For
                // a range of 40 to 60 left at offset 60 it is set at 61, and the walk restarts at
                // 43, counted from the start read before the close.
                text->SetSelection(SVRangeSpec(offset + 1), false);
                text->CloseDDsInEdit(false, false);
                results.assign(1, RestartAt(dd.range.start + 3));
            }
            return -1;
        }
    }

    // Entering a dual dialogue whose columns hold a finding.
    if (text->GetEmbeddedRef(offset).GetKind() == kDualDialogueKind && text->CanEditDualDialogueAt(offset)) {
        if (const std::unique_ptr<SVEmbeddedDualDialogue> object = SVEmbeddedDualDialogue::At(*text, offset)) {
            const SVSpellCheckEngine::Tag tag = GetTag();
            bool found = false;
            object->VisitColumns([&](SVSPScrapText& scrap, SVGalleyText*, SVEmbeddedDualDialoguePartition) {
                const std::shared_ptr<SVGalleyText>& column = scrap.GetSharedText();
                found = column && ColumnHasFinding(*column, tag);
                return found ? kVisitorStop : kVisitorContinue;
            });
            if (found) {
                // The findings in the column are not passed on, since their offsets count within
                // the column's own text. The walk gets only a restart at the same offset, with the
                // dual dialogue now open.
                text->BeginEditDualDialogue(SVPositionSpec(offset), 0, SVGenericRange<int>{0x7fffffff, 0, false});
                results.assign(1, RestartAt(offset));
                return -1;
            }
        }
    }
    return SVGalleyTextSpellMgr::CheckGrammarAtWordOffset(offset, limit, context, results);
}

bool SVSPTextSpellMgr::ColumnHasFinding(SVGalleyText& column, SVSpellCheckEngine::Tag tag) {
    // The column's own ignored occurrences (its data) with the script's words (its tag): nothing
    // of the script's ignored or list words is cleared or given again.
    SVGalleyTextSpellMgr columnMgr(column.weak_from_this(), new SVIgnoreUncapPolicy);
    // Must precede the check: GetTag reads the override each time and would otherwise use the tag
    // of the column's own data.
    columnMgr.SetTagOverride(tag);
    return !columnMgr.CheckRange(sv::textinterface::range::DOCUMENT, kSpellContextInteractive).empty();
}

void SVSPTextSpellMgr::UpdateSpellingCache() {
    GiveOpeningWords();
    SVGalleyTextSpellMgr::UpdateSpellingCache();
    RefreshListWords();
}

void SVSPTextSpellMgr::RefreshListWords() {
    const std::shared_ptr<SVSPText> text = GetScriptText();
    if (!text)
        return;
    CollectedWords collected;
    // Seeded with the speakers' words, as the clear below would otherwise drop them for good: they
    // are gathered only once.
    collected.words = mSpeakerWords;
    sv::IgnoreCuewiseWordsInSpelling(text.get(), collected);
    mListVersions = GetListVersions();
    mListWords = std::move(collected.words);
    const SVSpellCheckEngine::Tag tag = GetTag();
    GetSpellCheckEngine()->ClearListWords(tag);
    for (const std::string& word : mListWords)
        GetSpellCheckEngine()->IgnoreListWord(word, tag);
}

bool SVSPTextSpellMgr::FollowListWords() {
    if (GiveOpeningWords())
        return true;
    const std::shared_ptr<SVSPText> text = GetScriptText();
    if (!text || GetListVersions() == mListVersions)
        return false;
    const std::set<std::string> before = mListWords;
    RefreshListWords();
    // A new version need not mean new words: a word added and taken out again since the last
    // refresh leaves the sets equal, and the answer is false, so no new check is asked for.
    return mListWords != before;
}

SVSPTextSpellMgr::ListVersions SVSPTextSpellMgr::GetListVersions() const {
    ListVersions versions{};
    const std::shared_ptr<SVSPText> text = GetScriptText();
    if (!text)
        return versions;
    const SVCuewiseLists& lists = text->GetCuewiseLists();
    for (std::size_t index = 0; index < versions.size(); ++index)
        versions[index] = lists.GetVersion(static_cast<SVCuewiseListIndex>(index));
    return versions;
}
