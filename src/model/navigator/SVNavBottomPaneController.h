#pragma once

#include "core/services/notify/SVSubject.h"
#include "model/tables/SVDynamicTableExporter.h"

#include <optional>

class SVMessageHandler;
class SVScriptPaneInterface;
class SVGalleyTextEdit;

// A bottom pane of the navigator (under the table of a tab) as the navigator window drives it:
// refresh, commit pending edits, follow the active script pane. The pane models derive from it;
// their platform views complete them.
class SVNavBottomPaneController : public SVSubject {
public:
    // The command the panes ask the collaboration veto about before they edit.
    static constexpr int kNavigatorEditCommand = 1440;
    static constexpr char kExportErrorMessage[] = "Error Exporting to CSV";

    SVNavBottomPaneController() = default;
    SVNavBottomPaneController(const SVNavBottomPaneController&) = delete;
    SVNavBottomPaneController& operator=(const SVNavBottomPaneController&) = delete;
    ~SVNavBottomPaneController() override = default;

    // Reloads the pane's controls from the model.
    virtual void RefreshData() = 0;
    // Stores every pending field edit in the model.
    virtual void SaveEverything() = 0;
    // Stores the edit of the field that lost the focus.
    virtual void SavePending() = 0;
    // Stores the pending edits that belong to the pane.
    virtual void SaveForPane(SVScriptPaneInterface* pane) = 0;
    // Re-reads the active script pane's selection; nothing in the base.
    virtual void UpdateFromActivePane() {}
    // The window's message handler for the pane's edit fields; nothing in the base.
    virtual void RegisterMessageHandler(SVMessageHandler* /*handler*/) {}
    virtual void StartObserving() {}
    virtual void StopObserving() {}
    // The index of the pane's current item for the script pane (-1 none); 0 in the base.
    virtual int GetSelectedItemID(SVScriptPaneInterface* /*pane*/) { return 0; }
    // Follows the script pane (null: the active pane); nothing in the base.
    virtual void AttachToPane(SVScriptPaneInterface* /*pane*/) {}
    // The edit field the handler serves; null in the base.
    virtual SVGalleyTextEdit* GetMessageEditor(SVMessageHandler* /*handler*/) { return nullptr; }
    // True when an edit must not run now: without an application, or while a collaboration
    // session vetoes the navigator's edits.
    virtual bool IsCommandBlocked(int first = 0, int second = 0);
    // Exports the navigator window's current table as CSV (the exporter's own name) and answers
    // what the export answered. Without a current table nothing happens; a failed export shows
    // the alert "Error Exporting to CSV" with the export's message. Both answer nothing.
    virtual std::optional<SVDynamicTableExportResult> ExportToCSV();
    // The platform pane's delete action; nothing in the base.
    virtual void DeleteSelection(int /*flag*/) {}
};
