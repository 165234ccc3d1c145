#pragma once

#include "model/collab/document/SVMouseAction.h"

#include "core/geometry/SVGenericRange.h"

#include <functional>

class SVCollabController;
class SVGalleyText;

// Opens the dual dialogue at a text offset for editing in place. During a session only one dual
// dialogue is open at a time, and it is the writer's whose selection is inside it: while another
// writer's selection is inside the open one (or this writer's is not), an alert says so and
// nothing opens.
class SVExpandDualDialogueAction : public SVMouseAction {
public:
    static constexpr char kInUseMessage[] = "A different Dual Dialogue is currently being edited by a collaborator. "
                                            "Close that Dual Dialogue to edit this one.";

    // The selection is set inside the opened dual dialogue, as offsets from the position.
    SVExpandDualDialogueAction(SVGalleyText* text, int position,
                               SVGenericRange<int> selection = SVGenericRange<int>(0, 0, false));
    // With the session the caller knows (null: none); the other constructor asks the program's
    // collaboration factory whether the active document is a session's.
    SVExpandDualDialogueAction(SVGalleyText* text, int position, SVGenericRange<int> selection,
                               const SVCollabController* session);

    // MayOpen, then Open.
    void Run(const SVMouseEvent& event) override;
    // The session test: false (after the alert) while another writer owns the open dual dialogue.
    bool MayOpen() const;
    // Records the use, opens the dual dialogue and sets the selection in it, which the other
    // writers learn at once.
    void Open();

    // The session controller of the active document, when it is a session's; null otherwise.
    static const SVCollabController* FindSession();
    // Makes the script texts' dual-dialogue clicks (the release of a press, a right click) open
    // their object through this action, its session found by the function.
    static void InstallInPlaceOpening(std::function<const SVCollabController*()> session = &FindSession);

private:
    // Whether another writer owns the open dual dialogue (the session test).
    bool IsHeldByCollaborator(const SVCollabController& session) const;

    SVGalleyText* mText;
    int mPosition;
    SVGenericRange<int> mSelection;
    bool mSessionGiven = false;
    const SVCollabController* mSession = nullptr;
};
