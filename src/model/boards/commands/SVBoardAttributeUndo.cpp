#include "model/boards/commands/SVBoardAttributeUndo.h"

#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/services/undo/SVUndoable.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/boards/SVItem.h"
#include "model/galleytext/undo/SVGalleyUndo.h"

#include <stdexcept>
#include <utility>

namespace {

std::unique_ptr<SVBoardPanels>& InstalledPanels()
{
    static std::unique_ptr<SVBoardPanels> panels;
    return panels;
}

// The step's own change into the inverse: a text step undoes its records (its action is the
// handler that runs this); any other step has nothing of its own.
void PerformInto(SVUndoObject& step, SVUndoObject& inverse)
{
    auto* text = dynamic_cast<SVGalleyUndo*>(&step);
    auto* into = dynamic_cast<SVGalleyUndo*>(&inverse);
    if (text && into)
        text->PerformTextUndo(*into);
}

} // namespace

void SVBoardPanels::Install(std::unique_ptr<SVBoardPanels> panels) { InstalledPanels() = std::move(panels); }

SVBoardPanels* SVBoardPanels::Get() { return InstalledPanels().get(); }

namespace sv::board::undo {

void prepareUndoForListItemAttribute(SVListItemAttributeDesc desc, SVUndoable* undoable)
{
    if (!undoable)
        return;
    const SVUndoRecordingScope step(undoable, 0);
    undoable->SetUndoAction(createUndoHandler(std::move(desc)));
}

SVUndoObject::Action createUndoHandler(SVListItemAttributeDesc desc)
{
    return [desc](SVUndoObject& step, SVUndoObject& inverse) {
        const std::shared_ptr<SVDisplayBoard> board = desc.board.lock();
        if (!board)
            throw std::runtime_error("Attempting undo on a board that does not exist.");
        const bool itemThere = board->FindItem(desc.itemId) != nullptr;
        // The panel that held the board comes back, unless the writer closed it since.
        if (SVBoardPanels* panels = SVBoardPanels::Get(); panels && desc.activePanel != 0)
            panels->ActivatePanel(desc.activePanel);
        getRedoPreparer()(desc, step, inverse);
        if (itemThere)
            board->WillUndoItemAttribute(desc.itemId, desc.attribute);
        PerformInto(step, inverse);
        if (itemThere)
            board->DidUndoItemAttribute(desc.itemId, desc.attribute);
    };
}

const RedoPreparer& getRedoPreparer()
{
    static const RedoPreparer preparer = [](const SVListItemAttributeDesc& desc, SVUndoObject&, SVUndoObject& inverse) {
        inverse.SetAction(createUndoHandler(desc));
    };
    return preparer;
}

} // namespace sv::board::undo
