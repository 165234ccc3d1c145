#pragma once

#include "model/scripttext/embeds/SVEmbeddedSVSPTextMsgHandler.h"

#include "core/geometry/SVGenericRange.h"

#include <functional>

class SVGalleyText;

// Whether dual dialogues are edited in place in the text: the "ddEdit.mode" setting (whose
// stored value is removed the first time it is read in a run, so the default mode is in force)
// and, in the default mode, not while the text's document is the document of a collaboration
// session.
bool IsInPlaceDualDialogueEditing(const SVGalleyText& text);

// How a script text serves its dual dialogues (kind 3): drawing, size, disposal, and the mouse:
// a press opens the dual dialogue for editing in place at the release, with the caret at the
// place under the click (or, while dual dialogues are not edited in place, selects it, and a
// double press expands it); double clicks and right clicks on and around it. The opening,
// closing and expanding are asked of the text's dual-dialogue editing; a text without one does
// nothing at the release.
class SVDualDialogueEmbedServer : public SVSPTextEmbedServer {
public:
    // "ddEdit.mode": the default mode and the other one.
    static constexpr char kModeKey[] = "ddEdit.mode";
    static constexpr char kDefaultMode[] = "7631097908052422927";
    static constexpr char kOtherMode[] = "4104154452609442965";

    void Draw(SVSPText& text, int offset, gal_embed_rec& record, SVGraphics& graphics, const SVGenericRect<int>& rect,
              const draw_points& points) override;
    // True for a press and a double press (verbs 8 and 11).
    bool HandleMouseEvent(SVSPText& text, gal_embed_rec& record, const gal_embed_click& click, short verb) override;
    // The object's width and the record's current height.
    SVGenericDimension<int> GetSize(SVSPText& text, gal_embed_rec& record) override;
    // The record's data block is freed with it.
    void WillDispose(SVSPText& text, gal_embed_rec& record) override;
    DblClickFunction MakeDblClickFunction(SVSPText& text, const SVGenericPoint<int>& point, int kindAtPoint) override;
    std::optional<SVGenericPoint<int>> HandleRightClick(SVSPText& text, const SVGenericPoint<int>& point) override;

    // What opening a clicked dual dialogue in place asks and does, at the release of a press and
    // at once for a right click: whether this writer may open one now (asked before the open one
    // closes; a collaboration session keeps the open one to the writer whose selection is in it)
    // and the opening itself (at the object's offset, the selection relative to it). The
    // collaboration layer installs both at start-up; without them the object opens as it is.
    struct InPlaceOpening {
        std::function<bool(SVSPText& text)> mayOpen;
        std::function<void(SVSPText& text, int offset, const SVGenericRange<int>& selection)> open;
    };
    static void SetInPlaceOpening(InPlaceOpening opening);
};
