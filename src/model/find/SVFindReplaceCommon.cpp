/*
 * Replaces and counts find matches, either in one text or in the left and right column texts of
 * the dual dialogues embedded in a script text. The searching is left to
 * SVNameSearch::ReplaceNames, which both paths call with a replace flag. For dual dialogues,
 * DualDialogueOffsets locates the objects, VisitColumns opens each one and runs a step over its
 * columns, and a filter built from the excluded elements decides which column paragraphs take
 * part. Replacing also records undo beforehand and writes changed objects back afterwards.
 */
#include "model/find/SVFindReplaceCommon.h"

#include "core/strings/SVCase.h"
#include "core/strings/SVEncodings.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/find/SVNameSearch.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/galleytext/undo/SVGalleyUndo.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"

#include <unicode/uchar.h>

namespace {

// The returned lambda keeps a reference to the owner and the bare pointer to the set, so both must
// outlive the filter. A column's style sheet id is resolved in the owner's element list; text
// whose id finds no element stays included.
SVNameSearch::Filter ElementFilter(const SVSPText& owner, const SVFindReplaceCommon::ExcludedElements* excluded)
{
    if (!excluded || excluded->empty())
        return {};
    return [&owner, excluded](const SVGalleyText& column, int offset) {
        const SVElement* element =
            owner.GetElementList().FindElement(column.GetStyleSheetID(SVRangeSpec(offset, offset)));
        return !element || excluded->count(element->GetName()) == 0;
    };
}

// Runs the step over both columns of every dual dialogue, first to last; the step answers the
// count of its column and whether the walk goes on. With writeBack, the step being recorded keeps
// each changed object as it was, and the object takes its columns and is measured again.
template <class Step>
int VisitColumns(SVSPText& text, bool writeBack, const Step& step)
{
    int total = 0;
    // The offsets are collected before the first step runs, so the walk does not iterate over the
    // embedded objects while their columns are being changed.
    for (const int at : SVFindReplaceCommon::DualDialogueOffsets(text, SVGenericRange<int>(0, text.GetTextSize(), false))) {
        const std::unique_ptr<SVEmbeddedDualDialogue> object = SVEmbeddedDualDialogue::At(text, at);
        if (!object || !object->GetLeftText() || !object->GetRightText())
            continue;
        // Runs before the step because undo has to keep the columns' old content. The range spans
        // the two offsets counted for an object, 7 to 9 for one at 7.
        if (writeBack)
            SVGalleyUndo::PrepareDualDialogueUndoFunctors(text, SVGenericRange<int>(at, at + 2, false));
        int here = 0;
        bool goOn = true;
        for (SVGalleyText* column : {object->GetLeftText(), object->GetRightText()}) {
            // The step is told the matches found so far, the left column included: with 2 in
            // earlier objects and 1 in the left column, the right one gets 3.
            here += step(*column, total + here, goOn);
            if (!goOn)
                break;
        }
        // An object without a match is neither measured nor written.
        if (writeBack && here > 0) {
            object->CalcDualDialogueSize();
            object->WriteToRecord();
            text.UpdateEmbedBounds(*object, at);
        }
        total += here;
        if (!goOn)
            break;
    }
    return total;
}

} // namespace

std::string SVFindReplaceCommon::AdaptReplacementCase(const std::string& found, const std::string& replacement)
{
    std::string result = replacement;
    // Texts that differ only in case come back as typed, so replacing "anna" by "Anna" can correct
    // capitals.
    if (sv::CompareIgnoreCase(found, replacement) == 0)
        return result;
    // Found "ANNA" turns the replacement "Beth" into "BETH".
    if (sv::IsAllUpperCase(found)) {
        sv::ToUpper(result);
        return result;
    }
    const std::u16string units = sv::ToUTF16(found);
    // Found "Anna" turns "beth" into "Beth", while "anna" leaves it alone. The length test keeps
    // units[1] from being read for a single character.
    if (units.size() > 1 && u_isupper(units[0]) && !u_isupper(units[1]))
        sv::ToUpperRange(result, 0, 1);
    return result;
}

int SVFindReplaceCommon::ReplaceAllInRange(const std::string& find, const std::string& replacement, SVGalleyText& text,
                                           SVGenericRange<int>& range, bool matchCase, bool wholeWord, bool replace)
{
    return SVNameSearch::ReplaceNames(find, replacement, text, range, matchCase, wholeWord, replace);
}

int SVFindReplaceCommon::ReplaceAllInText(const std::string& find, const std::string& replacement, SVGalleyText& text,
                                          bool matchCase, bool wholeWord)
{
    SVGenericRange<int> range(0, text.GetTextSize(), false);
    return ReplaceAllInRange(find, replacement, text, range, matchCase, wholeWord, true);
}

int SVFindReplaceCommon::ReplaceAllInDualDialogues(const std::string& find, const std::string& replacement,
                                                   SVSPText& text, bool matchCase, bool wholeWord,
                                                   const ExcludedElements* excluded,
                                                   SVNameSearch::Occurrence occurrence)
{
    // Leaving here also keeps VisitColumns from recording undo for text that will not change.
    if (find.empty() || text.IsReadOnly())
        return 0;
    const SVNameSearch::Filter filter = ElementFilter(text, excluded);
    return VisitColumns(text, true, [&](SVGalleyText& column, int, bool&) {
        SVGenericRange<int> range(0, column.GetTextSize(), false);
        return SVNameSearch::ReplaceNames(find, replacement, column, range, matchCase, wholeWord, true, filter,
                                          occurrence);
    });
}

int SVFindReplaceCommon::CountInDualDialogues(bool all, const std::string& find, SVSPText& text, bool matchCase,
                                              bool wholeWord, const ExcludedElements* excluded,
                                              SVNameSearch::Occurrence occurrence)
{
    if (find.empty())
        return 0;
    const SVNameSearch::Filter filter = ElementFilter(text, excluded);
    return VisitColumns(text, false, [&](SVGalleyText& column, int before, bool& goOn) {
        SVGenericRange<int> range(0, column.GetTextSize(), false);
        const int count = SVNameSearch::ReplaceNames(find, std::string(), column, range, matchCase, wholeWord, false,
                                                     filter, occurrence);
        // Without all, the walk ends after the first column that has a match, not at the match
        // itself: 0 in the left column and 2 in the right returns 2.
        goOn = all || before + count == 0;
        return count;
    });
}

std::vector<int> SVFindReplaceCommon::DualDialogueOffsets(const SVGalleyText& text, const SVGenericRange<int>& range)
{
    std::vector<int> offsets;
    text.VisitEmbeddedRefs(0, range, [&offsets, &range](SVEmbeddedRef& object, int offset) {
        // Both ends must fit: in a range of 0 to 10 an object at 8 is taken and one at 9 is not.
        if (object.GetKind() == kEmbeddedDualDialogue && offset >= range.start && offset + 2 <= range.end)
            offsets.push_back(offset);
    });
    return offsets;
}
