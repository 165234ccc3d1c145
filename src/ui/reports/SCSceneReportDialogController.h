#pragma once

#include "ui/reports/SCReportDialogController.h"

class QCheckBox;
class SVSPDocument;

// The scene report's dialog: the order of the scenes, whether their tags are listed, the font.
class SCSceneReportDialogController : public SCReportDialogController {
    Q_OBJECT
public:
    SCSceneReportDialogController(QWidget* parent, int kind, SVSPDocument* document);

    QComboBox* GetSortBy() const { return mSortBy; }
    QCheckBox* GetIncludeTagsCkbx() const { return mIncludeTags; }
    bool GetIncludeTags() const;
    void SetIncludeTags(bool include);

private:
    QComboBox* mSortBy = nullptr;
    QCheckBox* mIncludeTags = nullptr;
};
