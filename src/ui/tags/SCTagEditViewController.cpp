/*
 * Waits out a delay, then shows a popup that tags the requested selection and lists the tags
 * already on it. Request stores the selection and its rectangle and starts the timer;
 * ExpirePopupTimer leads to Show, which has PopoverWillShow fill the field and the tables first.
 * mOverlappingDefs matches the lower table row for row, so PopulateOverlappingDefs refills both
 * together, and ExtendOrRetractPopoverSize must follow to fit the frame. Tagging and deleting go
 * through mController, while mTagging serves the field and the two upper tables.
 */
#include "ui/tags/SCTagEditViewController.h"

#include "model/tags/SVTagCategory.h"
#include "model/tags/SVTagDefinition.h"
#include "model/tags/SVTagMode.h"
#include "model/tags/display/SVTagDisplayMgr.h"
#include "model/textpanes/SCScriptDisplay.h"
#include "ui/tags/SCTagEditController.h"
#include "ui/tags/SCTagStyledString.h"
#include "ui/textview/SCGalleyTextView.h"
#include "ui/textview/SCGalleyTextViewHost.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QTableWidget* MakeTable(int columns, QWidget* parent)
{
    auto* table = new QTableWidget(0, columns, parent);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setShowGrid(false);
    return table;
}

QString Flattened(const std::string& text)
{
    QString flat = QString::fromStdString(text);
    flat.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return flat;
}

} // namespace

// The frame has no Qt parent and is deleted by the controller that holds it; the widgets made here
// are its children and go with it.
SCTagEditViewController::SCTagEditViewController(SCTagEditController& controller)
    : QFrame(nullptr, Qt::Popup), mController(controller), mTagging(*this), mPopupTimer(new QTimer(this)),
      mTagLabelField(new QLineEdit(this)), mOkBtn(new QPushButton(QStringLiteral("OK"), this)),
      mTagAllBtn(new QPushButton(QStringLiteral("Tag All"), this)), mCatTable(MakeTable(1, this)),
      mExistingDefsTable(MakeTable(1, this)), mOverlappingDefTable(MakeTable(2, this)),
      mOverlappingDefLabel(new QLabel(QStringLiteral("Existing tags:"), this))
{
    setFrameShape(QFrame::StyledPanel);
    mPopupTimer->setSingleShot(true);
    connect(mPopupTimer, &QTimer::timeout, this, [this] { ExpirePopupTimer(); });

    auto* layout = new QVBoxLayout(this);
    // The layout must not set the frame's size, which ExtendOrRetractPopoverSize fixes.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(new QLabel(QStringLiteral("Tag:"), this));
    layout->addWidget(mTagLabelField);
    auto* tables = new QHBoxLayout;
    tables->addWidget(mCatTable);
    tables->addWidget(mExistingDefsTable);
    layout->addLayout(tables);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(mTagAllBtn);
    buttons->addWidget(mOkBtn);
    layout->addLayout(buttons);
    layout->addWidget(mOverlappingDefLabel);
    layout->addWidget(mOverlappingDefTable);
    mCatTable->setFixedHeight(120);
    mExistingDefsTable->setFixedHeight(120);
    mOverlappingDefTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);

    // The layout with one covering tag, measured once: the list shows one row.
    mRowHeight = mOverlappingDefTable->verticalHeader()->defaultSectionSize();
    mOverlappingDefTable->setFixedHeight(mRowHeight + 2);
    // The height includes one row of the lower list and is the base of later resizing; the width
    // is at least 360, so a hint of 300 gives 360.
    mOriginalSize = sizeHint().expandedTo(QSize(360, 0));

    connect(mOkBtn, &QPushButton::clicked, this, [this] { OnSubmit(); });
    connect(mTagAllBtn, &QPushButton::clicked, this, [this] { OnClickTagAll(); });
    // textEdited comes only for the user's typing, so the setText in PopoverWillShow does not run
    // ControlTextDidChange.
    connect(mTagLabelField, &QLineEdit::textEdited, this, [this] { mTagging.ControlTextDidChange(); });
    for (QTableWidget* table : {mCatTable, mExistingDefsTable}) {
        // This signal comes for selections made in code as well, so a SelectRow that changes the
        // selection runs the handler, even while PopoverWillShow is still filling the popover.
        connect(table, &QTableWidget::itemSelectionChanged, this, [this, table] {
            mTagging.TableSelectionDidChange(table);
            if (SVTagDisplayMgr* manager = GetTagDispMgr())
                manager->RebuildTagLists();
        });
        connect(table, &QTableWidget::cellDoubleClicked, this, [this, table](int row, int) {
            // The double-clicked row is selected first, because TagAndUpdate reads the category
            // from its table's selection.
            SelectRow(row, table);
            TagAndUpdate();
        });
    }
}

SCTagEditViewController::~SCTagEditViewController() = default;

SVTagDisplayMgr* SCTagEditViewController::GetTagDispMgr() const { return mController.GetTagDisplayMgr(); }

QWidget* SCTagEditViewController::GetTextView() const
{
    SVTagDisplayMgr* manager = GetTagDispMgr();
    SCScriptDisplay* pane = manager ? manager->GetScriptDisplay() : nullptr;
    // Null for a pane whose view is of another kind; Show then does nothing.
    auto* host = pane ? dynamic_cast<SCGalleyTextViewHost*>(pane->GetView()) : nullptr;
    return host ? host->GetTextView() : nullptr;
}

void SCTagEditViewController::Request(const SVGenericRange<int>& selection, const QRect& anchor)
{
    mRect = anchor;
    mSelection = selection;
    StartPopupTimer();
}

void SCTagEditViewController::ClearTimer() { mPopupTimer->stop(); }

void SCTagEditViewController::StartPopupTimer()
{
    mPopupTimer->stop();
    mPopupTimer->start(mController.GetShowDelay());
}

bool SCTagEditViewController::IsPopupTimerActive() const { return mPopupTimer->isActive(); }

void SCTagEditViewController::ExpirePopupTimer()
{
    // The writer is still extending the selection.
    if (mController.IsWriterExtendingSelection()) {
        // The whole delay runs again: with 200 ms and the button let go at 250, the popover shows
        // at 400.
        StartPopupTimer();
        return;
    }
    ClearTimer();
    Show();
}

void SCTagEditViewController::Show()
{
    SVTagDisplayMgr* manager = GetTagDispMgr();
    SCScriptDisplay* pane = manager ? manager->GetScriptDisplay() : nullptr;
    QWidget* view = GetTextView();
    // Asked at the end of the delay: if the pane has lost the focus meanwhile, the request lapses.
    if (!pane || !view || !pane->HasFocus())
        return;
    if (isVisible())
        hide();
    // Filled and sized before show(), so that the popover appears in its final size.
    PopoverWillShow();
    move(view->mapToGlobal(QPoint(mRect.left(), mRect.bottom())));
    show();
    mTagLabelField->setFocus();
}

void SCTagEditViewController::ClosePopover()
{
    // Without this a pending request would open the popover after it was closed.
    ClearTimer();
    hide();
}

SVUUID SCTagEditViewController::GetChosenCategory() const
{
    const SVTagDisplayMgr* manager = GetTagDispMgr();
    const int row = SCTaggingViewController::SelectedRow(mCatTable);
    // Row 0 is no category, so the categories start at row 1: row 3 asks for the category at 2,
    // while row 0 or no selection gives Nil.
    return manager && row > 0 ? manager->GetCategoryIdAt(row - 1) : SVUUID::Nil();
}

void SCTagEditViewController::PopoverWillShow()
{
    SVTagDisplayMgr* manager = GetTagDispMgr();
    if (!manager || !manager->GetScript())
        return;
    PopulateOverlappingDefs();
    // Kept apart from the field, which the user may edit: Tag All works on this text.
    mTargetText = mController.GetRangeText(mSelection);
    mTagLabelField->setText(QString::fromStdString(SVTagEditController::TagFieldText(mTargetText)));
    mTagging.ReloadTable(mCatTable);
    SelectRow(manager->GetCategoryRow(), mCatTable);
    mTagging.ReloadTable(mExistingDefsTable);
    // Comes after the fills, as it searches the rows just loaded for the text just set.
    SelectMatchingDefinition(mTagLabelField->text());
    UpdateControls();
    ExtendOrRetractPopoverSize();
}

void SCTagEditViewController::PopulateOverlappingDefs()
{
    // Emptied before the checks, so that with tag mode off or no script the table ends up empty.
    mOverlappingDefs.clear();
    const SVTagDisplayMgr* manager = GetTagDispMgr();
    if (manager && manager->GetScript() && IsTagModeOn())
        mOverlappingDefs = mController.CollectOverlappingDefs(mSelection);
    mOverlappingDefTable->clearContents();
    mOverlappingDefTable->setRowCount(static_cast<int>(mOverlappingDefs.size()));
    for (int row = 0; row < static_cast<int>(mOverlappingDefs.size()); ++row) {
        const SVTagDefRangeSortable& tag = mOverlappingDefs[static_cast<std::size_t>(row)];
        auto* deleter = new QPushButton(QStringLiteral("\u2715"), mOverlappingDefTable);
        deleter->setFlat(true);
        // The button keeps its row number, which stays right only because a refill makes all the
        // rows anew.
        connect(deleter, &QPushButton::clicked, this, [this, row] { OnDeleteTag(row); });
        mOverlappingDefTable->setCellWidget(row, 0, deleter);
        const SVTagDefinition* definition = tag.entry.GetDefinition();
        // A tag without a definition keeps its delete button but gets no label.
        if (!definition)
            continue;
        const SVTagCategory* category = tag.entry.GetCategory();
        auto* label = new QTableWidgetItem;
        label->setFlags(Qt::ItemIsEnabled);
        MakeTagStyledString(definition->GetText() + " : " + (category ? category->GetName() : std::string()), category)
            .ApplyTo(*label);
        label->setToolTip(Flattened(mController.GetRangeText(tag.range)));
        mOverlappingDefTable->setItem(row, 1, label);
    }
}

void SCTagEditViewController::ExtendOrRetractPopoverSize()
{
    // The measured height holds one row. With rows of 30 and a height of 300, no tags give 270,
    // one gives 300 and two give 330 if the limit allows them; past the limit the height stays and
    // the table scrolls.
    const int shown = std::min(static_cast<int>(mOverlappingDefs.size()), kMaxOverlappingRowsShown);
    int height = mOriginalSize.height();
    if (shown == 0) {
        mOverlappingDefLabel->hide();
        mOverlappingDefTable->hide();
        height -= mRowHeight;
    } else {
        mOverlappingDefLabel->show();
        mOverlappingDefTable->show();
        mOverlappingDefTable->setFixedHeight(shown * mRowHeight + 2);
        height += (shown - 1) * mRowHeight;
    }
    setFixedSize(mOriginalSize.width(), height);
}

void SCTagEditViewController::SelectMatchingDefinition(const QString& text)
{
    // Cleared first, so that no match leaves nothing selected.
    SelectRow(-1, mExistingDefsTable);
    const SVTagDisplayMgr* manager = GetTagDispMgr();
    if (!manager || manager->GetCategoryRow() == 0)
        return;
    for (int row = 0; row < mExistingDefsTable->rowCount(); ++row) {
        const QTableWidgetItem* item = mExistingDefsTable->item(row, 0);
        // The whole text must match, apart from case: "hero" finds "Hero" but not "Heroes". The
        // first match wins.
        if (item && item->text().compare(text, Qt::CaseInsensitive) == 0) {
            SelectRow(row, mExistingDefsTable);
            return;
        }
    }
}

void SCTagEditViewController::SelectRow(int row, QTableWidget* table)
{
    // -1 clears the selection; a lower row, or one past the end, leaves it unchanged.
    if (row < -1 || !table)
        return;
    if (row == -1) {
        table->clearSelection();
        return;
    }
    if (row >= table->rowCount())
        return;
    // Through the selection model: a view not laid out yet has no column to select by.
    const QModelIndex index = table->model()->index(row, 0);
    table->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    table->scrollTo(index);
}

void SCTagEditViewController::UpdateControls()
{
    // Spaces alone do not count as a tag, and row 0 is not a category to tag with.
    const bool ok = !mTagLabelField->text().trimmed().isEmpty() && SCTaggingViewController::SelectedRow(mCatTable) > 0;
    mOkBtn->setEnabled(ok);
    mTagAllBtn->setEnabled(ok && mController.IsTagAllAllowed(mTargetText));
}

void SCTagEditViewController::OnSubmit()
{
    // Hiding clears neither the field nor the selected category, so both can still be read for the
    // tag.
    ClosePopover();
    mController.TagRange(mSelection, mTagLabelField->text().toStdString(), GetChosenCategory());
}

bool SCTagEditViewController::TagAndUpdate()
{
    // A refused tag returns before the lists are refilled; after a successful one the popover
    // stays open for the next.
    if (!mController.TagRange(mSelection, mTagLabelField->text().toStdString(), GetChosenCategory()))
        return false;
    PopulateOverlappingDefs();
    mTagging.ReloadTable(mExistingDefsTable);
    SelectMatchingDefinition(mTagLabelField->text());
    ExtendOrRetractPopoverSize();
    return true;
}

void SCTagEditViewController::OnClickTagAll()
{
    mController.TagAll(mTagLabelField->text().toStdString(), GetChosenCategory(), mTargetText);
}

void SCTagEditViewController::OnDeleteTag(int row)
{
    if (row < 0 || row >= static_cast<int>(mOverlappingDefs.size()))
        return;
    // A copy, since RefreshPopover and the refill below clear the vector that holds the entry.
    const SVTagDefRangeSortable tag = mOverlappingDefs[static_cast<std::size_t>(row)];
    mController.DeleteTag(tag.range, tag.entry.GetDefinitionId());
    PopulateOverlappingDefs();
    mTagging.ReloadTable(mExistingDefsTable);
    ExtendOrRetractPopoverSize();
}

void SCTagEditViewController::keyPressEvent(QKeyEvent* event)
{
    const bool returnKey = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (returnKey && (event->modifiers() & Qt::ShiftModifier)) {
        TagAndUpdate();
        // Taken even when nothing was tagged, so the key goes no further.
        event->accept();
        return;
    }
    QFrame::keyPressEvent(event);
}
