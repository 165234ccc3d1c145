/*
 * Holds the four count check boxes and the sort popup of the cast report; the frame, the font
 * popup and the buttons come from the base class. The controls are handed out as plain pointers
 * for a dialog model to read and set.
 */
#pragma once

#include "ui/reports/SCReportDialogController.h"

class QCheckBox;
class SVSPDocument;

// The cast report's dialog: the four count columns, the order of the rows and the font.
class SCCastReportDialogController : public SCReportDialogController {
    Q_OBJECT
public:
    SCCastReportDialogController(QWidget* parent, int kind, SVSPDocument* document);

    // SCReportDialogWithSortCombo calls this getter by name on its controller, so renaming it
    // breaks an adapter built on that template.
    QComboBox* GetSortBy() const { return mSortBy; }
    QCheckBox* GetNumberOfSpeakingScenes() const { return mSpeakingScenes; }
    QCheckBox* GetNumberOfNonSpeakingScenes() const { return mNonSpeakingScenes; }
    QCheckBox* GetTotalSceneAppearances() const { return mAppearances; }
    QCheckBox* GetTotalDialogues() const { return mDialogues; }

private:
    QCheckBox* mSpeakingScenes = nullptr;
    QCheckBox* mNonSpeakingScenes = nullptr;
    QCheckBox* mAppearances = nullptr;
    QCheckBox* mDialogues = nullptr;
    QComboBox* mSortBy = nullptr;
};
