#pragma once

#include "core/geometry/SVGenericRect.h"
#include "core/kernel/SVUUID.h"

#include <optional>

class SVSPParagraphRun;
class SVSPText;

// The links of an outline paragraph to list items of the boards, as its paragraph run carries
// them: the link marker's area, the bar drawn over the text a selected item's link covers, the
// marker's actions on the Plotwall, the removal of links and the link scope. A link whose text
// has gone or whose item cannot be found is passed over by all of them but the removal.
// Main thread only.
class SVSPParagraphRunLinks {
public:
    // Flag key and built-in variant of the scope presentation; the variant draws the scope of a
    // link whose item is selected.
    static constexpr char kScopePresentationKey[] = "script.scope.presentation";
    static constexpr char kSelectedItemScopePresentation[] = "14249183618608968356";
    // The board index of the Plotwall.
    static constexpr unsigned char kPlotwallBoard = 1;

    SVSPParagraphRunLinks() = delete;

    // On an outline paragraph with at least one resolvable link: draws the scope of each selected
    // item's link, marks the link marker drawn and rebuilds the link scope. The marker itself is
    // placed by the script view.
    static void DrawLinkAdornments(SVSPParagraphRun& run, SVSPText& text);
    // While hidden text is shown: registers with the text the drawing of a framed bar over the
    // structure range of the run's paragraph, in the colour of the linked items, moved right by
    // 8 pixels per level below 4. The drawing holds the text weakly and the run by its start, and
    // finds the run again each time it draws.
    static void UpdateLinkScopeDrawing(const SVSPParagraphRun& run, SVSPText& text);
    // 1: the Plotwall selects exactly the run's resolvable linked items (throws
    // std::runtime_error when the script has no Plotwall); 2: the script posts one
    // SVUpdateBoardShowBoardItem with their ids; any other action: the text posts an
    // SVShowLinkMessage for the run.
    static void LinkAction(SVSPParagraphRun& run, SVSPText& text, const int& action);
    // With a null id every link goes; otherwise the links under the id, after the items of the
    // outline ancestors of the run's paragraph were queued for the next sync (when the link's
    // text lives in a script). The link scope is dropped in both cases.
    static void UnlinkListItem(SVSPParagraphRun& run, const SVUUID* id);
    // The scope of the first link, when its item resolves, its "LinkedContent" text lives and
    // its "StyleID" has an outline level above 1; otherwise the scope is left as it was.
    static void BuildLinkScope(SVSPParagraphRun& run);
    // The link marker's square in document coordinates: its side is the font size at the
    // paragraph's first character less 4, 2 pixels right of that character's left less the font
    // size and 2 pixels below the first line's bottom less the font size. None when the font size
    // is not above 4.
    static std::optional<SVGenericRect<int>> GetLinkMarkerRect(const SVSPParagraphRun& run, SVSPText& text);
};
