#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/kernel/SVUUID.h"

#include <cstdint>

class SVSPText;

// What the script text's undo steps and revision delegate ask of the dual-dialogue editing, which
// installs it on the text (SVSPText::SetDualDialogueEditing): reopening a dual dialogue that was
// open for editing in place, and refreshing a dual dialogue after the active revision set
// changed. Without one the steps only close what is open (nothing is then ever opened for
// editing) and a revision change touches no dual dialogue.
class SVSPTextDualDialogueEditing {
public:
    SVSPTextDualDialogueEditing() = default;
    SVSPTextDualDialogueEditing(const SVSPTextDualDialogueEditing&) = delete;
    SVSPTextDualDialogueEditing& operator=(const SVSPTextDualDialogueEditing&) = delete;
    virtual ~SVSPTextDualDialogueEditing() = default;

    // Opens the dual dialogue at the selection for editing in place.
    virtual void MakeDualDialogueAtSelection(SVSPText& text) = 0;
    // Whether a dual dialogue can be embedded again at the position.
    virtual bool CanInsertDualDialogue(SVSPText& text, int position) = 0;
    // Embeds the dual dialogue of the identifier and state again at the position.
    virtual void InsertDualDialogue(SVSPText& text, int position, const SVUUID& id, std::uint8_t state) = 0;
    // Closes the dual dialogues in edit in the mode (2: after an undo put the text back).
    virtual void CloseDDsInEditWithMode(SVSPText& text, int mode) = 0;
    // Builds the dual dialogue embedded at the offset and runs the text's post-insertion step.
    virtual void PostInsertDualDialogue(SVSPText& text, int offset) = 0;
    // Opens the dual dialogue at the position for editing in place and selects the range of the
    // opened text (unresolved: the selection is left alone); answers the opened offset, -1 or -3.
    virtual int BeginEditDualDialogue(SVSPText& text, int position, const SVGenericRange<int>& selection) = 0;
    // Turns the dual dialogue at the selection into plain paragraphs (the toggle command's
    // expansion, as a mouse action asks for it).
    virtual void ExpandDualDialogueAtSelection(SVSPText& text) = 0;
};
