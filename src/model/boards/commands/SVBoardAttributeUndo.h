#pragma once

#include "core/kernel/SVUUID.h"
#include "core/services/undo/SVUndoObject.h"

#include <functional>
#include <memory>
#include <string>

class SVDisplayBoard;
class SVUndoable;

// The panels of the front script window as board undo sees them: which one is active (1 the
// first, 2 the second; 0 without a split window) and bringing one back. The window layer installs
// it; without one there is no split window.
class SVBoardPanels {
public:
    SVBoardPanels() = default;
    SVBoardPanels(const SVBoardPanels&) = delete;
    SVBoardPanels& operator=(const SVBoardPanels&) = delete;
    virtual ~SVBoardPanels() = default;

    virtual int GetActivePanelNumber() = 0;
    // False when the panel is gone (the window shows one panel only).
    virtual bool ActivatePanel(int number) = 0;

    static void Install(std::unique_ptr<SVBoardPanels> panels);
    static SVBoardPanels* Get();
};

// An attribute of a board item edited in its editor ("Title", "Content"): the panel that was
// active, the board (held weakly: an undo step never keeps a board alive), the item and the key.
struct SVListItemAttributeDesc {
    int activePanel = 0;
    std::weak_ptr<SVDisplayBoard> board;
    SVUUID itemId = SVUUID::Nil();
    std::string attribute;
};

// The undo of such an edit is the text's own step (recorded by the undo manager of the text the
// writer typed into); these helpers give that step the board's side. Undoing or redoing it brings
// the edited panel back to the front (passed over when that panel is gone), tells the board's
// views before and after the attribute changes (not when the item is gone: the text step is still
// undone), and arms the inverse the same way, so undo and redo alternate through one handler.
namespace sv::board::undo {

// Makes the handler the action of the step the undoable's manager records; nothing when none
// records.
void prepareUndoForListItemAttribute(SVListItemAttributeDesc desc, SVUndoable* undoable);
// std::runtime_error "Attempting undo on a board that does not exist." once the board is gone.
SVUndoObject::Action createUndoHandler(SVListItemAttributeDesc desc);
using RedoPreparer = std::function<void(const SVListItemAttributeDesc&, SVUndoObject& step, SVUndoObject& inverse)>;
// Arms the inverse with the handler of the descriptor; one function for the process.
const RedoPreparer& getRedoPreparer();

} // namespace sv::board::undo
