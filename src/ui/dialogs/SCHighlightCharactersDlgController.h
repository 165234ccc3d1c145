#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class QCheckBox;
class QDialog;
class QPushButton;
class QTableView;
class QWidget;
class SCCastHighlightingTableViewController;
class SCHighlightCharactersDlg;

// Drives the Highlight Characters sheet: the table of the script's speaking characters and the
// Display All box. OK after a change stores the table's list as the script's highlighting,
// posts "Text Changed" (from the script text) and "Doc Modified", and redraws the sheet's own
// document; OK without a change and Cancel store nothing. The controller is a child of its
// dialog, which is deleted once the sheet has ended.
class SCHighlightCharactersDlgController : public QObject {
    Q_OBJECT
public:
    static constexpr int kCancelled = 0;
    static constexpr int kConfirmed = 1;

    // The sheet's widgets for the dialog object (which the controller takes), on the window.
    SCHighlightCharactersDlgController(std::unique_ptr<SCHighlightCharactersDlg> dialog, QWidget* window);
    ~SCHighlightCharactersDlgController() override;

    // Opens the sheet window-modal on its window; returns at once.
    void Begin();
    void Ok();
    void Cancel();
    void SetDocumentDirty(bool dirty) { mDocumentIsDirty = dirty; }

    QDialog& GetDialog() const { return *mDialog; }
    QTableView* GetTable() const { return mHighlightCharactersTable; }
    SCCastHighlightingTableViewController& GetTableController() const { return *mHighlightCharactersController; }
    QCheckBox* GetDisplayAllCheckBox() const { return mDisplayAllCheckBox; }
    QPushButton* GetOkButton() const { return mOkButton; }
    QPushButton* GetCancelButton() const { return mCancelButton; }

private:
    QDialog* mDialog;
    QPushButton* mOkButton = nullptr;
    QPushButton* mCancelButton = nullptr;
    QTableView* mHighlightCharactersTable = nullptr;
    SCCastHighlightingTableViewController* mHighlightCharactersController = nullptr;
    std::unique_ptr<SCHighlightCharactersDlg> mHighlightCharactersDlg;
    bool mDocumentIsDirty = false;
    QCheckBox* mDisplayAllCheckBox = nullptr;
};
