#pragma once

#include "ui/reports/SCReportDialogController.h"

#include <string>
#include <vector>

class QCheckBox;
class QListWidget;
class SVSPDocument;

// The character report's dialog: the character from the script's cast in a list, the three
// parts of the detail and the font.
class SCCharacterReportDialogController : public SCReportDialogController {
    Q_OBJECT
public:
    SCCharacterReportDialogController(QWidget* parent, int kind, SVSPDocument* document);

    QListWidget* GetCharacterList() const { return mCharacters; }
    QCheckBox* GetIncludeHeadings() const { return mHeadings; }
    QCheckBox* GetIncludeDialogue() const { return mDialogue; }
    QCheckBox* GetIncludeArcBeats() const { return mArcBeats; }

    void SetCharacterList(const std::vector<std::string>& names);
    // Selects the row of the exactly equal name alone; a name the list lacks changes nothing.
    void SelectCharacter(const std::string& name);
    // Empty with no row selected.
    std::string GetSelectedCharacter() const;

private:
    QListWidget* mCharacters = nullptr;
    QCheckBox* mHeadings = nullptr;
    QCheckBox* mDialogue = nullptr;
    QCheckBox* mArcBeats = nullptr;
};
