#include "ui/navigator/SCNavPanelController.h"

#include <QObject>
#include <QWidget>

SCNavPanelController::~SCNavPanelController()
{
    // Later objects may hang below earlier ones: the last adopted goes first, and a pointer
    // cleared by an earlier deletion is passed over.
    for (auto it = mTopLevelObjects.rbegin(); it != mTopLevelObjects.rend(); ++it)
        delete it->data();
}

void SCNavPanelController::SetFilterText(const std::string&) {}

void SCNavPanelController::FocusFirstControl(QWidget*) {}

void SCNavPanelController::RefreshControls() {}

void SCNavPanelController::AdoptTopLevel(QObject* object)
{
    if (object)
        mTopLevelObjects.emplace_back(object);
}
