#pragma once

#include "core/geometry/SVGenericRange.h"
#include "model/find/SVNameSearch.h"

#include <set>
#include <string>
#include <vector>

class SVGalleyText;
class SVSPText;

// The text-level replace and count routines of the find dialog, the spelling dialog and the
// replace-character dialog: whole names over a text (SVNameSearch) and over the two column
// texts of every dual dialogue, which a search of the script text itself does not see. It holds
// nothing; its routines take the text to work on.
class SVFindReplaceCommon {
public:
    // Element names whose paragraphs are skipped; null or empty: none.
    using ExcludedElements = std::set<std::string>;

    SVFindReplaceCommon() = default;
    virtual ~SVFindReplaceCommon() = default;

    // The replacement in the case of the text it replaces: when the two differ other than in
    // case, an all-capitals found text makes it all capitals, and a found text of two or more
    // characters whose first is a capital and second is not gives it a capital first letter.
    static std::string AdaptReplacementCase(const std::string& found, const std::string& replacement);

    // Counts the names in the text and, with replace, replaces each (case-adapted); the range is
    // where the caller searches and becomes {its start, text length}.
    static int ReplaceAllInRange(const std::string& find, const std::string& replacement, SVGalleyText& text,
                                 SVGenericRange<int>& range, bool matchCase, bool wholeWord, bool replace);
    // ReplaceAllInRange over the text's whole document.
    static int ReplaceAllInText(const std::string& find, const std::string& replacement, SVGalleyText& text,
                                bool matchCase, bool wholeWord);
    // Replaces the matches (with kName the names) in both columns of every dual dialogue of the script text, the step being recorded
    // keeping each object as it was, each object measured again; the number of replacements.
    static int ReplaceAllInDualDialogues(const std::string& find, const std::string& replacement, SVSPText& text,
                                         bool matchCase, bool wholeWord, const ExcludedElements* excluded = nullptr,
                                         SVNameSearch::Occurrence occurrence = SVNameSearch::Occurrence::kAnyMatch);
    // The offsets of the dual dialogues wholly inside the range, in text order.
    static std::vector<int> DualDialogueOffsets(const SVGalleyText& text, const SVGenericRange<int>& range);
    // Counts the matches (with kName the names) in the columns of the dual dialogues (left, then right); without all,
    // stops at the first.
    static int CountInDualDialogues(bool all, const std::string& find, SVSPText& text, bool matchCase,
                                    bool wholeWord, const ExcludedElements* excluded = nullptr,
                                    SVNameSearch::Occurrence occurrence = SVNameSearch::Occurrence::kAnyMatch);
};
