#pragma once

#include "ui/navigator/SCNavPanelController.h"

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
class SCNavDynamicPanel : public SCNavPanelController {
public:
    // Takes the delegate over.
    SCNavDynamicPanel(const SVUUID& tableId, const std::string& kind, SVDynamicTableDelegate* delegate);
    ~SCNavDynamicPanel() override;

    QWidget* GetView() override { return mView; }
    // The text, taken literally, as the table's only filter word.
    void SetFilterText(const std::string& text) override;
    SVDynamic* GetDynamic() override { return mDynamic.get(); }

    SCDynamicTableView& GetTableView() const { return *mTableView; }
    SCDynamicTable& GetTable() const;

private:
    // The root view, adopted: it goes with the panel wherever the window put it.
    QPointer<QWidget> mView;
    SCDynamicTableView* mTableView;
    std::shared_ptr<SVDynamic> mDynamic;
};
