#pragma once

#include "ui/reports/SCReportDialogController.h"

class SVSPDocument;

// The location report's dialog: the report font and the sort popup.
class SCLocationReportDialogController : public SCReportDialogController {
    Q_OBJECT
public:
    SCLocationReportDialogController(QWidget* parent, int kind, SVSPDocument* document);

    QComboBox* GetSortBy() const { return mSortBy; }

private:
    QComboBox* mSortBy = nullptr;
};
