/*
 * Runs the list window: it holds the entries, mirrors their text into the table model and keeps
 * the selection, size and place of the panel. New entries come through SetItems, which skips an
 * unchanged list; Show reloads them and lays the panel out before it appears. Enter and a click
 * both hand the choice to the cuewise manager. A hide through Hide and one from outside both lead
 * through PanelHidden, with mVisible seeing to it that the frame is stored once.
 */
#include "ui/cuewise/SCCuewiseWindow.h"

#include "core/services/events/SVEvent.h"
#include "core/services/events/SVKey.h"
#include "core/services/prefs/SVPreferences.h"
#include "model/cuewise/base/SVCuewisePreferences.h"
#include "model/cuewise/manager/SVCuewiseWindowLayout.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/cuewise/SVCuewiseMgr.h"
#include "platform/convert/SCFontConversion.h"
#include "ui/cuewise/SCCuewisePanel.h"
#include "ui/cuewise/SCCuewiseTableModel.h"
#include "ui/cuewise/SCCuewiseTableView.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace {

constexpr double kFontPoints = 13.0;
// Room above and below a row's text.
constexpr int kRowPadding = 4;
// Added to the panel's own minimum width.
constexpr int kMinimumWidthExtra = 6;

// Under Wayland a client cannot place its top-level windows: the compositor does.
bool CanPlaceWindows()
{
    // The prefix also covers plugin names such as wayland-egl.
    return !QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

QScreen* ScreenAt(const QPoint& point)
{
    // screenAt gives null for a point that lies on no screen, for instance one stored while
    // another monitor was attached.
    QScreen* screen = QGuiApplication::screenAt(point);
    return screen ? screen : QGuiApplication::primaryScreen();
}

QString RowString(const SVCuewiseListItem& item)
{
    return QString::fromStdString(SVCuewiseWindow::RowText(item));
}

} // namespace

SCCuewiseWindow::SCCuewiseWindow() : mPanel(std::make_unique<SCCuewisePanel>())
{
    mTable = new SCCuewiseTableView(mPanel.get());
    mModel = new SCCuewiseTableModel(mTable);
    mTable->setModel(mModel);
    mTable->setIconSize(QSize(kIconSize, kIconSize));
    mTable->setColumnWidth(SCCuewiseTableModel::kIconColumn, kIconSize);
    // Layout shows the column again once an icon kind is set.
    mTable->setColumnHidden(SCCuewiseTableModel::kIconColumn, true);
    auto* layout = new QVBoxLayout(mPanel.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mTable);
    mTable->setFont(GetFont());
    mTable->verticalHeader()->setDefaultSectionSize(QFontMetrics(GetFont()).height() + kRowPadding);
    // The manager is looked up at each press, and a press does nothing while there is none.
    mTable->SetPressListener([] {
        if (const SVCuewiseMgr::Holder& cuewise = SVCuewiseMgr::GetInstance())
            cuewise->AcceptChoice(false);
    });
    mPanel->SetHideListener([this] { PanelHidden(); });
    mMinimumWidth = mPanel->minimumSizeHint().width() + kMinimumWidthExtra;
}

SCCuewiseWindow::~SCCuewiseWindow()
{
    // Cleared first, because deleting a visible panel hides it and would call PanelHidden on an
    // object that is being destroyed.
    mPanel->SetHideListener({});
    mTable->SetPressListener({});
    // A widget can only go while the Qt application is there; at the very end of the process it
    // is left to the system.
    if (!QApplication::instance())
        (void)mPanel.release();
}

// ---- keys and selection ----

bool SCCuewiseWindow::HandleKey(const SVKeyEvent& event)
{
    const std::uint32_t code = event.GetKey().GetCode();
    if (code == SVKey::kDownArrow || code == SVKey::kUpArrow) {
        SelectRow(StepRow(GetSelectedRow(), static_cast<int>(mItems.size()), code == SVKey::kDownArrow));
    } else if (code == SVKey::kEnter) {
        if (const SVCuewiseMgr::Holder& cuewise = SVCuewiseMgr::GetInstance())
            cuewise->AcceptChoice(false);
    }
    // All keys count as handled, also those that do nothing here.
    return true;
}

void SCCuewiseWindow::SelectRow(int index)
{
    QItemSelectionModel* selection = mTable->selectionModel();
    // An index out of range, such as -1, means no selection.
    if (index < 0 || index >= static_cast<int>(mItems.size())) {
        selection->clear();
        return;
    }
    const QModelIndex row = mModel->index(index, SCCuewiseTableModel::kEntryColumn);
    selection->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    mTable->scrollTo(row);
}

int SCCuewiseWindow::GetSelectedRow() const
{
    const QModelIndexList rows = mTable->selectionModel()->selectedRows(SCCuewiseTableModel::kEntryColumn);
    return rows.isEmpty() ? -1 : rows.front().row();
}

SVCuewiseListItem SCCuewiseWindow::GetSelectedItem() const
{
    const int row = GetSelectedRow();
    return row >= 0 && row < static_cast<int>(mItems.size()) ? mItems[static_cast<std::size_t>(row)]
                                                             : SVCuewiseListItem();
}

// ---- entries and layout ----

void SCCuewiseWindow::SetItems(const std::vector<SVCuewiseListItem>& items)
{
    // The same entries again leave the selection and the layout as they are.
    if (SameItems(items, mItems))
        return;
    mItems = items;
    QStringList rows;
    rows.reserve(static_cast<qsizetype>(mItems.size()));
    for (const SVCuewiseListItem& item : mItems)
        rows.push_back(RowString(item));
    // The model reset drops the selection, so no row is selected after new entries.
    mModel->Reload(std::move(rows), GetIconKind(), GetFont());
    Layout();
}

QFont SCCuewiseWindow::GetFont() const
{
    double points = kFontPoints;
    // With icons the text follows the front script's scale, counted in thousandths: 1500 gives 13
    // * 1.5 = 19.5 points. A scale of 0 or less leaves 13.
    if (GetIconKind() != kNoIcon)
        if (const SVSPText* front = GetFrontText(); front && front->GetScale() > 0)
            points *= front->GetScale() / 1000.0;
    return sv::platform::SystemFont(points, false, false);
}

int SCCuewiseWindow::GetRowHeight() const { return mTable->verticalHeader()->defaultSectionSize(); }

int SCCuewiseWindow::WrappedRowHeight(int row, int width) const
{
    const QFontMetrics metrics(GetFont());
    const QRect wrapped = metrics.boundingRect(QRect(0, 0, std::max(width, 1), INT_MAX / 2), Qt::TextWordWrap,
                                               mModel->GetRows()[row]);
    return std::max(GetRowHeight(), wrapped.height() + kRowPadding);
}

void SCCuewiseWindow::Layout()
{
    const QFont font = GetFont();
    const QFontMetrics metrics(font);
    mTable->setFont(font);
    // Comes before GetRowHeight and WrappedRowHeight are called below, as both read this size.
    mTable->verticalHeader()->setDefaultSectionSize(metrics.height() + kRowPadding);

    SVCuewiseWindowLayoutInput input;
    if (const SVCuewiseMgr::Holder& cuewise = SVCuewiseMgr::GetInstance()) {
        input.position = cuewise->GetListWindowPosition();
        input.storedWidth = cuewise->windowRect.width;
        input.storedHeight = cuewise->windowRect.height;
    }
    input.fitToEntries = IsFitToEntries();
    input.iconKind = GetIconKind();
    input.rowHeight = GetRowHeight();
    // The count comes from mItems but the texts from the model, so a Reload for the present
    // entries has to come before Layout.
    input.rowCount = static_cast<int>(mItems.size());
    const QStringList& rows = mModel->GetRows();
    // This callback refers to locals of the method, so the input must not be kept beyond it.
    input.rowWidth = [&](int row) { return metrics.horizontalAdvance(rows[row]); };
    input.wrappedRowHeight = [this](int row, int width) { return WrappedRowHeight(row, width); };
    input.currentFrameWidth = mPanel->width();
    const QRect screen = ScreenAt(QPoint(input.position.x, input.position.y))->availableGeometry();
    input.desktopWidth = screen.width();
    // This is the first line below the usable area: 30 and 1000 give 1030, where QRect::bottom()
    // would say 1029.
    input.screenBottom = screen.y() + screen.height();
    input.minimumWidth = mMinimumWidth;
    const SVCuewiseWindowLayoutResult laid = SVCuewiseWindowLayout::Compute(input);

    const QRect frame(laid.frame.x, laid.frame.y, laid.frame.width, laid.frame.height);
    if (CanPlaceWindows())
        mPanel->setGeometry(frame);
    else
        mPanel->resize(frame.size());
    // The entry column's width: the table's when there is no icon column, else the second
    // column's; the rows wrap there.
    const bool icons = GetIconKind() != kNoIcon;
    mTable->setColumnHidden(SCCuewiseTableModel::kIconColumn, !icons);
    // The layout's minimum wins over a narrow frame, and the icon column takes its share only
    // while it is shown.
    const int entryWidth = std::max(laid.columnMinWidth, frame.width() - (icons ? kIconSize : 0));
    mTable->setColumnWidth(SCCuewiseTableModel::kEntryColumn, entryWidth);
    for (int row = 0; row < input.rowCount; ++row)
        mTable->setRowHeight(row, WrappedRowHeight(row, entryWidth));
}

// ---- showing and hiding ----

void SCCuewiseWindow::Show(const std::string& title)
{
    QStringList rows;
    rows.reserve(static_cast<qsizetype>(mItems.size()));
    for (const SVCuewiseListItem& item : mItems)
        rows.push_back(RowString(item));
    const int selected = GetSelectedRow();
    // Reloaded even for unchanged entries, since the icon kind and the font may differ from the
    // last time. The reset clears the selection, which is why the row was read just before and is
    // selected again at the end.
    mModel->Reload(std::move(rows), GetIconKind(), GetFont());
    mTable->SetRowLines(GetIconKind() != kNoIcon);
    Layout();
    const QString shownTitle = QString::fromStdString(title);
    if (mPanel->windowTitle() != shownTitle)
        mPanel->setWindowTitle(shownTitle);
    if (!mVisible) {
        // Set before the panel shows, so that a hide during the showing already counts as one.
        mVisible = true;
        mPanel->ShowInactive();
    }
    if (selected >= 0)
        SelectRow(selected);
}

void SCCuewiseWindow::StoreFrame() const
{
    const SVCuewiseMgr::Holder& cuewise = SVCuewiseMgr::GetInstance();
    if (!cuewise)
        return;
    const QRect shown = mPanel->geometry();
    const SVGenericRect<int> frame{shown.x(), shown.y(), shown.width(), shown.height()};
    // An unmoved panel writes nothing to the preferences.
    if (frame == cuewise->windowRect)
        return;
    cuewise->windowRect = frame;
    // Kept for the next run too: a panel placed by hand opens there again when it is not placed at
    // the caret.
    SVPreferences().SetRect(SVCuewisePreferences::kWindowRectKey, frame);
}

void SCCuewiseWindow::Hide()
{
    // The frame is read while the panel is still up, and the flag falls before close(), so that
    // PanelHidden, which close() sets off, does not store it again.
    if (mVisible) {
        StoreFrame();
        mVisible = false;
    }
    mPanel->close();
}

void SCCuewiseWindow::PanelHidden()
{
    // Still set when the hide did not come from Hide, for example from the window manager; the
    // frame is then stored here.
    if (mVisible) {
        StoreFrame();
        mVisible = false;
    }
    DidHide();
}

QWidget* SCCuewiseWindow::GetPanel() const { return mPanel.get(); }
