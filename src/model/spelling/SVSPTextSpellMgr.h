#pragma once

#include "model/spelling/SVGalleyTextSpellMgr.h"

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

class SVSPText;

// The spell manager of a script text. During the interactive walk (context 1) it looks into dual
// dialogues, whose column texts the sentence check never sees: a dual dialogue with a finding in
// one of its columns is opened for editing in place and the walk is told to restart there
// (kSpellRestart); once the walk leaves the opened dual dialogue, it is closed again. The
// background check leaves dual dialogues alone.
//
// The script's list words (its Cuewise lists and CONT'D mark) are a set of their own in the
// engine under the document's tag; the script adds to it through its spell ignore words
// (SVScript::SetSpellIgnoreWords). The names of the script's Character cues and dual-dialogue
// speakers as the script was read count as list words too: a script stored without lists names
// its characters all the same. Before its first check (the script has been read by then: a
// window makes its manager before the file's content is in) the manager gives the engine the
// document's stored ignored words and the list words; the list words again on "Update Spelling
// Cache" and whenever the lists have changed (FollowListWords).
class SVSPTextSpellMgr : public SVGalleyTextSpellMgr {
public:
    SVSPTextSpellMgr(const std::weak_ptr<SVSPText>& text, SVIgnoreUncapPolicy* policy);

    int CheckGrammarAtWordOffset(int offset, int limit, SVSpellCheckContext context,
                                 std::vector<SVSpellResult>& results) override;
    // The base's refresh, then the list words given to the engine anew.
    void UpdateSpellingCache() override;
    // The script's list words given to the engine anew under the document's tag.
    void RefreshListWords();
    // The opening words (GiveOpeningWords) the first time, then the list words given anew when
    // a list changed since they were last given; answers whether the words differ from those
    // given before (the text needs a new check then).
    bool FollowListWords();
    // Once, over a script: its stored ignored words, its speakers' and its lists' words given to
    // the engine; answers whether it gave them now.
    bool GiveOpeningWords();

private:
    using ListVersions = std::array<std::uint64_t, 6>;

    // The versions of the script's six lists; all zero without a text.
    ListVersions GetListVersions() const;
    std::shared_ptr<SVSPText> GetScriptText() const;
    // Whether the column text has a finding, checked with the script's words.
    bool ColumnHasFinding(SVGalleyText& column, SVSpellCheckEngine::Tag tag);

    bool mOpened = false;
    ListVersions mListVersions{};
    std::set<std::string> mListWords;
    // The words of the speakers' names the script held when the manager was made.
    std::set<std::string> mSpeakerWords;
};
