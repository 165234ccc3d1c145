#pragma once

#include "ui/reports/SCReportDialogController.h"

#include <array>

class QCheckBox;
class SCReportCheckTable;
class SVSPDocument;

// The script-note report's dialog: the note types in a checkable table, the eight field boxes
// (titled with the field names), the order of the notes and the font.
class SCScriptNotesDialogController : public SCReportDialogController {
    Q_OBJECT
public:
    SCScriptNotesDialogController(QWidget* parent, int kind, SVSPDocument* document);

    QLabel* GetElementsLabel() const { return mElementsLabel; }
    SCReportCheckTable* GetElementList() const { return mTypes; }
    // In field order: title, type, scene, page, date created, date modified, body, writer.
    const std::array<QCheckBox*, 8>& GetFieldBoxes() const { return mFields; }
    QComboBox* GetSortScriptNotes() const { return mSort; }

private:
    QLabel* mElementsLabel = nullptr;
    SCReportCheckTable* mTypes = nullptr;
    std::array<QCheckBox*, 8> mFields{};
    QComboBox* mSort = nullptr;
};
