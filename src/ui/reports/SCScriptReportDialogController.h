#pragma once

#include "ui/reports/SCReportDialogController.h"

class QButtonGroup;
class QCheckBox;
class QRadioButton;
class SCReportCheckTable;
class SVSPDocument;

// The script report's dialog: the script's elements with an Include box each, include all and
// exclude all, the format (script or text) and the alternate dialogue lines, enabled only while
// the Dialogue element is included (it keeps its state while disabled), and the font.
class SCScriptReportDialogController : public SCReportDialogController {
    Q_OBJECT
public:
    SCScriptReportDialogController(QWidget* parent, int kind, SVSPDocument* document);

    SCReportCheckTable* GetElementList() const { return mElements; }
    QPushButton* GetIncludeAll() const { return mIncludeAll; }
    QPushButton* GetExcludeAll() const { return mExcludeAll; }
    QButtonGroup* GetDocumentRadio() const { return mFormat; }
    QRadioButton* GetScriptRadio() const { return mScript; }
    QRadioButton* GetTextRadio() const { return mText; }
    QCheckBox* GetAltDialogueCheckbox() const { return mAlternates; }

    // The alternates box enabled exactly while the Dialogue row is included.
    void UpdateAlternates();
    bool IsDialogueSelected() const;

private:
    SCReportCheckTable* mElements = nullptr;
    QPushButton* mIncludeAll = nullptr;
    QPushButton* mExcludeAll = nullptr;
    QButtonGroup* mFormat = nullptr;
    QRadioButton* mScript = nullptr;
    QRadioButton* mText = nullptr;
    QCheckBox* mAlternates = nullptr;
};
