#pragma once

#include "core/kernel/SVUUID.h"
#include "core/services/notify/SVObserver.h"
#include "model/tables/SVBaseDynamic.h"

#include <memory>

class SVNotification;
class SVScriptPaneInterface;

// The owner a navigator panel keeps for its table: it turns the application's notifications
// (document switches and openings, the filter field, selection and scene changes, the text's
// updates) into table updates and selections. While a document is being opened, or an outline
// is being sent to the script, refreshes wait. Main thread only.
class SVDynamic : public SVObserver, public SVBaseDynamic {
public:
    SVDynamic(const SVUUID& id, std::shared_ptr<SVDynamicTable> table);
    ~SVDynamic() override;

    void Notify(const SVNotification& notification) override;
    // Rebuilds the table and selects the front pane's row; nothing while suspended.
    void Refresh() override;
    void Reselect();
    std::shared_ptr<SVDynamicTable> GetTable() const override { return mTable; }
    // Empties the caches, rebuilds the scene list and refreshes.
    void RebuildAll();
    void SelectionChanged(SVScriptPaneInterface* pane, const SVNotification& notification);
    void ReselectCurrent(const SVNotification& notification);
    bool IsSuspended() const { return mSuspended; }
    const SVUUID& GetId() const { return mId; }

private:
    std::shared_ptr<SVDynamicTable> mTable;
    bool mSuspended = false;
    SVUUID mId;
};
