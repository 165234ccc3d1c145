/*
 * Declares the form whose check boxes pick the sections of the statistics report; the getters let
 * the model's adapter reach them.
 */
#pragma once

#include "ui/reports/SCReportDialogController.h"

class QCheckBox;
class SVSPDocument;

// The statistics report's dialog: the characters, scenes and profanity sections and the font.
class SCStatReportSheetController : public SCReportDialogController {
    Q_OBJECT
public:
    SCStatReportSheetController(QWidget* parent, int kind, SVSPDocument* document);

    QLabel* GetElementsLabel() const { return mElementsLabel; }
    QCheckBox* GetCharacter() const { return mCharacter; }
    QCheckBox* GetScene() const { return mScene; }
    QCheckBox* GetProfanity() const { return mProfanity; }

private:
    // Created in the constructor body, so null before it; the Qt parent owns the label.
    QLabel* mElementsLabel = nullptr;
    QCheckBox* mCharacter = nullptr;
    QCheckBox* mScene = nullptr;
    QCheckBox* mProfanity = nullptr;
};
