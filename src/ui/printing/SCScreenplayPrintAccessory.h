#pragma once

#include <QWidget>

#include <string>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class SCPrintOptions;
class SVPrintSpec;
class SVScript;

// The script's pane in the print dialog (its tab is titled "Scrivora"): pages or scenes with a
// range field each, odd or even pages, the revision filter with its revision set, character
// sides with the name at the top of each page, title page, backwards, the colour boxes and the
// Format Assistant box. It loads itself from the print options (reloaded from the preferences)
// when made, and `save` stores what the writer chose in the options, the preferences and the
// job's page range.
class SCScreenplayPrintAccessory : public QWidget {
    Q_OBJECT

public:
    static constexpr char kTitle[] = "Scrivora";
    // The ids of the pages-or-scenes buttons, which are also the range fields' tags.
    static constexpr int kPages = 0;
    static constexpr int kScenes = 1;

    // The character names (upper case) and revision set names of the script, and the revision set
    // selected at first.
    SCScreenplayPrintAccessory(std::vector<std::string> characters, std::vector<std::string> revisions,
                               std::string selectedRevision, QWidget* parent = nullptr);

    // Stores the choices: the page range (scenes made pages through the script) in the spec, then
    // the options in the shared record and the preferences. False when a scene range text names
    // no scene: the message is shown and the job must not print (the options are stored even so).
    bool save(SVScript& script, SVPrintSpec& spec);

    // The selected character's title; empty for the first item (no character).
    std::string characterSideCharacter() const;
    // The selected revision set's title; empty when there is none.
    std::string selectedRevisionName() const;
    // The item titles at the index; empty at or past the end.
    std::string getCharacterAtIndex(int index) const;
    std::string getRevisionAtIndex(int index) const;

private:
    void loadFromPrefs();
    void loadCharacters();
    void loadRevisions();
    void loadPrintOptions();
    void setBGandTextCheckboxes(const SCPrintOptions& options);
    void preserveBGandTextColors(SCPrintOptions& options) const;
    bool savePageOrSceneRange(SVPrintSpec& spec, SVScript& script) const;

    void pagesOrScenesChange();
    void updatePagesOrScenesRadio(int tag);
    void rangeEdited(int tag);
    void characterSide();
    void printOptionChanged();
    void checkBoxStateChange(QCheckBox* sender);

    std::vector<std::string> mCharacters;
    std::vector<std::string> mRevisions;
    std::string mInitialSelectedRevision;

    QButtonGroup* mPagesOrScenes;
    QLineEdit* mCustomPageRange;
    QLineEdit* mCustomSceneRange;
    QComboBox* mOddOrEvenPages;
    QComboBox* mPrintOptionPopup;
    QComboBox* mRevisionPopup;
    QComboBox* mCharacterPopup;
    QCheckBox* mTopOfPage;
    QCheckBox* mTitlePage;
    QCheckBox* mBackToFront;
    QCheckBox* mFormatScan;
    QCheckBox* mPreserveColors;
    QCheckBox* mPreserveTextColors;
    QCheckBox* mPreserveBGColors;
    QCheckBox* mPreserveRevisionTextColors;
    QCheckBox* mPreserveRevisionPageColors;
    bool mTextColorBtnCheckedState = false;
    bool mBGColorBtnCheckedState = false;
};
