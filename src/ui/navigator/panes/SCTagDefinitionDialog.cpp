/*
 * Holds the edit of one tag as a draft and hands it over in a single call. The constructor copies
 * the tag's id, category and links, then fills the widgets; after that the text and category live
 * in the widgets and the links in mLinksToAdd. The popover reads that set through IsLinked and
 * writes it through SetLinked, which redraws the linked table. OnOk gathers the three parts for
 * the pane's EditTag, while OnCancel closes without calling it. Chooser entries match the pane's
 * categories by index alone, so that order must not change while the dialog is open.
 */
#include "ui/navigator/panes/SCTagDefinitionDialog.h"

#include "model/navigator/tags/SVNavTagsController.h"
#include "model/tags/SVTagCategory.h"
#include "model/tags/SVTagDefinition.h"
#include "model/tags/SVTagManager.h"
#include "ui/navigator/panes/SCTagLinksPopoverController.h"
#include "ui/navigator/panes/SCTagsPaneIcons.h"
#include "ui/tags/SCTagStyledString.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

SCTagDefinitionDialog::SCTagDefinitionDialog(SVNavTagsController& pane, const SVTagDefinition& definition,
                                             QWidget* parent)
    : QDialog(parent), mPane(pane), mDefinitionId(definition.GetIdentifier()), mCategoryId(definition.GetCategory()),
      mLinksToAdd(definition.GetLinks())
{
    Build();
    for (int index = 0; index < mPane.GetCategoryCount(); ++index)
        if (mPane.GetCategoryIdAt(index) == mCategoryId)
            mMyCategoryIndex = index;
    mLinksController = std::make_unique<SCTagLinksPopoverController>(*this);
    mLabelField->setText(QString::fromStdString(definition.GetText()));
    // The index is still -1 when no category of the pane has the tag's category id; the combo box
    // then shows no choice.
    mCategoryChooser->setCurrentIndex(mMyCategoryIndex);
    // Set by hand because textChanged is sent only when the text differs: putting an empty text
    // into the new, empty field sends nothing, and the button would stay enabled.
    mOkBtn->setEnabled(!mLabelField->text().isEmpty());
    UpdateLinks();
}

SCTagDefinitionDialog::~SCTagDefinitionDialog() = default;

void SCTagDefinitionDialog::Build()
{
    setObjectName(QStringLiteral("TagDefinitionDlg"));
    setWindowTitle(QStringLiteral("Edit Tag"));
    mLabelField = new QLineEdit(this);
    mLabelField->setObjectName(QStringLiteral("labelField"));
    mCategoryChooser = new QComboBox(this);
    mCategoryChooser->setObjectName(QStringLiteral("categoryChooser"));
    for (int index = 0; index < mPane.GetCategoryCount(); ++index) {
        const SVTagCategory* category = mPane.GetCategoryAt(index);
        // A null category still gets an entry, so that entry n remains the pane's category n,
        // which OnOk counts on when it looks up the id.
        const SCTagStyledString styled = MakeTagStyledString(category ? category->GetName() : std::string(), category);
        mCategoryChooser->addItem(styled.text);
        if (styled.color.isValid())
            mCategoryChooser->setItemData(index, styled.color, Qt::ForegroundRole);
    }
    mLinkedDefTable = new QTableWidget(0, 1, this);
    mLinkedDefTable->setObjectName(QStringLiteral("linkedDefTable"));
    mLinkedDefTable->horizontalHeader()->hide();
    mLinkedDefTable->horizontalHeader()->setStretchLastSection(true);
    mLinkedDefTable->verticalHeader()->hide();
    mLinkedDefTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mAddLinkBtn = new QPushButton(QStringLiteral("Link Tags..."), this);
    mOkBtn = new QPushButton(QStringLiteral("OK"), this);
    mOkBtn->setDefault(true);
    mCancelBtn = new QPushButton(QStringLiteral("Cancel"), this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Tag:"), mLabelField);
    form->addRow(QStringLiteral("Category:"), mCategoryChooser);
    auto* links = new QHBoxLayout;
    links->addWidget(mLinkedDefTable, 1);
    links->addWidget(mAddLinkBtn, 0, Qt::AlignTop);
    form->addRow(QStringLiteral("Linked tags:"), links);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(mCancelBtn);
    buttons->addWidget(mOkBtn);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addLayout(buttons);

    connect(mLabelField, &QLineEdit::textChanged, this,
            [this](const QString& text) { mOkBtn->setEnabled(!text.isEmpty()); });
    connect(mAddLinkBtn, &QPushButton::clicked, this, [this] { OnLinkButton(); });
    connect(mOkBtn, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(mCancelBtn, &QPushButton::clicked, this, [this] { OnCancel(); });
}

void SCTagDefinitionDialog::SetLinked(const SVUUID& id, bool linked)
{
    if (linked)
        mLinksToAdd.insert(id);
    else
        mLinksToAdd.erase(id);
    UpdateLinks();
}

void SCTagDefinitionDialog::UpdateLinks()
{
    const SVTagManager* manager = SVNavTagsController::GetFrontTagManager();
    // Shrinking the table deletes the surplus items and setItem deletes the one it replaces, so no
    // items pile up. Rows follow the set's order, by id and not by text: with links {a, b},
    // removing a leaves one row and b moves from row 1 to row 0.
    mLinkedDefTable->setRowCount(static_cast<int>(mLinksToAdd.size()));
    int row = 0;
    for (const SVUUID& id : mLinksToAdd) {
        const SVTagDefinition* linked = manager ? manager->FindTagDefinition(id) : nullptr;
        const SVTagCategory* category = linked ? manager->FindTagCategory(linked->GetCategory()) : nullptr;
        auto* item = new QTableWidgetItem;
        // A tag or category that went leaves its row empty.
        if (linked && category) {
            const SCTagStyledString styled = MakeTagStyledString(linked->GetText(), category);
            styled.ApplyTo(*item);
            if (!linked->GetLinks().empty()) {
                item->setIcon(QIcon(QPixmap::fromImage(sv::ui::tags::TagLinkImage())));
                item->setToolTip(QString::fromStdString(linked->GetLinksText(*manager)));
            }
        }
        mLinkedDefTable->setItem(row++, 0, item);
    }
}

void SCTagDefinitionDialog::OnLinkButton()
{
    // The button's geometry is in the coordinates of its parent, this dialog, so the dialog has to
    // be the view passed with it.
    mLinksController->ShowPopover(mAddLinkBtn->geometry(), this);
}

void SCTagDefinitionDialog::OnOk()
{
    mNewLabel = mLabelField->text().toStdString();
    const SVUUID chosen = mPane.GetCategoryIdAt(mCategoryChooser->currentIndex());
    // A nil id for the chosen index means no usable choice, and the tag keeps the category it had
    // when the dialog opened.
    mNewCatId = chosen.is_nil() ? mCategoryId : chosen;
    if (mPane.EditTag(mDefinitionId, mNewLabel, mNewCatId, mLinksToAdd))
        done(1);
}

void SCTagDefinitionDialog::OnCancel() { done(0); }
