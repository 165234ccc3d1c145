#pragma once

#include "core/kernel/SVUUID.h"

#include <QDialog>

#include <memory>
#include <set>
#include <string>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class SCTagLinksPopoverController;
class SVNavTagsController;
class SVTagDefinition;

// The dialog for an existing tag: its text, its category and the tags linked to it (chosen in the
// links popover). Nothing changes before OK; then the pane model changes the tag, offering the
// merge when the category already has a tag of that text. A refused change keeps the dialog open.
class SCTagDefinitionDialog : public QDialog {
public:
    SCTagDefinitionDialog(SVNavTagsController& pane, const SVTagDefinition& definition, QWidget* parent = nullptr);
    ~SCTagDefinitionDialog() override;

    void OnOk();
    void OnCancel();
    // Shows the links popover beside the add-link button.
    void OnLinkButton();

    bool IsLinked(const SVUUID& id) const { return mLinksToAdd.contains(id); }
    void SetLinked(const SVUUID& id, bool linked);
    const std::set<SVUUID>& GetLinksToAdd() const { return mLinksToAdd; }
    // Reloads the linked table.
    void UpdateLinks();
    const SVUUID& GetDefinitionId() const { return mDefinitionId; }
    const std::string& GetNewLabel() const { return mNewLabel; }
    const SVUUID& GetNewCategoryId() const { return mNewCatId; }
    SVNavTagsController& GetPane() const { return mPane; }

    QLineEdit* LabelField() const { return mLabelField; }
    QComboBox* CategoryChooser() const { return mCategoryChooser; }
    QTableWidget* LinkedTable() const { return mLinkedDefTable; }
    QPushButton* AddLinkButton() const { return mAddLinkBtn; }
    QPushButton* OkButton() const { return mOkBtn; }
    QPushButton* CancelButton() const { return mCancelBtn; }
    SCTagLinksPopoverController& LinksPopover() const { return *mLinksController; }

private:
    void Build();

    SVNavTagsController& mPane;
    SVUUID mDefinitionId;
    SVUUID mCategoryId;
    QLineEdit* mLabelField = nullptr;
    QComboBox* mCategoryChooser = nullptr;
    QTableWidget* mLinkedDefTable = nullptr;
    QPushButton* mAddLinkBtn = nullptr;
    QPushButton* mOkBtn = nullptr;
    QPushButton* mCancelBtn = nullptr;
    std::set<SVUUID> mLinksToAdd;
    std::string mNewLabel;
    SVUUID mNewCatId;
    int mMyCategoryIndex = -1;
    std::unique_ptr<SCTagLinksPopoverController> mLinksController;
};
