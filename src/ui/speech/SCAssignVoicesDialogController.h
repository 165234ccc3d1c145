#pragma once

#include <QObject>
#include <QPointer>

#include <string>
#include <vector>

class QComboBox;
class QDialog;
class QLineEdit;
class QPushButton;
class QSlider;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
class QWidget;
class SCAssignVoicesDialog;

// Drives the voices dialog's controls over its model. The "Actors" tab: the actors' table (its
// cells rename), the name field (each change renames the selected actor), the system voice,
// speed and pitch (stored into the selected actor, then heard), New, Delete and a preview. The
// "Characters" tab: the characters (their cells rename) and the actors to cast the selected one
// with, heard by a preview. The "Narrator" tab: the elements with a box that is on while the
// element is read aloud (always for Dialogue), and the actors to cast the narrator with. A
// refused name beeps and the old one stays. OK keeps the edits (the document is marked modified
// when something changed); Cancel, Escape and the script window going away put everything back.
//
// It declares no signals or slots of its own (its connections are to member functions and
// lambdas), so it has no meta-object: the program's one object of meta-objects, which the
// command-line conversion links, then never reaches the table read or its web requests.
class SCAssignVoicesDialogController : public QObject {
public:
    static constexpr int kActorsTab = 0;
    static constexpr int kCharactersTab = 1;
    static constexpr int kNarratorTab = 2;
    // The narrator's element table: the check column ("CheckType") and the element's name.
    static constexpr int kCheckColumn = 0;
    static constexpr int kElementColumn = 1;

    // The dialog's widgets, on the window, not yet open.
    SCAssignVoicesDialogController(SCAssignVoicesDialog& model, QWidget& window);
    ~SCAssignVoicesDialogController() override;

    // Fills the tabs and opens the dialog window-modal on the script window; returns at once.
    void Begin();
    // OK and Cancel as their buttons run them.
    void Confirm();
    void CancelDialog();

    // ---- what the controls do ----
    void NewActor();
    void DeleteActor();
    // Stores the voice pop-up and the sliders into the selected actor, then previews them.
    void StoreControls();
    void PreviewControls();
    void PreviewCharacterActor();
    void PreviewNarratorActor();

    QDialog* GetDialog() const;
    QTabWidget* GetTabs() const { return mTabs; }
    QTableWidget* GetActorsTable() const { return mActorsTable; }
    QLineEdit* GetActorsName() const { return mActorsName; }
    QComboBox* GetVoiceList() const { return mVoiceList; }
    QSlider* GetSpeedSlider() const { return mSpeedSlider; }
    QSlider* GetPitchSlider() const { return mPitchSlider; }
    QPushButton* GetNewButton() const { return mNewButton; }
    QPushButton* GetDeleteButton() const { return mDeleteButton; }
    QPushButton* GetActorsPreview() const { return mActorsPreview; }
    QTableWidget* GetCharacterTable() const { return mCharacterTable; }
    QTableWidget* GetActorsCharacterTable() const { return mActorsCharacterTable; }
    QPushButton* GetCharacterPreviewButton() const { return mCharacterPreviewButton; }
    QTableWidget* GetNarratorReadTable() const { return mNarratorReadTable; }
    QTableWidget* GetNarratorVoiceTable() const { return mNarratorVoiceTable; }
    QPushButton* GetNarratorPreviewButton() const { return mNarratorPreviewButton; }
    QPushButton* GetOKButton() const { return mOKButton; }
    QPushButton* GetCancelButton() const { return mCancelButton; }

private:
    QWidget* BuildActorsTab();
    QWidget* BuildCharactersTab();
    QWidget* BuildNarratorTab();
    void TabChosen(int tab);

    void FillActorsTab();
    void FillCharactersTab();
    void FillCharacterActors();
    void FillNarratorTab();
    void FillNarratorActors();
    void FillVoiceList();
    // The actors by name into a table, in order.
    void FillActorNames(QTableWidget& table);

    void ActorSelectionChanged();
    void ActorCellEdited(QTableWidgetItem* item);
    void ActorNameTyped(const QString& text);
    void CharacterSelectionChanged();
    void CharacterCellEdited(QTableWidgetItem* item);
    void CharacterActorChosen();
    void ElementBoxClicked(QTableWidgetItem* item);
    void NarratorActorChosen();
    void EnableActorControls(bool enabled);
    // Selects the row of the actor with the name in the table (none when no actor has it).
    void SelectActorNamed(QTableWidget& table, const std::string& name);
    static int SelectedRow(const QTableWidget& table);
    std::vector<std::string> ListedActorNames() const;
    static void Beep();
    void Finish(int code);

    SCAssignVoicesDialog& mModel;
    // A child of the script window: gone with it.
    QPointer<QDialog> mDialog;
    QTabWidget* mTabs = nullptr;
    QTableWidget* mActorsTable = nullptr;
    QLineEdit* mActorsName = nullptr;
    QComboBox* mVoiceList = nullptr;
    QSlider* mSpeedSlider = nullptr;
    QSlider* mPitchSlider = nullptr;
    QPushButton* mNewButton = nullptr;
    QPushButton* mDeleteButton = nullptr;
    QPushButton* mActorsPreview = nullptr;
    QTableWidget* mCharacterTable = nullptr;
    QTableWidget* mActorsCharacterTable = nullptr;
    QPushButton* mCharacterPreviewButton = nullptr;
    QTableWidget* mNarratorReadTable = nullptr;
    QTableWidget* mNarratorVoiceTable = nullptr;
    QPushButton* mNarratorPreviewButton = nullptr;
    QPushButton* mOKButton = nullptr;
    QPushButton* mCancelButton = nullptr;
    // The actors' table row last shown in the actor controls; -1 when none.
    int mLastActorRow = -1;
    // While tables and controls are filled from the model, their signals change nothing.
    bool mFilling = false;
    bool mFinished = false;
};
