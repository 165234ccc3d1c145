#pragma once

#include "model/spelling/SVGalleyTextSpellMgr.h"

#include <memory>

class SVSPText;

// The spell manager of a script text. During the interactive walk (context 1) it looks into dual
// dialogues, whose column texts the sentence check never sees: a dual dialogue with a finding in
// one of its columns is opened for editing in place and the walk is told to restart there
// (kSpellRestart); once the walk leaves the opened dual dialogue, it is closed again. The
// background check leaves dual dialogues alone.
//
// The script's list words (its Cuewise lists and CONT'D mark) are a set of their own in the
// engine under the document's tag, given again on "Update Spelling Cache"; the script adds to it
// through its spell ignore words (SVScript::SetSpellIgnoreWords).
class SVSPTextSpellMgr : public SVGalleyTextSpellMgr {
public:
    SVSPTextSpellMgr(const std::weak_ptr<SVSPText>& text, SVIgnoreUncapPolicy* policy);

    int CheckGrammarAtWordOffset(int offset, int limit, SVSpellCheckContext context,
                                 std::vector<SVSpellResult>& results) override;
    // The base's refresh, then the list words given to the engine anew.
    void UpdateSpellingCache() override;
    // The script's list words given to the engine anew under the document's tag.
    void RefreshListWords();

private:
    std::shared_ptr<SVSPText> GetScriptText() const;
    // Whether the column text has a finding, checked with the script's words.
    bool ColumnHasFinding(SVGalleyText& column, SVSpellCheckEngine::Tag tag);
};
