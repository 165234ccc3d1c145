#pragma once

#include "core/services/commands/SVCommand.h"

#include <string>

class SVPositionSpec;
class SVScript;
class SVSPText;
class SVTextInterface;

// Gives the paragraphs of the selection of the script's text another element of its list (the
// element pop-up, menus, shortcuts and the elements dialog), as one undo step (1012); while
// revisions are marked the paragraphs' whole range is marked with the active revision.
class SVChangeCurrentElementCommand : public SVCommandImp {
public:
    SVChangeCurrentElementCommand(SVScript* script, int elementIndex);
    // The element of that name; an unknown name gives index -1.
    SVChangeCurrentElementCommand(SVScript* script, const std::string& elementName);

    // False when the index is outside the element list (nothing changes), else true.
    bool Execute() override;

    int GetElementIndex() const { return mElementIndex; }

private:
    SVScript* mScript;
    int mElementIndex;
};

// The two dual-dialogue commands' shared end: the script text behind the text interface (null
// when it is none) and the result rule.
class SVDualDialogueCommand : public SVCommandImp {
public:
    SVSPText* GetText() const { return mText; }
    // Always enabled.
    bool Update(SVCommandUIObject& uiObject) override;

    // -3 (refused): true; -1 (nothing done): false; an object's offset r: {r, r + 2} marked
    // with the active revision while revisions are marked, "Script Changed" posted, true.
    bool Finish(int result);

protected:
    explicit SVDualDialogueCommand(SVTextInterface* text);

    SVSPText* mText;
};

// Opens the dual dialogue at the caret for editing in place, or closes the one open there.
class SVEditDualDialogueCommand : public SVDualDialogueCommand {
public:
    // The mode is kept but not used.
    SVEditDualDialogueCommand(SVTextInterface* text, int mode);

    bool Execute() override;
    int GetMode() const { return mMode; }

private:
    int mMode;
};

// Makes one dual dialogue of the two speaker blocks at the caret, or turns the one there back
// into paragraphs. Quiet (only its low byte counts) is set by those that expand or collapse
// around their own work (find and replace, pagination, loading, the text's undo steps): then
// the change is neither tracked nor marked as a revision, and expanding opens it for editing.
class SVToggleDualDialogueCommand : public SVDualDialogueCommand {
public:
    SVToggleDualDialogueCommand(SVTextInterface* text, int quiet);

    bool Execute() override;

    // Closes a dual dialogue in edit and toggles at its offset, else at the selection's start,
    // then rebuilds the scene list and announces the selection. An object's offset, -1 or -3.
    int Step(bool flag);
    // The dual dialogue at the position (or the one in edit that holds it) back into paragraphs,
    // with undo when the flag is set and the command is not quiet; -1 when none sits there.
    int ExpandDualDialogue(bool flag, const SVPositionSpec& position);
    // A dual dialogue of the speaker blocks at the selection's start.
    int CollapseDualDialogue(bool flag);

    bool IsQuiet() const { return (mQuiet & 0xff) != 0; }

private:
    int mQuiet;
};
