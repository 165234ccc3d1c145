#pragma once

#include "ui/navigator/panels/SCNavPanelBase.h"
#include "ui/navigator/panels/SVDynamicProtocol.h"

#include <QPointer>

#include <memory>
#include <string>

class QWidget;
class SCDynamicTable;
class SCDynamicTableView;
class SVDynamic;
class SVDynamicTableDelegate;
class SVUUID;

// A navigator tab's table panel: a root view holding the table's view, the table of the kind
// over it with its delegate, and the SVDynamic that keeps the table in step with the front
// script. The stored sort shows at once. The table follows whichever script is in front; the
// panel is not rebuilt when the front document changes.
class SCNavDynamicPanel : public SCNavPanelBase, public SVDynamicProtocol {
public:
    // Takes the delegate over.
    SCNavDynamicPanel(const SVUUID& tableId, const std::string& kind, SVDynamicTableDelegate* delegate);
    ~SCNavDynamicPanel() override;

    QWidget* GetView() override { return mView; }
    // The text, taken literally, as the table's only filter word.
    void ApplyFilter(const std::string& text) override;
    SVDynamic* GetDynamic() const override { return mDynamic.get(); }

    SCDynamicTableView& GetTableView() const { return *mTableView; }
    SCDynamicTable& GetTable() const;

private:
    // The root view; whoever shows it may own it too (a splitter), so it is watched.
    QPointer<QWidget> mView;
    SCDynamicTableView* mTableView;
    std::shared_ptr<SVDynamic> mDynamic;
};
