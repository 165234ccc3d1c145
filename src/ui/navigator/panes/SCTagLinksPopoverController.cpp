/*
 * Lists the tags that can be linked and turns ticks into changes of the dialog's draft links.
 * FilterPotentialLinks gathers tag ids into mPotentialLinks, and Reload draws one row for each id,
 * asking the dialog for the check state. Row n of the table stands for entry n of that list, and
 * OnCheckLink relies on this, so a new filter has to be followed by Reload, as in ShowPopover and
 * the search handler.
 */
#include "ui/navigator/panes/SCTagLinksPopoverController.h"

#include "model/navigator/tags/SVNavTagsController.h"
#include "model/tags/SVTagDefinition.h"
#include "model/tags/display/SVTagDisplayMgr.h"
#include "ui/navigator/panes/SCTagDefinitionDialog.h"
#include "ui/tags/SCTagStyledString.h"

#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWidget>

// The frame is a child of the dialog and the search box and table are children of the frame, so Qt
// deletes them and the destructor here has nothing to free.
SCTagLinksPopoverController::SCTagLinksPopoverController(SCTagDefinitionDialog& dialog)
    : mWindowController(dialog), mPopover(new QFrame(&dialog, Qt::Popup))
{
    mPopover->setObjectName(QStringLiteral("TagLinksPopover"));
    mPopover->setFrameShape(QFrame::StyledPanel);
    mSearchBox = new QLineEdit(mPopover);
    mSearchBox->setObjectName(QStringLiteral("searchBox"));
    mSearchBox->setPlaceholderText(QStringLiteral("Search"));
    mSearchBox->setClearButtonEnabled(true);
    mAddLinksTable = new QTableWidget(0, 2, mPopover);
    mAddLinksTable->setObjectName(QStringLiteral("addLinksTable"));
    mAddLinksTable->setHorizontalHeaderLabels({QStringLiteral("labelCol"), QString()});
    mAddLinksTable->horizontalHeader()->hide();
    mAddLinksTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    mAddLinksTable->verticalHeader()->hide();
    mAddLinksTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* column = new QVBoxLayout(mPopover);
    column->addWidget(mSearchBox);
    column->addWidget(mAddLinksTable, 1);
    mPopover->resize(260, 240);

    QObject::connect(mSearchBox, &QLineEdit::textChanged, mPopover, [this](const QString& text) {
        FilterPotentialLinks(text);
        Reload();
    });
    QObject::connect(mAddLinksTable, &QTableWidget::itemChanged, mPopover, [this](QTableWidgetItem* item) {
        if (!mReloading && item->column() == 1)
            OnCheckLink(item->row(), item->checkState() == Qt::Checked);
    });
}

SCTagLinksPopoverController::~SCTagLinksPopoverController() = default;

void SCTagLinksPopoverController::ShowPopover(const QRect& rect, QWidget* view)
{
    // Tags or links may have changed since the last showing, so the list and its ticks are built
    // afresh, using the search text left from before.
    FilterPotentialLinks(mSearchBox->text());
    Reload();
    // QRect::right() is left + width - 1, so the added 1 gives the true edge: a button at left 300
    // with width 80 has right() 379, and the popover starts at 380. A popup is a top-level window,
    // hence the global position.
    mPopover->move(view->mapToGlobal(QPoint(rect.right() + 1, rect.top())));
    mPopover->show();
    mSearchBox->setFocus();
}

void SCTagLinksPopoverController::FilterPotentialLinks(const QString& search)
{
    // Cleared before the manager is tested, so that without a display manager the list is empty
    // and not stale.
    mPotentialLinks.clear();
    const SVTagDisplayMgr* manager = SVNavTagsController::GetDisplayMgr();
    if (!manager)
        return;
    for (int row = 0; row < manager->GetAllTagCount(); ++row) {
        const SVTagDefinition* definition = manager->GetAllTagAt(row);
        if (!definition || definition->GetIdentifier() == mWindowController.GetDefinitionId())
            continue;
        if (!search.isEmpty() &&
            !QString::fromStdString(definition->GetText()).contains(search, Qt::CaseInsensitive))
            continue;
        mPotentialLinks.push_back(definition->GetIdentifier());
    }
}

void SCTagLinksPopoverController::Reload()
{
    const SVTagDisplayMgr* manager = SVNavTagsController::GetDisplayMgr();
    const SVTagManager* tags = SVNavTagsController::GetFrontTagManager();
    // Putting an item into the table sends itemChanged too. Without the flag each redrawn check
    // box would call SetLinked, and the dialog's linked table would be rebuilt once a row.
    mReloading = true;
    mAddLinksTable->setRowCount(static_cast<int>(mPotentialLinks.size()));
    for (int row = 0; row < static_cast<int>(mPotentialLinks.size()); ++row) {
        const SVUUID& id = mPotentialLinks[static_cast<std::size_t>(row)];
        const SVTagDefinition* definition = tags ? tags->FindTagDefinition(id) : nullptr;
        auto* label = new QTableWidgetItem;
        if (definition && manager)
            MakeTagStyledString(definition->GetText(), manager->GetTagCategoryStyle(definition)).ApplyTo(*label);
        mAddLinksTable->setItem(row, 0, label);
        auto* check = new QTableWidgetItem;
        check->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        check->setCheckState(mWindowController.IsLinked(id) ? Qt::Checked : Qt::Unchecked);
        mAddLinksTable->setItem(row, 1, check);
    }
    mReloading = false;
}

void SCTagLinksPopoverController::OnCheckLink(int row, bool checked)
{
    if (row < 0 || row >= static_cast<int>(mPotentialLinks.size()))
        return;
    // The box already shows the new state; the dialog's linked table follows at once.
    mWindowController.SetLinked(mPotentialLinks[static_cast<std::size_t>(row)], checked);
}
