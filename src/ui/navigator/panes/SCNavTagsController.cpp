/*
 * Joins the tags pane model to its Qt controls. Model calls such as Refresh, ApplySettings and
 * TagDataChanged pass through here to the view controller, which in turn calls this pane for rows,
 * imports and edits. The selected rows live in the tag display manager when there is one, and in
 * the tables' selections otherwise. The pane also follows tag mode changes through the
 * notification centre.
 */
#include "ui/navigator/panes/SCNavTagsController.h"

#include "core/files/SVFileSpec.h"
#include "core/services/dialogs/SVChooseDialog.h"
#include "core/services/dialogs/SVCommonDialogFactory.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "model/navigator/SVCustomNavWindow.h"
#include "model/navigator/SVNavigatorPalette.h"
#include "model/tags/display/SVTagDisplayMgr.h"
#include "ui/navigator/panes/SCNavTagsViewController.h"

#include <QTableView>
#include <QWidget>

SCNavTagsController::SCNavTagsController() : mViewController(std::make_unique<SCNavTagsViewController>(*this))
{
    AdoptTopLevel(mViewController->GetTagsView());
    Refresh();
    mViewController->ApplySettings(GetCurrentSettings());
    // The cast picks the observer base of this class; the destructor uses the same cast, so adding
    // and removing pass the same pointer.
    SVNotificationCenter::GetInstance().AddObserver(static_cast<SVNavBottomPaneObserver*>(this), kTagModeChanged);
}

SCNavTagsController::~SCNavTagsController()
{
    // The controls go before the pane whose actions they call.
    delete mViewController->GetTagsView();
    SVNotificationCenter::GetInstance().RemoveObserver(static_cast<SVNavBottomPaneObserver*>(this), std::string());
}

QWidget* SCNavTagsController::GetView() { return mViewController->GetTagsView(); }

void SCNavTagsController::RefreshControls() { mViewController->UpdateControls(); }

void SCNavTagsController::Notify(const SVNotification& notification)
{
    SVNavTagsController::Notify(notification);
    if (notification.GetName() == kTagModeChanged)
        mViewController->UpdateControls();
}

void SCNavTagsController::Refresh()
{
    SVNavTagsController::Refresh();
    // The view controller is built with a reference to this pane before mViewController is set, so
    // a call arriving during that time finds it null.
    if (!mViewController)
        return;
    mViewController->UpdateControls();
    mViewController->ReloadTables();
}

// Only stores the flag. The field changes with the next SetHeadingText, so the flag has to be set
// before the text.
void SCNavTagsController::SetHeadingEnabled(bool enabled) { mHeadingEnabled = enabled; }

void SCNavTagsController::SetHeadingText(const std::string& text)
{
    if (mViewController)
        mViewController->SetHeading(QString::fromStdString(text), mHeadingEnabled);
}

// Gives -1 when there is no manager and no row is selected, as do the two methods below for their
// tables.
int SCNavTagsController::GetCategoryRow() const
{
    const SVTagDisplayMgr* manager = GetDisplayMgr();
    return manager ? manager->GetCategoryRow() : SCNavTagsViewController::SelectedRow(mViewController->CategoryTable());
}

int SCNavTagsController::GetSceneTagRow() const
{
    const SVTagDisplayMgr* manager = GetDisplayMgr();
    return manager ? manager->GetSceneTagRow() : SCNavTagsViewController::SelectedRow(mViewController->SceneTable());
}

int SCNavTagsController::GetScriptTagRow() const
{
    const SVTagDisplayMgr* manager = GetDisplayMgr();
    return manager ? manager->GetScriptTagRow() : SCNavTagsViewController::SelectedRow(mViewController->ScriptTable());
}

SVNavTagCtlrSettings SCNavTagsController::GetSettings() const
{
    return {GetCategoryRow(), GetSceneTagRow(), GetScriptTagRow()};
}

void SCNavTagsController::ApplySettings(const SVNavTagCtlrSettings& settings)
{
    if (mViewController)
        mViewController->ApplySettings(settings);
}

void SCNavTagsController::ReloadCategories()
{
    if (mViewController)
        mViewController->ReloadCatTable();
}

void SCNavTagsController::TagDataChanged()
{
    if (mViewController)
        mViewController->ReloadTables();
    // With no palette, or one of another kind, the cast gives null and the column menu is left
    // alone. The notification goes out last, so observers run after the tables have been reloaded.
    if (auto* window = dynamic_cast<SVCustomNavWindow*>(SVNavigatorPalette::GetExisting()))
        window->RefreshColumnMenu();
    SVNotificationCenter::GetInstance().PostNotification(kTagManagerDataChanged);
}

void SCNavTagsController::ReloadTagLists()
{
    // The lists are rebuilt before the tables read them; the category table is not reloaded.
    if (SVTagDisplayMgr* manager = GetDisplayMgr())
        manager->RebuildTagLists();
    mViewController->ReloadDefTables();
}

SVFileSpec SCNavTagsController::ChooseImportFile()
{
    const auto& factory = SVCommonDialogFactory::GetInstance();
    std::unique_ptr<SVChooseDialog> chooser = factory ? factory->NewChooseDialog("Choose File", "Import") : nullptr;
    // No factory, no dialog, a cancelled dialog and a missing file all end in a default
    // SVFileSpec, which the caller has to recognise as no choice.
    if (!chooser || !chooser->Run())
        return SVFileSpec();
    const std::shared_ptr<SVFileSpec> file = chooser->GetFile();
    return file ? *file : SVFileSpec();
}
