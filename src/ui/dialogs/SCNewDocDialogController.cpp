/*
 * Shows the template categories in an image browser and the selected category's templates in a
 * table, and opens, hands back or deletes a template. The catalogue holds the rows and the
 * selection, and the views are kept in step with it. A category change goes to the catalogue and
 * then to ReloadRows, which resets the table and selects the catalogue's row again; a row change
 * goes through SelectionDidChange, which tells the catalogue and refreshes the details. Finish
 * closes the window and sets mFinished, after which the selection handlers do nothing.
 */
#include "ui/dialogs/SCNewDocDialogController.h"

#include "core/files/SVFileSpec.h"
#include "core/services/app/SVApp.h"
#include "core/services/dialogs/SVChooseDialog.h"
#include "core/services/dialogs/SVCommonDialogFactory.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/strings/SVTextUtilities.h"
#include "platform/app/SCTrash.h"
#include "platform/views/SCHoverTableView.h"
#include "ui/dialogs/SCNewDocDialog.h"
#include "ui/dialogs/SCTemplateControlItem.h"
#include "ui/dialogs/SCTemplateImages.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

constexpr int kRowIconSide = 20;
constexpr int kPreviewWidth = 170;
constexpr int kPreviewHeight = 220;
constexpr int kTruncatedLength = 30;

// Cuts at the last dot, so "Play.v2.svx" becomes "Play.v2". A name with no dot, or with its last
// dot as the first character, such as ".svx", is kept whole.
QString WithoutExtension(const std::string& name) {
    const QString text = QString::fromStdString(name);
    const qsizetype dot = text.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? text.left(dot) : text;
}

// The stop image of a delete cell, painted as it is over the cell's background: an icon of the
// view would be tinted on the selected row.
constexpr int kStopRole = Qt::UserRole + 1;

class StopCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The standard painting comes first, so that the background and the selection colour lie under
    // the image; a cell without a pixmap for kStopRole gets nothing more.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        const QPixmap stop = index.data(kStopRole).value<QPixmap>();
        if (stop.isNull())
            return;
        // The size in layout units, not in pixels: a pixmap 40 pixels wide with a pixel ratio of 2
        // counts as 20 and is centred as such.
        const QSize size = stop.deviceIndependentSize().toSize();
        painter->drawPixmap(QStyle::alignedRect(option.direction, Qt::AlignCenter, size, option.rect), stop);
    }
};

} // namespace

// The template table's rows: the catalogue's templates, the stop image in the delete column of
// the hovered and the selected row while the writer's own category is shown.
class SCNewDocDialogController::RowsModel : public QAbstractTableModel {
public:
    // Both images are made once here, because data() is asked for them at each repaint.
    explicit RowsModel(SCNewDocDialogController& controller)
        : QAbstractTableModel(&controller), mController(controller), mTemplateIcon(QPixmap::fromImage(sv::ui::TemplateImage(QStringLiteral("TemplateIcon"), kRowIconSide))),
          mDeleteIcon(QPixmap::fromImage(sv::ui::TemplateImage(QStringLiteral("Stop"), kRowIconSide))) {}

    // A valid parent is a cell, and the cells of a table have no children.
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(mController.mCatalogue.GetRows().size());
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 3; }

    QVariant data(const QModelIndex& index, int role) const override {
        const auto& rows = mController.mCatalogue.GetRows();
        if (!index.isValid() || index.row() >= static_cast<int>(rows.size()))
            return {};
        switch (index.column()) {
        case kTextColumn:
            return role == Qt::DisplayRole ? QVariant(WithoutExtension(rows[static_cast<std::size_t>(index.row())].name))
                                           : QVariant();
        case kDeleteColumn:
            // Given under kStopRole and not as a decoration, so the standard painting leaves the
            // cell empty and StopCellDelegate draws the image itself.
            if (role == kStopRole && ShowsDelete(index.row()))
                return mDeleteIcon;
            return {};
        default:
            return role == Qt::DecorationRole ? QVariant(mTemplateIcon) : QVariant();
        }
    }

    bool ShowsDelete(int row) const {
        return mController.mCatalogue.IsUserCategorySelected() &&
               (row == mController.mTemplateItemsTable->HoverRow() || row == mController.SelectedRow());
    }

    // The rows are read from the catalogue and not copied, so the view has to be told when they
    // have changed. The reset makes it drop its old indexes; the selection is lost with them and
    // no selectionChanged is sent, so ReloadRows has to restore it.
    void Reload() {
        beginResetModel();
        endResetModel();
    }
    // Callers may pass -1 for no row, or a row that is gone since a reload; both are ignored.
    void RedrawDelete(int row) {
        if (row >= 0 && row < rowCount({}))
            Q_EMIT dataChanged(index(row, kDeleteColumn), index(row, kDeleteColumn), {kStopRole});
    }

private:
    SCNewDocDialogController& mController;
    QPixmap mTemplateIcon;
    QPixmap mDeleteIcon;
};

SCNewDocDialogController::SCNewDocDialogController(SCNewDocDialog& dialog, SVTemplateCatalogue::Folders folders)
    : mDialog(dialog), mCatalogue(std::move(folders), sv::platform::MoveToTrash), mWindow(this) {
    setWindowTitle(QString::fromUtf8(kTitle));
    mCategoryModel = new QStandardItemModel(this);
    mImageBrowser = new QListView;
    mImageBrowser->setViewMode(QListView::IconMode);
    mImageBrowser->setResizeMode(QListView::Adjust);
    mImageBrowser->setMovement(QListView::Static);
    mImageBrowser->setWrapping(true);
    mImageBrowser->setIconSize(QSize(SCTemplateControlItem::kIconSide, SCTemplateControlItem::kIconSide));
    // A title longer than its cell wraps under its image.
    mImageBrowser->setWordWrap(true);
    mImageBrowser->setTextElideMode(Qt::ElideNone);
    mImageBrowser->setGridSize(QSize(SCTemplateControlItem::kIconSide + 52, SCTemplateControlItem::kIconSide + 48));
    mImageBrowser->setSelectionMode(QAbstractItemView::SingleSelection);
    mImageBrowser->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mImageBrowser->setModel(mCategoryModel);
    // At least one grid cell high and at most two, with 8 pixels to spare; further lines of
    // categories are reached by scrolling.
    mImageBrowser->setMinimumHeight(SCTemplateControlItem::kIconSide + 48);
    mImageBrowser->setMaximumHeight(2 * (SCTemplateControlItem::kIconSide + 48) + 8);

    mTemplateItemsTable = new SCHoverTableView;
    mRowsModel = new RowsModel(*this);
    // setModel gives the table a new selection model, so the handlers in WindowDidLoad must be
    // connected after it.
    mTemplateItemsTable->setModel(mRowsModel);
    // A view does not take ownership of its delegates; the table as parent deletes this one.
    mTemplateItemsTable->setItemDelegateForColumn(kDeleteColumn, new StopCellDelegate(mTemplateItemsTable));
    mTemplateItemsTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    mTemplateItemsTable->setSelectionMode(QAbstractItemView::SingleSelection);
    mTemplateItemsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mTemplateItemsTable->setShowGrid(false);
    mTemplateItemsTable->horizontalHeader()->hide();
    mTemplateItemsTable->verticalHeader()->hide();
    mTemplateItemsTable->setIconSize(QSize(kRowIconSide, kRowIconSide));
    mTemplateItemsTable->horizontalHeader()->setSectionResizeMode(kIconColumn, QHeaderView::Fixed);
    mTemplateItemsTable->horizontalHeader()->setSectionResizeMode(kTextColumn, QHeaderView::Stretch);
    mTemplateItemsTable->horizontalHeader()->setSectionResizeMode(kDeleteColumn, QHeaderView::Fixed);
    // With icons of 20 pixels the two icon columns are 32 wide and the rows 28 high; the text
    // column stretches over the rest.
    mTemplateItemsTable->setColumnWidth(kIconColumn, kRowIconSide + 12);
    mTemplateItemsTable->setColumnWidth(kDeleteColumn, kRowIconSide + 12);
    mTemplateItemsTable->verticalHeader()->setDefaultSectionSize(kRowIconSide + 8);

    mSelectedTemplateTitle = new QLabel;
    QFont bold = mSelectedTemplateTitle->font();
    bold.setBold(true);
    mSelectedTemplateTitle->setFont(bold);
    mSelectedTemplateDesc = new QLabel;
    mSelectedTemplateDesc->setWordWrap(true);
    mSelectedTemplateDesc->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    mSelectedTemplatePreviewImage = new QLabel;
    mSelectedTemplatePreviewImage->setFixedSize(kPreviewWidth, kPreviewHeight);
    mSelectedTemplatePreviewImage->setAlignment(Qt::AlignCenter);

    mNewTemplateItemButton = new QPushButton(QString::fromUtf8(kChooseTitle));
    mNewTemplateItemButton->setDefault(true);
    mCancelButton = new QPushButton(QString::fromUtf8(kCancelTitle));
    mBrowseButton = new QPushButton(QString::fromUtf8(kBrowseTitle));

    auto* details = new QWidget;
    auto* detailLayout = new QVBoxLayout(details);
    detailLayout->setContentsMargins(0, 0, 0, 0);
    detailLayout->addWidget(mSelectedTemplatePreviewImage);
    detailLayout->addWidget(mSelectedTemplateTitle);
    detailLayout->addWidget(mSelectedTemplateDesc, 1);
    details->setFixedWidth(kPreviewWidth + 10);
    auto* middle = new QWidget;
    auto* middleLayout = new QHBoxLayout(middle);
    middleLayout->setContentsMargins(0, 0, 0, 0);
    middleLayout->addWidget(mTemplateItemsTable, 1);
    middleLayout->addWidget(details);
    LayOut({mImageBrowser, middle}, {mCancelButton, mNewTemplateItemButton}, mBrowseButton);
    resize(640, 520);

    connect(mNewTemplateItemButton, &QPushButton::clicked, this, [this] { NewTemplate(); });
    connect(mCancelButton, &QPushButton::clicked, this, [this] { Cancel(); });
    connect(mBrowseButton, &QPushButton::clicked, this, [this] { BrowseTemplates(); });
    // Comes last, because selecting the default template already fills the labels and sets the
    // state of the accept button.
    WindowDidLoad();
}

SCNewDocDialogController::~SCNewDocDialogController() = default;

// Fills the browser in the catalogue's order, so that a browser row is also the position of its
// category. The handlers are connected before the default selection is made, since that selection
// relies on them to load the rows.
void SCNewDocDialogController::WindowDidLoad() {
    mCatalogue.BuildCategories();
    for (const SVTemplateCategory& category : mCatalogue.GetCategories())
        mCategoryModel->appendRow(new SCTemplateControlItem(category));
    connect(mImageBrowser->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (mFinished)
            return;
        const QModelIndexList selected = mImageBrowser->selectionModel()->selectedIndexes();
        // No selection is passed on as -1, and the rows are reloaded in that case too.
        mCatalogue.SelectCategory(selected.isEmpty() ? -1 : selected.front().row());
        ReloadRows();
    });
    connect(mTemplateItemsTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection&, const QItemSelection& deselected) {
                if (mFinished)
                    return;
                // The row that was left loses its stop image here; the newly selected one is
                // redrawn in SelectionDidChange.
                for (const QModelIndex& index : deselected.indexes())
                    mRowsModel->RedrawDelete(index.row());
                SelectionDidChange();
            });
    connect(mTemplateItemsTable, &SCHoverTableView::hoverChanged, this,
            [this](int row, int, int fromRow, int) { HoverChanged(row, fromRow); });
    connect(mTemplateItemsTable, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { DoubleAction(index); });
    mTemplateItemsTable->SetClickHandler([this](int row, int column) { return ClickedCell(row, column); });

    // Selecting in the browser rebuilds the rows, the default template's row selected.
    mCatalogue.SelectDefaultCategory();
    const int category = mCatalogue.GetSelectedCategory();
    // Without a category no selection signal arrives, so the empty table, the details and the
    // accept button are set up directly.
    if (category >= 0)
        SelectCategory(category);
    else
        ReloadRows();
}

// Does not touch the catalogue itself: the change of selection runs the browser's handler, which
// does. A category that is already selected gives no signal, so nothing is reloaded then. A
// position out of range clears the selection.
void SCNewDocDialogController::SelectCategory(int position) {
    if (position < 0 || position >= mCategoryModel->rowCount()) {
        mImageBrowser->selectionModel()->clearSelection();
        return;
    }
    const QModelIndex index = mCategoryModel->index(position, 0);
    mImageBrowser->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    mImageBrowser->setCurrentIndex(index);
}

void SCNewDocDialogController::ReloadRows() {
    // Read before the table's selection is changed, because SelectionDidChange writes the table's
    // row back to the catalogue.
    const int row = mCatalogue.GetSelectedRow();
    mRowsModel->Reload();
    QItemSelectionModel* selection = mTemplateItemsTable->selectionModel();
    if (row >= 0) {
        const QModelIndex index = mRowsModel->index(row, kTextColumn);
        selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        mTemplateItemsTable->scrollTo(index, QAbstractItemView::PositionAtCenter);
    } else {
        selection->clearSelection();
    }
    mTemplateItemsTable->setFocus();
    // Called even though selecting a row above has already done so: with no row to select, the
    // reset and clearSelection send no signal, and the old details would stay on show.
    SelectionDidChange();
}

// Gives -1 when nothing is selected; with single selection there is at most one row to find.
int SCNewDocDialogController::SelectedRow() const {
    const QModelIndexList rows = mTemplateItemsTable->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

// Brings the catalogue, the stop image, the accept button and the details in line with the table's
// selection. The catalogue is told first, because ShowDetails reads the row from it and not from
// the table.
void SCNewDocDialogController::SelectionDidChange() {
    const int row = SelectedRow();
    mCatalogue.SelectRow(row);
    mRowsModel->RedrawDelete(row);
    // Depends on the category having templates, not on one of them being selected.
    mNewTemplateItemButton->setEnabled(!mCatalogue.GetRows().empty());
    ShowDetails();
}

// Stands in for a template's own preview, using the icon of the selected category.
QImage SCNewDocDialogController::FallbackImage() const {
    const SVTemplateCategory* category = mCatalogue.GetSelectedCategoryEntry();
    return sv::ui::TemplateImage(QString::fromStdString(category ? category->iconName : std::string()), 128);
}

void SCNewDocDialogController::ShowDetails() {
    const int row = mCatalogue.GetSelectedRow();
    if (row < 0) {
        mSelectedTemplateTitle->clear();
        mSelectedTemplateDesc->clear();
        mSelectedTemplatePreviewImage->clear();
        return;
    }
    const SVTemplateRow& chosen = mCatalogue.GetRows()[static_cast<std::size_t>(row)];
    mSelectedTemplateTitle->setText(WithoutExtension(chosen.name));
    mSelectedTemplateDesc->setText(QString::fromStdString(mPreviewMgr.GetDescription(chosen.path)));
    // Still null when the template has no image and also when its bytes cannot be decoded, so one
    // test below covers both cases.
    QImage picture;
    if (const SVTemplatePreviewMgr::Picture bytes = mPreviewMgr.GetImage(chosen.path))
        picture.loadFromData(bytes->data(), static_cast<int>(bytes->size()));
    if (picture.isNull())
        picture = FallbackImage();
    // Fitted into 170 by 220 with its proportions kept: a picture of 600 by 800 becomes 165 by
    // 220, and a smaller one of 128 by 128 is enlarged to 170 by 170.
    mSelectedTemplatePreviewImage->setPixmap(QPixmap::fromImage(
        picture.scaled(kPreviewWidth, kPreviewHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// Going from row 2 to row 4 redraws the delete cells of those two rows. A move between columns of
// one row changes nothing, and outside the writer's own category no stop image is shown.
void SCNewDocDialogController::HoverChanged(int row, int fromRow) {
    if (!mCatalogue.IsUserCategorySelected() || row == fromRow)
        return;
    mRowsModel->RedrawDelete(fromRow);
    mRowsModel->RedrawDelete(row);
}

// True means that the click fell on a delete cell and was used for the delete question; false
// leaves it an ordinary click.
bool SCNewDocDialogController::ClickedCell(int row, int column) {
    if (column != kDeleteColumn || !mCatalogue.IsUserCategorySelected())
        return false;
    ConfirmDelete(row);
    return true;
}

// The name stands in quotes on a line of its own after the question, shortened through
// TruncateWithEllipsis with a length of 30.
std::string SCNewDocDialogController::DeleteMessage(const std::string& fileName) {
    return std::string(kDeleteQuestion) + "\n\"" + sv::TruncateWithEllipsis(fileName, kTruncatedLength, true) + "\"?";
}

// Asks before deleting. The answer arrives either later through the callback or at once as the
// return value, and both ways run the same deleteIfConfirmed.
void SCNewDocDialogController::ConfirmDelete(int row) {
    const auto& rows = mCatalogue.GetRows();
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return;
    // The row is named by its path: the sheet's answer may come after the list has changed.
    const std::string path = rows[static_cast<std::size_t>(row)].path;
    // The window may be gone when the answer comes; the pointer is null by then and the answer is
    // dropped.
    QPointer<SCNewDocDialogController> self(this);
    const auto deleteIfConfirmed = [self, path](int answer) {
        if (!self || answer != kSheetFirstButton)
            return;
        const auto& now = self->mCatalogue.GetRows();
        // Searches the rows as they are at the time of the answer. If the path is no longer
        // listed, nothing is deleted.
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (now[i].path == path) {
                // The loop must end after this, because it walks the very list that the deletion
                // changes.
                self->mCatalogue.DeleteRow(static_cast<int>(i));
                self->ReloadRows();
                return;
            }
        }
    };
    const int answer = ShowSheetAlert(std::string(), DeleteMessage(rows[static_cast<std::size_t>(row)].name),
                                      kDeleteInformative, kCancelTitle, kDeleteButton, std::string(), true, true,
                                      false, &mWindow, deleteIfConfirmed);
    // A factory that answers at once (no sheet) hands the answer back instead of calling on.
    if (answer != 0)
        deleteIfConfirmed(answer);
}

void SCNewDocDialogController::SetAcceptTitle(const QString& title) { mNewTemplateItemButton->setText(title); }

// Returns false and leaves the views alone when the catalogue has no template for the code.
bool SCNewDocDialogController::SelectTemplateFromFormat(int code) {
    if (!mCatalogue.SelectTemplateFromFormat(code))
        return false;
    // Kept aside because SelectCategory can run the browser's handler, which selects the category
    // in the catalogue again and may move its row; the row is put back afterwards.
    const int row = mCatalogue.GetSelectedRow();
    SelectCategory(mCatalogue.GetSelectedCategory());
    mCatalogue.SelectRow(row);
    // Needed in any case: if the category was already selected, no signal has reloaded the rows.
    ReloadRows();
    return true;
}

// Takes the row from the catalogue, so it works without the window being shown. It does not close
// the window; after a failure the table is rebuilt from the catalogue.
bool SCNewDocDialogController::OpenSelectedTemplate() {
    const bool opened = mCatalogue.OpenRow(mCatalogue.GetSelectedRow());
    if (!opened)
        ReloadRows();
    return opened;
}

// The accept action, for the button and for a double click. In apply mode nothing is opened and
// the window closes even if the catalogue gives no path, with an empty file spec as the result.
// Otherwise the window closes only when the template was opened, so that the writer can choose
// another after a failure.
void SCNewDocDialogController::NewTemplate() {
    const int row = SelectedRow();
    if (mApplyToCurrentDoc) {
        const std::string path = mCatalogue.ApplyRow(row);
        mTemplateFileSpec = path.empty() ? SVFileSpec() : SVFileSpec(path);
        Finish();
        return;
    }
    if (mCatalogue.OpenRow(row))
        Finish();
    else
        ReloadRows();
}

// The index is merely checked; the template itself comes from the table's selection, which
// NewTemplate reads.
void SCNewDocDialogController::DoubleAction(const QModelIndex& index) {
    if (!index.isValid() || mCatalogue.GetRows().empty())
        return;
    NewTemplate();
}

void SCNewDocDialogController::Cancel() { Finish(); }

void SCNewDocDialogController::BrowseTemplates() {
    const SVCommonDialogFactory::Holder& factory = SVCommonDialogFactory::GetInstance();
    std::unique_ptr<SVChooseDialog> chooser =
        factory ? factory->NewChooseDialog(kBrowseDialogTitle, kBrowseDialogButton,
                                           {SVTemplateCatalogue::kTemplateExtension, "svx"})
                : nullptr;
    // With no factory, a cancelled chooser or no file, the dialog stays open and keeps its earlier
    // state.
    if (!chooser || !chooser->Run() || !chooser->GetFile())
        return;
    // Kept in both modes, so GetTemplateFileSpec also reports a browsed file that has been opened
    // here.
    mTemplateFileSpec = *chooser->GetFile();
    if (!mApplyToCurrentDoc) {
        if (SVApp* app = SVApp::GetInstance())
            app->OpenDocument(mTemplateFileSpec);
    }
    Finish();
}

// The flag is set before the window is hidden, so that selection changes during or after closing
// no longer reach the catalogue. The result code is 0 however the dialog ended, so callers learn
// the outcome from GetTemplateFileSpec.
void SCNewDocDialogController::Finish() {
    mFinished = true;
    hide();
    done(0);
}
