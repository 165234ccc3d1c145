/*
 * Gives the navigator's bottom panes their shared veto test and CSV export. ExportToCSV walks from
 * the navigator's window to its current dynamic and on to the table, and ends with an empty result
 * when one of the three is null.
 */
#include "model/navigator/SVNavBottomPaneController.h"

#include "core/services/app/SVApp.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "model/navigator/SVNavigator.h"
#include "model/navigator/SVNavigatorWindow.h"
#include "model/tables/SVDynamic.h"
#include "model/tables/SVDynamicTable.h"

#include <memory>

bool SVNavBottomPaneController::IsCommandBlocked(int, int)
{
    SVApp* app = SVApp::GetInstance();
    return !app || app->IsCommandBlocked(kNavigatorEditCommand);
}

std::optional<SVDynamicTableExportResult> SVNavBottomPaneController::ExportToCSV()
{
    SVNavigatorWindow* window = SVNavigator::GetInstance()->GetWindow();
    SVDynamic* dynamic = window ? window->GetCurrentDynamic() : nullptr;
    // The shared pointer keeps the table alive until the export has returned.
    const std::shared_ptr<SVDynamicTable> table = dynamic ? dynamic->GetTable() : nullptr;
    if (!table)
        return std::nullopt;
    SVDynamicTableExportResult result = table->Export(std::string());
    if (result.ok)
        return result;
    ShowAlert(kExportErrorMessage, result.message, kAlertOK);
    return std::nullopt;
}
