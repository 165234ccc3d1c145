/*
 * Turns notifications about a board and its script into calls on the board view. The constructor
 * registers for a fixed set of names, and Notify sorts what arrives by sender first and by name
 * second. The view is held weakly and its board and script are looked up at each call, so a
 * message that comes after either has gone is dropped.
 */
#include "ui/boards/SCBoardViewNotificationListener.h"

#include "core/services/logs/SVErrorHandler.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "model/boards/SVBoardScript.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/boards/SVListItem.h"
#include "ui/boards/SCBoardView.h"

#include <exception>
#include <memory>

namespace {

constexpr const char* kNames[] = {"Update Boards",    "Script Destroyed", "scene properties changed",
                                  "Plotwall Items Changed", "Theme changed",    "Scene Color Changed"};

} // namespace

SCBoardViewNotificationListener::SCBoardViewNotificationListener(SCBoardView& view, SVBoardScript* script)
    : mView(&view), mScript(script)
{
    // Registration names no sender, so messages about other boards arrive here too and Notify has
    // to sort them out.
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    for (const char* name : kNames)
        centre.AddObserver(this, name);
}

SCBoardViewNotificationListener::~SCBoardViewNotificationListener()
{
    SVNotificationCenter::GetInstance().RemoveObserver(this, std::string());
}

void SCBoardViewNotificationListener::Notify(const SVNotification& notification)
{
    SCBoardView* view = mView.data();
    if (!view)
        return;
    const std::shared_ptr<SVDisplayBoard> board = view->board();
    SVBoardScript* script = board ? board->GetScript() : nullptr;
    if (!script)
        return;
    try {
        const std::string name = notification.GetName();
        SVSubject* sender = notification.GetSender();
        // Messages from the board or its script go on to the name checks below. From anyone else
        // only the theme change counts; one sent by the board or script itself matches no branch
        // and is ignored.
        const bool own = sender == board.get() || sender == script->GetScriptSubject();
        if (!own) {
            if (name == "Theme changed") {
                view->refreshItemBoxCache(true);
                view->setNeedsDisplay();
            }
            return;
        }
        if (name == "Update Boards") {
            if (const SVMessage* message = notification.GetMessage())
                view->handleUpdateMessage(*message);
        } else if (name == "Script Destroyed") {
            // The focus is cleared only when it sits on the view or inside it, so a control
            // elsewhere in the window keeps it.
            if (QWidget* focus = view->window()->focusWidget(); focus && (focus == view || view->isAncestorOf(focus)))
                focus->clearFocus();
        } else if (name == "scene properties changed") {
            view->syncData(false);
        } else if (name == "Plotwall Items Changed") {
            Q_EMIT view->isEmptyChanged();
        } else if (name == "Scene Color Changed") {
            for (const SVUUID& id : board->GetSelectedItemIDs(true)) {
                const std::shared_ptr<SVListItem> item = board->FindListItem(id);
                if (item && item->GetType() == SVListItemType::Scene)
                    view->setNeedsDisplayForItem(id);
            }
        }
    } catch (const std::exception& error) {
        SVErrorHandler().LogError("Board view", error.what());
    }
}
