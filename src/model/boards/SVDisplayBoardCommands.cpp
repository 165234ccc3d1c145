// The board's commands: validation and performing by id through the board command table, the
// context-menu entries every board answers (the item colours) and the colour entries.
#include "model/boards/SVDisplayBoard.h"

#include "core/kernel/SVFourCharCode.h"
#include "core/services/app/SVApp.h"
#include "core/services/commands/SVCommand.h"
#include "core/services/display/SVClipboard.h"
#include "core/services/display/SVColorPickerFactory.h"
#include "core/services/display/SVContextMenu.h"
#include "core/services/events/SVEvent.h"
#include "core/services/logs/SVErrorHandler.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVApplicationMessages.h"
#include "core/text/colors/SVColorMenuMgr.h"
#include "model/boards/SVBoardCommandTable.h"
#include "model/boards/SVBoardScript.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"

#include <exception>
#include <stdexcept>

namespace {

constexpr int kCutCommand = 12;
constexpr int kCopyCommand = 13;
constexpr int kPasteCommand = 14;
constexpr int kClearCommand = 15;
constexpr int kCustomColorEntry = SVColorMenuMgr::kCustomID;
constexpr char kColorEntry[] = "color";
// The clipboard types a board pastes, in the order they are tested.
constexpr const char* kPasteTypes[] = {"public.utf8-plain-text", "example.scrivora.scrap.galley", "public.rtf",
                                       "example.scrivora.item.box"};

// The UI object handed to a command object, which keeps it only for the call.
SVCommandUIObject Borrowed(SVCommandUIObjectImp* ui)
{
    // The empty deleter leaves ownership with the caller: dropping the last copy does not destroy
    // the UI object, and a copy kept after the call would dangle.
    return SVCommandUIObject(std::shared_ptr<SVCommandUIObjectImp>(ui, [](SVCommandUIObjectImp*) {}));
}

// Needs a non-null error, since it can look inside only by throwing it again.
std::string Describe(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        return failure.what();
    } catch (...) {
        // Reached by anything thrown that is not a std::exception, which carries no text to show.
        return "Unknown error";
    }
}

} // namespace

// The result says whether the board knows the command, not whether it is enabled. The command
// table is asked first, and the four edit commands are handled here only when it has no row for
// them.
bool SVDisplayBoard::UpdateCommand(SVCommandUIObjectImp* ui)
{
    if (!ui)
        return false;
    const int id = ui->GetCommandID();
    if (const SVBoardCommandTable::Row* row = SVBoardCommandTable::Find(id, GetListType())) {
        // A command object is made just for this update and dropped again, so it cannot carry
        // state over to the later execution.
        const SVCommand command(row->make(*this, id));
        SVCommandUIObject object = Borrowed(ui);
        command.Update(object);
        return true;
    }
    switch (id) {
    case kCutCommand:
    case kCopyCommand:
    case kClearCommand:
        ui->SetEnabled(GetSelectedCount() > 0);
        return true;
    case kPasteCommand: {
        bool held = false;
        // Once one type is found, the short circuit spares the remaining clipboard queries.
        for (const char* type : kPasteTypes)
            held = held || SVClipboard::HasData(SVFourCharCode(type));
        ui->SetEnabled(held);
        return true;
    }
    default:
        return false;
    }
}

bool SVDisplayBoard::ExecuteCommand(int id)
{
    const SVBoardCommandTable::Row* row = SVBoardCommandTable::Find(id, GetListType());
    // A row can exist only to update its entry; such a command is refused here and nothing is run.
    if (row && !row->executes)
        return false;
    // Unknown ids are turned away before the try block, so false always means that nothing was
    // attempted.
    if (!row && id != kCutCommand && id != kCopyCommand && id != kPasteCommand && id != kClearCommand)
        return false;
    try {
        if (row) {
            SVCommand(row->make(*this, id)).Execute();
        } else if (id == kCutCommand) {
            Cut();
        } else if (id == kCopyCommand) {
            Copy();
        } else if (id == kPasteCommand) {
            // A command brings no click position, so the paste goes to the middle of the visible
            // area: x = 100 with a width of 600 gives 400.
            const SVGenericRect<int> area = GetActiveVisibleArea();
            Paste({area.x + area.width / 2, area.y + area.height / 2});
        } else {
            // Only the clear command is left at this point. It is sent as a forward-delete key
            // press and so takes the same path as the keyboard.
            KeyDown(SVKeyEvent(SVKey(SVKey::kFwdDelete)));
        }
    } catch (...) {
        // The id is known: the answer stays true, and the failure is told, not swallowed.
        const std::exception_ptr error = std::current_exception();
        SVErrorHandler().LogError("Board command failed",
                                  "Command " + std::to_string(id) + ": " + Describe(error));
        // Each delegate gets the same stored exception and may rethrow it to learn its type.
        ForEachDelegate([this, &error](SVDisplayBoardDelegate& delegate) { delegate.DidFailCommand(*this, error); });
    }
    return true;
}

bool SVDisplayBoard::HandleCommand(unsigned int id, const SVGenericPoint<int>& point)
{
    SVBoardCommandHandler* handler = SVBoardCommandHandler::Find(GetListType());
    return handler && handler->HandleCommand(*this, id, point);
}

bool SVDisplayBoard::HandleCommand(const SVContextMenuItem& item, const std::shared_ptr<SVListItem>& target)
{
    // A registered handler has the final word, even when it answers false; the colour entries are
    // tried here only for list types without one.
    if (SVBoardCommandHandler* handler = SVBoardCommandHandler::Find(GetListType()))
        return handler->HandleCommand(*this, item, target);
    return HandleColorEntry(item);
}

// The custom entry is known by its command id, the fixed colours by their name. The id is tested
// first, so a custom entry opens the picker whatever it is called.
bool SVDisplayBoard::HandleColorEntry(const SVContextMenuItem& item)
{
    if (item.GetCommandID() == kCustomColorEntry) {
        // The picker starts from this value when nothing is selected or the first selected item
        // has no colour attribute.
        SVColor current = SVColor::NoColor();
        const IDs& selected = GetSelectedItemIDs(true);
        // The check is needed because back() on an empty list is undefined.
        if (!selected.empty()) {
            // The first selected (the ids come most recently selected first).
            if (const std::shared_ptr<SVListItem> first = FindListItem(selected.back())) {
                if (const SVAttributeValue<SVColor>* colour = first->FindAttribute(sv::attributes::Color))
                    current = colour->GetValue();
            }
        }
        const std::unique_ptr<SVColorPickerFactory>& factory = SVColorPickerFactory::GetInstance();
        std::unique_ptr<SVColorPicker> picker = factory ? factory->NewColorPicker() : nullptr;
        if (SVApp* app = SVApp::GetInstance()) {
            // A weak reference, because the callback stays with the application and may run after
            // the board is gone; it then does nothing.
            const std::weak_ptr<SVDisplayBoard> board = weak_from_this();
            app->SetColorPickedCallback([board](const SVColor& colour) {
                if (const std::shared_ptr<SVDisplayBoard> live = board.lock())
                    live->SetSelectionColor(colour);
            });
        }
        if (picker) {
            // This is the path for a picker that returns its colour directly; an invalid colour
            // leaves the selection as it was.
            const SVColor chosen = picker->PickColor(&current);
            if (chosen.IsValid())
                SetSelectionColor(chosen);
        }
        // The entry counts as handled even without a factory or a picker, so the caller does not
        // look further.
        return true;
    }
    if (item.GetName() == kColorEntry) {
        // For a fixed colour the command id doubles as the key to the colour.
        SetSelectionColor(SVColorMenuMgr::GetColorForID(item.GetCommandID()));
        // The message is addressed to the script's subject, so there is nothing to send without a
        // script.
        if (mScript) {
            const SVClearBufferedMessages message(mScript->GetScriptSubject(), {"Buffered Document was Paginated"});
            SVNotificationCenter::GetInstance().Dispatch(SVNotification(&message, nullptr));
        }
        return true;
    }
    return false;
}

SVDisplayBoard::MenuItems SVDisplayBoard::GetContextMenuItems(const std::shared_ptr<SVListItem>& target)
{
    SVBoardCommandHandler* handler = SVBoardCommandHandler::Find(GetListType());
    return handler ? handler->GetContextMenuItems(*this, target) : MenuItems();
}

void SVDisplayBoard::ShowContextMenu(const SVGenericPoint<int>& point, const std::shared_ptr<SVListItem>& target)
{
    if (SVBoardCommandHandler* handler = SVBoardCommandHandler::Find(GetListType()))
        handler->ShowContextMenu(*this, point, target);
}

void SVDisplayBoard::ShowBoardContextMenu(const SVGenericPoint<int>& point) { ShowContextMenu(point, nullptr); }

// Ignores the colour, so a choice that ends in this body changes no item.
void SVDisplayBoard::SetSelectionColor(const SVColor&) {}

// The press point counts only while the button is held; otherwise the default point is returned.
SVGenericPoint<int> SVDisplayBoard::GetLastClickPoint() const { return mPressed ? mPressPoint : SVGenericPoint<int>(); }

void SVDisplayBoard::AppendColorMenuItems(MenuItems& out, const std::shared_ptr<SVListItem>& target, int idBase)
{
    const IDs selected = GetSelectedItemIDs(true);
    const std::shared_ptr<SVItem> shown = target ? FindItem(target->GetID()) : nullptr;
    // Without a target, or when the target has no item on the board, the entries stay enabled;
    // only an item that is not editable disables them.
    const bool enabled = !shown || shown->IsEditable();
    SVColor current;
    const SVColor* checked = nullptr;
    // A current colour is passed on only for a single selection with a visible target; with
    // several items selected, no one colour would speak for them all.
    if (selected.size() == 1 && shown) {
        // An item using the default colour reports no colour, not the shade it is drawn in.
        current = shown->HasDefaultColor() ? SVColor::NoColor() : shown->GetColor();
        // Points at the local above, which must therefore outlive the building of the entries
        // below.
        checked = &current;
    }
    for (const std::shared_ptr<SVContextMenuItem>& entry : SVContextMenu::BuildColorItems(checked, idBase)) {
        entry->SetEnabled(enabled);
        out.push_back(entry);
    }
}
