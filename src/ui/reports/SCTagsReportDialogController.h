#pragma once

#include "ui/reports/SCReportDialogController.h"

class QCheckBox;
class QRadioButton;
class SVSPDocument;

// The tags report's dialog: the layout, by scene or by tag, and for the by-tag layout whether
// each tag lists its scenes (the box is enabled only then and keeps its state while disabled).
// The report has no font choice.
class SCTagsReportDialogController : public SCReportDialogController {
    Q_OBJECT
public:
    SCTagsReportDialogController(QWidget* parent, int kind, SVSPDocument* document);

    QRadioButton* GetByScene() const { return mByScene; }
    QRadioButton* GetByTag() const { return mByTag; }
    QCheckBox* GetIncludeScenes() const { return mIncludeScenes; }

    // 1 by scene, anything else by tag.
    void SetReportFormat(int format);
    int GetReportFormat() const;
    void SetIncludeSceneHeadings(bool include);
    bool GetIncludeSceneHeadings() const;

private:
    QRadioButton* mByScene = nullptr;
    QRadioButton* mByTag = nullptr;
    QCheckBox* mIncludeScenes = nullptr;
};
