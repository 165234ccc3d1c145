#pragma once

#include "model/find/SVGalleyFindReplace.h"

#include <string>
#include <vector>

class SVSet;
class SVSPText;

// The search walker of a script document's front text. Over a script text it skips matches in
// paragraphs whose element is not ticked for searching, searches the dual dialogues on its path
// by opening each one for editing in place (and closing it again when the search leaves it),
// and asks before it wraps at the end or the start of the script. Omitted scenes are not
// searched. Over any other text it is the plain walker.
class SVDocFindReplace : public SVGalleyFindReplace {
public:
    // The string sets of the questions: end and start of the script, and the two further
    // prompts (end and start of the selection).
    static constexpr int kEndOfScriptQuestion = 176;
    static constexpr int kStartOfScriptQuestion = 177;
    static constexpr int kEndOfSelectionQuestion = 178;
    static constexpr int kStartOfSelectionQuestion = 179;

    // The set whose ticked names are the elements searched (not owned); null: the script text's.
    explicit SVDocFindReplace(SVSet* elementSet = nullptr) : mElementSet(elementSet) {}
    ~SVDocFindReplace() override;

    int FindIncludingEmbeddedRefs(std::string pattern, bool matchCase, SV::Direction direction) override;
    // IsMatchAcceptable: a match in a paragraph of an excluded element is refused; otherwise
    // the whole-word test decides.
    bool IsAcceptableMatch(bool wholeWords, const SVGenericRange<int>& candidate) override;
    void OnEndOfDocument() override { Ask(kEndOfScriptQuestion); }
    void OnStartOfDocument() override { Ask(kStartOfScriptQuestion); }

    // Rebuilds the names of the elements whose paragraphs are skipped, in element-list order.
    virtual void UpdateExcludedElements();
    virtual void AskEndOfSelection() { Ask(kEndOfSelectionQuestion); }
    virtual void AskStartOfSelection() { Ask(kStartOfSelectionQuestion); }

    const std::vector<std::string>& GetExcludedElements() const { return mExcluded; }
    // The front text when it is a script text.
    SVSPText* GetScriptText() const;

private:
    // Asks the question of the string set (two buttons); a confirmation asks for the wrap.
    void Ask(int stringSet);
    int SearchWithDualDialogues(const std::string& pattern, bool matchCase, SV::Direction direction, SVSPText& text);
    // Leaves the dual dialogue open for editing in the direction: closes it and puts the caret
    // after it (forward) or before it (backward).
    void LeaveDualDialogue(SVSPText& text, SV::Direction direction);

    std::vector<std::string> mExcluded;
    SVSet* mElementSet;
};
