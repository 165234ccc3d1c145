/*
 * Keeps a column of row widgets in step with the lanes of a shared panel model and turns pointer,
 * menu, label and drag input into calls on that model. The rows hang off the model's lane records
 * as type-erased items, so the strip asks the model for a row instead of keeping its own list.
 * Layout runs from updateLayout through reloadRows, and mLaidOutRects remembers the rectangles
 * used so that painting can notice a change and queue another pass. The lane menu depends on
 * mMenuCommandID and mSelectedLaneIndex, which are set before its entries can be performed.
 * initWithBoard comes first: without a model the operations return early.
 */
#include "ui/boards/arcway/SCArcwayPanel.h"

#include "core/graphics/SVGraphics.h"
#include "core/kernel/SVFourCharCode.h"
#include "core/services/commands/SVCommand.h"
#include "core/services/logs/SVErrorHandler.h"
#include "core/services/logs/SVGuardedWork.h"
#include "core/services/notify/SVNotificationScope.h"
#include "core/strings/SVCase.h"
#include "model/arcway/SVArcwayDisplayBoard.h"
#include "model/arcway/SVArcwayPanel.h"
#include "platform/commands/SCMenuCommandUIObject.h"
#include "platform/commands/SCResponder.h"
#include "platform/convert/SCAttributedConversion.h"
#include "platform/convert/SCColorConversion.h"
#include "platform/convert/SCFontConversion.h"
#include "platform/display/SCClipboard.h"
#include "platform/graphics/SCGraphicsImp.h"
#include "ui/boards/arcway/SCOutlineEditorPanelDelegate.h"
#include "ui/boards/arcway/SCOutlineEditorPanelMenu.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QIcon>
#include <QMenu>
#include <QMetaObject>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <exception>

namespace {

// One runner shared by all strips, made on first use. While it is empty, startLaneDrag falls back
// to QDrag::exec.
SCArcwayPanel::LaneDragRunner& DragRunner()
{
    static SCArcwayPanel::LaneDragRunner runner;
    return runner;
}

// Nothing thrown by the model leaves an event handler or a slot: it is logged.
template <class Work>
void GuardedStrip(const char* where, Work&& work)
{
    sv::GuardedWork(where, "An unknown error stopped the lane strip.", std::forward<Work>(work));
}

QRect ToQRect(const SVGenericRect<int>& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

// Only the text is taken here; configureRow sets the font separately. Both row filling and
// objectValueForRow use this, so they agree on what a lane is called.
QString ShownLabel(const SVArcwayPanel::LaneDisplayInfo& info)
{
    return sv::platform::ToFormattedTextWithCaps(info.label, true).text;
}

// Empties the menu, its submenus with it.
void ClearMenu(QMenu& menu)
{
    // Submenus are gathered before clear(), which empties the action list. A submenu's action
    // belongs to the submenu, so clear() alone would leave the submenu alive as a child of this
    // menu. Submenus with another parent are left to that parent, and deleteLater() lets one that
    // is still handling an event finish.
    QList<QMenu*> submenus;
    for (QAction* action : menu.actions())
        if (QMenu* submenu = action->menu(); submenu && submenu->parent() == &menu)
            submenus << submenu;
    menu.clear();
    for (QMenu* submenu : submenus)
        submenu->deleteLater();
}

} // namespace

SCArcwayPanel::SCArcwayPanel(QObject* windowController, QWidget* parent)
    : QWidget(parent), mWindow(windowController), mRows(new QVBoxLayout(this)), mSendButton(new QToolButton(this)),
      mMenu(new QMenu(this))
{
    setObjectName(QStringLiteral("arcwayPanel"));
    setMouseTracking(true);
    setAcceptDrops(true);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
    mRows->setContentsMargins(0, 0, 0, 0);
    mRows->setSpacing(0);
    // The stretch keeps rows at the top; reloadRows takes it out with everything else and adds a
    // new one.
    mRows->addStretch(1);

    mSendButton->setObjectName(QStringLiteral("sendOutlineToScriptButton"));
    mSendButton->setAutoRaise(true);
    mSendButton->setFocusPolicy(Qt::NoFocus);
    mSendButton->setToolTip(QStringLiteral("Send Outline to Script"));
    if (QIcon::hasThemeIcon(QStringLiteral("document-send")))
        mSendButton->setIcon(QIcon::fromTheme(QStringLiteral("document-send")));
    else
        mSendButton->setText(QStringLiteral("Send"));
    connect(mSendButton, &QToolButton::clicked, this, [this] { showSendRefreshMenu(mSendButton); });

    mMenu->setObjectName(QStringLiteral("arcwayLaneMenu"));
    // The command whose entries the menu shows lasts while the menu is up.
    connect(mMenu, &QMenu::aboutToHide, this, [this] { mMenuCommandID = 0; });
}

SCArcwayPanel::~SCArcwayPanel()
{
    // The model's records own the rows' items; the model must not call back into a strip that goes.
    if (mPanel)
        mPanel->SetDelegate(std::unique_ptr<SVOutlineEditorPanelDelegate>());
    // Others may still share the model through panel(), so it can outlive this reference; that is
    // why the delegate is taken away first.
    mPanel.reset();
}

std::shared_ptr<SVArcwayDisplayBoard> SCArcwayPanel::arcway() const
{
    // Null when the board has gone, was never set or is of another kind. The board is locked
    // afresh on each call, so a caller keeps the result in a local for as long as it uses the
    // board.
    return std::dynamic_pointer_cast<SVArcwayDisplayBoard>(mBoard.lock());
}

void SCArcwayPanel::initWithBoard(const std::weak_ptr<SVDisplayBoard>& board)
{
    GuardedStrip("SCArcwayPanel::initWithBoard", [&] {
        if (mPanel)
            mPanel->SetDelegate(std::unique_ptr<SVOutlineEditorPanelDelegate>());
        mPanel.reset();
        mHoveredLane = -1;
        mBoard = board;
        const std::shared_ptr<SVArcwayDisplayBoard> shown = arcway();
        if (shown) {
            mPanel = SVArcwayPanel::Create(shown);
            shown->SetPanel(mPanel);
            // Runs before the delegate is installed, so this first refresh cannot call back into a
            // strip that is still being set up.
            mPanel->UpdateLanes({});
            mPanel->SetDelegate(std::make_unique<SCOutlineEditorPanelDelegate>(this));
            // Measured again now that the row controls count in the width.
            mPanel->RebuildLabels();
        }
        mSelectedLaneIndex = -1;
        mMenuCommandID = 0;
    });
    // updateLayout returns without a signal when there is no model, so the signal is sent below in
    // that case: listeners then read a width of 0.
    updateLayout();
    if (!mPanel)
        Q_EMIT layoutChanged();
}

// ---- layout ----

int SCArcwayPanel::panelWidth() const { return mPanel ? mPanel->GetPanelWidth() : 0; }

qulonglong SCArcwayPanel::layoutRevision() const
{
    return mPanel ? static_cast<qulonglong>(mPanel->GetLayoutRevision()) : 0;
}

int SCArcwayPanel::controlsWidth() const
{
    // All columns but the label count, hence the one taken off. With the controls hidden the width
    // is 0, which matches showColumns giving up the menu button's space as well.
    return mShowPanelControls ? (SCArcwayLaneRow::kColumnCount - 1) * SCArcwayLaneRow::kButtonWidth : 0;
}

int SCArcwayPanel::rowCount() const { return mPanel ? std::max(0, mPanel->GetLaneCount()) : 0; }

SCArcwayLaneRow* SCArcwayPanel::rowAt(int row) const
{
    if (!mPanel || row < 0 || row >= rowCount())
        return nullptr;
    // The record holds an untyped pointer and this cast is unchecked, so nothing but an
    // SCOEPanelItem may be stored through SetLaneViewItem. The result is null until itemForRow has
    // made the lane's row.
    const auto item = std::static_pointer_cast<SCOEPanelItem>(mPanel->GetLaneViewItem(row));
    return item ? item->row.data() : nullptr;
}

SCOEPanelObjectValue SCArcwayPanel::objectValueForRow(int row) const
{
    // An index out of range yields a value with a null item, which showMenu and removeLane test
    // before they act.
    SCOEPanelObjectValue value;
    if (!mPanel || row < 0 || row >= rowCount())
        return value;
    value.item = std::static_pointer_cast<SCOEPanelItem>(mPanel->GetLaneViewItem(row));
    value.label = ShownLabel(mPanel->GetLaneDisplayInfo(row));
    value.target = const_cast<SCArcwayPanel*>(this);
    return value;
}

std::shared_ptr<SCOEPanelItem> SCArcwayPanel::itemForRow(int row)
{
    // Needs a model and a row in range; reloadRows guarantees both. An item is reused only while
    // its row widget exists, otherwise a new item and row replace it in the lane's record.
    auto item = std::static_pointer_cast<SCOEPanelItem>(mPanel->GetLaneViewItem(row));
    if (item && item->row)
        return item;
    auto made = std::make_shared<SCOEPanelItem>(row, makeRow(row));
    // Converting to shared_ptr<void> keeps the original deleter, so the record destroys a proper
    // SCOEPanelItem when it lets go.
    std::shared_ptr<void> stored = made;
    mPanel->SetLaneViewItem(row, std::move(stored));
    return made;
}

SCArcwayLaneRow* SCArcwayPanel::makeRow(int row)
{
    // The wiring below is done once per row, yet a row can end up at another index. The handlers
    // therefore read the label's tag when they fire instead of capturing the index: a row made for
    // lane 3 and later configured as lane 1 acts on lane 1.
    auto* view = new SCArcwayLaneRow(this);
    SCOutlineEditorPanelTextField* field = view->labelField();
    field->setTag(row);
    // With this policy Qt passes the request on to the parent, so a right click on the label can
    // reach the strip's own contextMenuEvent instead of opening the line edit's standard menu.
    field->setContextMenuPolicy(Qt::NoContextMenu);
    // Every part of the row reports the pointer's moves: the lane under it shows its button.
    view->setMouseTracking(true);
    view->installEventFilter(this);
    // The search is recursive but finds only the widgets that exist now; a part added to the row
    // later would need the same two calls to keep hover working.
    for (QWidget* part : view->findChildren<QWidget*>()) {
        part->setMouseTracking(true);
        part->installEventFilter(this);
    }

    // A guarded pointer, because the handlers may run after the field has been destroyed; they
    // then do nothing, and changeLabel accepts the null.
    const QPointer<SCOutlineEditorPanelTextField> label(field);
    connect(field, &QLineEdit::editingFinished, this, [this, label] { changeLabel(label.data()); });
    connect(view, &SCArcwayLaneRow::pressed, this, [this] { endEditing(); });
    // The drag runs once the move that started it has been handled.
    connect(view, &SCArcwayLaneRow::dragStarted, this, [this, label] {
        if (label)
            QMetaObject::invokeMethod(
                this, [this, index = label->tag()] { startLaneDrag(index); }, Qt::QueuedConnection);
    });
    const auto connectButton = [this, view, label](int column, void (SCArcwayPanel::*action)(const SCOEPanelObjectValue&)) {
        connect(view->button(column), &QToolButton::clicked, this, [this, label, action] {
            if (label)
                (this->*action)(objectValueForRow(label->tag()));
        });
    };
    connectButton(SCArcwayLaneRow::kMenuColumn, &SCArcwayPanel::showKabobContextMenu);
    connectButton(SCArcwayLaneRow::kAddColumn, &SCArcwayPanel::addLane);
    connectButton(SCArcwayLaneRow::kChangeElementColumn, &SCArcwayPanel::changeElement);
    connectButton(SCArcwayLaneRow::kRemoveColumn, &SCArcwayPanel::removeLane);
    return view;
}

void SCArcwayPanel::showColumns(SCArcwayLaneRow& view, int row) const
{
    for (int column = SCArcwayLaneRow::kAddColumn; column < SCArcwayLaneRow::kColumnCount; ++column)
        view.button(column)->setVisible(mShowPanelControls);
    // The menu button keeps its place while hidden, so that the label stays put when it shows.
    QToolButton* menu = view.button(SCArcwayLaneRow::kMenuColumn);
    // The space is reserved only while the controls are shown. With them off the hidden button
    // takes no width and the label may use it.
    QSizePolicy policy = menu->sizePolicy();
    policy.setRetainSizeWhenHidden(mShowPanelControls);
    menu->setSizePolicy(policy);
    menu->setVisible(mShowPanelControls && row == mHoveredLane);
}

void SCArcwayPanel::configureRow(SCArcwayLaneRow& view, int row) const
{
    // The item stays with its lane from one rebuild to the next: the row shows what the lane's
    // record says now.
    const SVArcwayPanel::LaneDisplayInfo& info = mPanel->GetLaneDisplayInfo(row);
    SCOutlineEditorPanelTextField* field = view.labelField();
    // Must be refreshed on each pass, since the row's signal handlers find their lane through this
    // tag.
    field->setTag(row);
    // A label without runs leaves the field's font as it was, as front() needs at least one run. A
    // line edit has a single font, so the first run decides it.
    if (!info.label.GetRuns().empty())
        field->setFont(sv::platform::ToQFont(info.label.GetRuns().front().desc, 1.0));
    const QString label = ShownLabel(info);
    // A label being typed stays as it is.
    if (label != field->shownLabel() && !(field->hasFocus() && field->isModified()))
        field->setShownLabel(label);
    // The indent grows with the lane's depth: level 2 with an indent width of 12 gives 24.
    view.labelCell()->setLeadingConstraint(info.indentLevel * mPanel->GetIndentWidth());
    view.setDragged(info.dragged);
    showColumns(view, row);
}

void SCArcwayPanel::reloadRows()
{
    // takeAt() hands over the layout entry, so it has to be deleted here. That frees the spacers
    // and widget wrappers but not the row widgets, which are added again below.
    while (QLayoutItem* entry = mRows->takeAt(0))
        delete entry;
    const int count = rowCount();
    const int margin = mPanel->GetMargin();
    const SVArcwayPanel::Colors panelColors = mPanel->GetPanelColors();
    QPalette colours = palette();
    colours.setColor(QPalette::Window, sv::platform::ToQColor(panelColors.background));
    colours.setColor(QPalette::WindowText, sv::platform::ToQColor(panelColors.text));
    colours.setColor(QPalette::Text, sv::platform::ToQColor(panelColors.text));
    // Recorded in the same pass that places the rows; syncRows and paintEvent compare against it
    // to tell whether the board has moved its lanes since.
    mLaidOutRects = laneRects();
    int bottom = 0;
    for (int row = 0; row < count; ++row) {
        const std::shared_ptr<SCOEPanelItem> item = itemForRow(row);
        SCArcwayLaneRow* view = item->row.data();
        // The menu and remove actions read the lane from the item and the label reads it from its
        // tag, so both must be renewed when lanes have changed places.
        item->index = row;
        configureRow(*view, row);
        view->setPalette(colours);
        view->labelField()->setPalette([&] {
            QPalette field = colours;
            // A transparent base lets the strip's own drawing show through the label field.
            field.setColor(QPalette::Base, Qt::transparent);
            return field;
        }());
        view->layout()->setContentsMargins(margin, 0, 0, 0);
        // Inside the lane's frame, which the model draws under the rows.
        const QRect lane = ToQRect(mPanel->GetLaneRowRect(row));
        // Rows are placed by the gaps between them. With lanes at y 0 and y 40, each 40 high, the
        // first row gets a gap of 1 and a height of 38 and ends at 39; the second starts at 41, so
        // its gap is 2. The limits keep a collapsed lane's row at height 1 and a gap from going
        // negative.
        const int top = lane.y() + 1;
        const int height = std::max(1, lane.height() - 2);
        mRows->addSpacing(std::max(0, top - bottom));
        view->setFixedHeight(height);
        mRows->addWidget(view);
        view->show();
        bottom = top + height;
    }
    mRows->addStretch(1);
    // Applies the new geometry at once instead of waiting for the posted layout request.
    mRows->activate();
}

std::vector<QRect> SCArcwayPanel::laneRects() const
{
    std::vector<QRect> rects;
    const std::shared_ptr<SVArcwayDisplayBoard> shown = arcway();
    if (!shown || !mPanel)
        return rects;
    // The board's list ends with the script lane, which has no row here, so three outline lanes
    // give four lane rectangles and the script band's makes five.
    const int lanes = static_cast<int>(shown->GetLanes().size());
    for (int lane = 0; lane < lanes; ++lane)
        rects.push_back(ToQRect(mPanel->GetLaneRowRect(lane)));
    rects.push_back(ToQRect(mPanel->GetScriptBandRowRect()));
    return rects;
}

void SCArcwayPanel::syncRows()
{
    if (mPanel && laneRects() != mLaidOutRects)
        updateLayout();
}

void SCArcwayPanel::placeSendButton()
{
    const std::shared_ptr<SVArcwayDisplayBoard> shown = arcway();
    if (!shown || !mPanel)
        return;
    // In the board's script band, between the outline lanes and the script lane.
    const QRect band = ToQRect(mPanel->GetScriptBandRowRect());
    // The button is at most 20 high and centred in the band: a band at y 100 with height 30 puts
    // it at y 105. Below a band height of 10 less than 8 remains and the button is hidden.
    const int height = std::clamp(band.height() - 2, 0, 20);
    mSendButton->setGeometry(2, band.y() + (band.height() - height) / 2, std::max(0, panelWidth() - 5), height);
    mSendButton->setVisible(height >= 8);
}

void SCArcwayPanel::updateLayout()
{
    const std::shared_ptr<SVArcwayDisplayBoard> shown = arcway();
    // A single lane would be the script lane, which leaves no outline lane to show. reloadRows
    // relies on the model test here, since it uses mPanel unchecked.
    if (!shown || !mPanel || shown->GetLanes().size() <= 1)
        return;
    GuardedStrip("SCArcwayPanel::updateLayout", [&] {
        reloadRows();
        setFixedWidth(panelWidth());
        placeSendButton();
    });
    // Outside the guarded work, so the repaint and the signal still happen when laying out the
    // rows failed and was logged.
    update();
    Q_EMIT layoutChanged();
}

void SCArcwayPanel::setShowPanelControls(bool show)
{
    if (mShowPanelControls == show)
        return;
    // Set before anything is told, so that a listener or the model asking for controlsWidth()
    // already gets the new value.
    mShowPanelControls = show;
    Q_EMIT showPanelControlsChanged(show);
    GuardedStrip("SCArcwayPanel::setShowPanelControls", [&] {
        if (!mPanel)
            return;
        for (int row = 0; row < rowCount(); ++row)
            if (SCArcwayLaneRow* view = rowAt(row))
                showColumns(*view, row);
        const std::shared_ptr<SVArcwayDisplayBoard> shown = arcway();
        // The range leaves out the last lane, the script lane: for lanes A, B and script the model
        // is given A and B. The size test keeps that range from being empty.
        if (shown && shown->GetLanes().size() > 1)
            mPanel->UpdateLanes(SVArcwayPanel::Lanes(shown->GetLanes().begin(), shown->GetLanes().end() - 1));
    });
}

// ---- hover ----

int SCArcwayPanel::laneAtPoint(const QPoint& point) const
{
    const std::shared_ptr<SVArcwayDisplayBoard> shown = arcway();
    if (!shown || !mPanel)
        return -1;
    // Counts the board's lanes, not the rows, so the result can be the script lane's index, equal
    // to rowCount(). Callers that need a row must refuse it. The rectangle's width counts too: a
    // point beside the lane gives -1.
    const int lanes = static_cast<int>(shown->GetLanes().size());
    for (int lane = 0; lane < lanes; ++lane)
        if (ToQRect(mPanel->GetLaneRowRect(lane)).contains(point))
            return lane;
    return -1;
}

void SCArcwayPanel::showHideKabobAt(int row, bool show)
{
    if (SCArcwayLaneRow* view = rowAt(row))
        view->button(SCArcwayLaneRow::kMenuColumn)->setVisible(show && mShowPanelControls);
}

void SCArcwayPanel::trackPointer(const QPoint& point)
{
    const int lane = laneAtPoint(point);
    if (lane == mHoveredLane)
        return;
    // Leaving comes before entering because exitLane clears the tooltip; the other way round, the
    // new lane's tooltip would be wiped.
    exitLane(mHoveredLane);
    mHoveredLane = lane;
    enterLane(lane);
}

void SCArcwayPanel::enterLane(int lane)
{
    // The script lane can be the hovered lane but has no record among the model's rows, so it gets
    // neither a button nor a tooltip.
    if (!mPanel || lane < 0 || lane >= mPanel->GetLaneCount())
        return;
    showHideKabobAt(lane, true);
    setToolTip(QString::fromStdString(mPanel->GetLaneDisplayInfo(lane).toolTip));
}

void SCArcwayPanel::exitLane(int lane)
{
    if (!mPanel || lane < 0 || lane >= mPanel->GetLaneCount())
        return;
    showHideKabobAt(lane, false);
    setToolTip(QString());
}

bool SCArcwayPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The parts of a row receive the moves over them, so the position is mapped to the strip
    // before it is tracked. The ancestor test matters because mapTo() needs the strip to be a
    // parent of the part.
    if (event->type() == QEvent::MouseMove)
        if (auto* part = qobject_cast<QWidget*>(watched); part && isAncestorOf(part))
            trackPointer(part->mapTo(this, static_cast<QMouseEvent*>(event)->position().toPoint()));
    // The base class does not consume the event, so the part still handles its own move and
    // editing or dragging goes on working.
    return QWidget::eventFilter(watched, event);
}

void SCArcwayPanel::mouseMoveEvent(QMouseEvent* event)
{
    trackPointer(event->position().toPoint());
    event->accept();
}

void SCArcwayPanel::leaveEvent(QEvent* event)
{
    exitLane(mHoveredLane);
    mHoveredLane = -1;
    QWidget::leaveEvent(event);
}

void SCArcwayPanel::mousePressEvent(QMouseEvent* event)
{
    // The strip takes no focus on a click, so a label being edited would otherwise keep it and
    // stay uncommitted.
    endEditing();
    event->accept();
}

void SCArcwayPanel::endEditing()
{
    // Losing the focus makes a line edit emit editingFinished, which is how the typed text reaches
    // changeLabel. Focus outside the strip is left alone.
    QWidget* focus = QApplication::focusWidget();
    if (focus && isAncestorOf(focus))
        focus->clearFocus();
}

// ---- drawing ----

void SCArcwayPanel::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    GuardedStrip("SCArcwayPanel::paintEvent", [&] {
        if (!mPanel)
            return;
        const QRect dirty = event->rect();
        // The drawing bounds reach 10 past the dirty area on each side: a dirty area of 50 by 20
        // at the origin becomes 70 by 40 at (-10, -10).
        const QRectF bounds(dirty.x() - 10, dirty.y() - 10, dirty.width() + 20, dirty.height() + 20);
        {
            const SVNotificationScope held;
            SVGraphics graphics(std::make_shared<SCGraphicsImp>(&painter, bounds));
            mPanel->Draw(graphics);
        }
        // The board lays its lanes out on its own (a new height, a zoom): the rows follow them
        // once the pass is over.
        if (!mSyncPending && laneRects() != mLaidOutRects) {
            // Laying out inside a paint event would move and resize widgets while they are being
            // drawn, so it is queued. The flag keeps repeated paints from queuing more than one
            // pass, and is cleared before syncRows so that a later change can queue again.
            mSyncPending = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    mSyncPending = false;
                    syncRows();
                },
                Qt::QueuedConnection);
        }
    });
}

// ---- menus ----

void SCArcwayPanel::showMenu(const SCOEPanelObjectValue& value, int command)
{
    if (!mPanel || !value.item || !value.item->row)
        return;
    mSelectedLaneIndex = value.item->index;
    SCArcwayLaneRow* row = value.item->row.data();
    QToolButton* button = row->button(SCArcwayLaneRow::kMenuColumn);
    // A hidden button may have no current geometry, so the cell is taken at the row's right edge
    // instead: a row 200 wide with buttons of 20 gives x 180.
    const QRect cell = button->isVisible() ? button->geometry()
                                           : QRect(row->width() - SCArcwayLaneRow::kButtonWidth, 0,
                                                   SCArcwayLaneRow::kButtonWidth, row->height());
    // Set before filling, since fillLaneMenu chooses between command entries and the context menu
    // by it. The point passed next matters only for command 0, where the lane is looked up again
    // from it.
    mMenuCommandID = command;
    GuardedStrip("SCArcwayPanel::showMenu", [&] { fillLaneMenu(row->mapTo(this, cell.center())); });
    if (mMenu->isEmpty()) {
        // A menu that is not popped up never signals that it hides, so the command is reset by
        // hand.
        mMenuCommandID = 0;
        return;
    }
    popUpLaneMenu(row->mapToGlobal(cell.topLeft() + QPoint(kMenuInset, kMenuInset)));
}

void SCArcwayPanel::addLane(const SCOEPanelObjectValue& value) { showMenu(value, SVArcwayPanel::kAddLane); }

void SCArcwayPanel::changeElement(const SCOEPanelObjectValue& value)
{
    showMenu(value, SVArcwayPanel::kChangeElement);
}

void SCArcwayPanel::removeLane(const SCOEPanelObjectValue& value)
{
    if (!mPanel || !value.item)
        return;
    // Acts at once on the item's lane, without a menu and without changing mSelectedLaneIndex.
    GuardedStrip("SCArcwayPanel::removeLane",
            [&] { mPanel->HandleCommand(SVArcwayPanel::kRemoveLane, value.item->index); });
}

void SCArcwayPanel::fillLaneMenu(const QPoint& point)
{
    // Commits a label in progress first, so the entries are built from the model after any rename.
    endEditing();
    ClearMenu(*mMenu);
    const QPointer<SCArcwayPanel> self(this);
    // Entries can be performed long after this returns, so they hold the strip through a guarded
    // pointer.
    const SCOutlineEditorPanelMenu::Perform perform = [self](const SVContextMenuItem& entry) {
        if (self)
            self->performMenuEntry(entry);
    };
    if (mMenuCommandID >= 1) {
        SCOutlineEditorPanelMenu::AddItems(*mMenu, mPanel->GetCommandMenuItems(mMenuCommandID, mSelectedLaneIndex),
                                           false, perform);
        return;
    }
    const int lane = laneAtPoint(point);
    if (lane < 0)
        return;
    // The entry chosen later applies to this lane. For the script lane, whose index equals the
    // lane count, the menu stays empty and the callers do not show it.
    mSelectedLaneIndex = lane;
    if (lane == mPanel->GetLaneCount())
        return;
    const bool option = QApplication::keyboardModifiers().testFlag(Qt::AltModifier);
    mPanel->AddContextMenuItems(lane, option, [&](const SVArcwayPanel::MenuItemPtr& item) {
        SCOutlineEditorPanelMenu::AddItem(*mMenu, item, true, perform);
    });
}

void SCArcwayPanel::popUpLaneMenu(const QPoint& global)
{
    const QList<QAction*> actions = mMenu->actions();
    // Giving popup() an action places the menu so that this action, not the menu's corner, lies at
    // the point.
    mMenu->popup(global, actions.isEmpty() ? nullptr : actions.front());
}

void SCArcwayPanel::performMenuEntry(const SVContextMenuItem& entry)
{
    if (!mPanel)
        return;
    // The lane comes from mSelectedLaneIndex; mMenuCommandID is not used here because hiding the
    // menu resets it.
    GuardedStrip("SCArcwayPanel::performAction", [&] { mPanel->HandleMenuEntry(entry, mSelectedLaneIndex); });
}

void SCArcwayPanel::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    if (!mPanel)
        return;
    // Makes fillLaneMenu look up the lane under the pointer instead of listing a command's
    // entries.
    mMenuCommandID = 0;
    GuardedStrip("SCArcwayPanel::contextMenuEvent", [&] { fillLaneMenu(event->pos()); });
    if (!mMenu->isEmpty())
        popUpLaneMenu(event->globalPos());
}

QMenu* SCArcwayPanel::sendRefreshMenu() const { return mSendMenu.data(); }

void SCArcwayPanel::showSendRefreshMenu(QWidget* sender)
{
    endEditing();
    if (!mPanel || !sender)
        return;
    // The menu is built anew each time so that titles and enabled states are current. The old one
    // goes later, in case it is still handling an event.
    if (mSendMenu)
        mSendMenu->deleteLater();
    mSendMenu = new QMenu(this);
    mSendMenu->setObjectName(QStringLiteral("sendRefreshMenu"));
    for (const SVArcwayPanel::MenuItemPtr& item : mPanel->GetSendRefreshMenuItems()) {
        if (!item)
            continue;
        QAction* action = mSendMenu->addAction(SCOutlineEditorPanelMenu::Title(*item));
        action->setData(QVariant::fromValue(item->GetCommandID()));
        action->setEnabled(item->IsEnabled());
        // The script window's controller performs the entry.
        connect(action, &QAction::triggered, this, [window = mWindow, action] {
            // The cast yields null when the window has gone or is no responder, and the entry then
            // does nothing.
            auto* responder = dynamic_cast<SCResponder*>(window.data());
            if (!responder)
                return;
            SVCommandUIObject sent(std::make_shared<SCMenuCommandUIObject>(action));
            GuardedStrip("performSendRefreshOutline", [&] { responder->PerformAction(kSendRefreshAction, sent); });
        });
    }
    // bottom() is the last row inside the rectangle, so for a sender 20 high the menu opens at y
    // 24, leaving a gap of 4.
    const QRect bounds = sender->rect();
    mSendMenu->popup(sender->mapToGlobal(QPoint(bounds.left(), bounds.bottom() + 5)));
}

// ---- editing ----

void SCArcwayPanel::changeLabel(SCOutlineEditorPanelTextField* field)
{
    // The flag stops a second commit when renaming makes the field emit editingFinished again.
    if (mChangingLabel || !field || !mPanel)
        return;
    const int index = field->tag();
    // A field whose row has gone with its record renames nothing.
    SCArcwayLaneRow* row = rowAt(index);
    if (!row || row->labelField() != field)
        return;
    mChangingLabel = true;
    GuardedStrip("SCArcwayPanel::changeLabel", [&] {
        const QString text = field->text();
        // Committed: the label the model gives the lane shows from now on.
        field->setModified(false);
        const std::shared_ptr<SVArcwayDisplayBoard> shown = arcway();
        const SVArcwayPanel::LaneInfo* lane = shown ? mPanel->GetLane(index) : nullptr;
        // Only a real change reaches the model: turning "Plot" into "PLOT" compares equal and is
        // not sent as a rename.
        const bool changes = !text.isEmpty() && lane && index < mPanel->GetLaneCount() &&
                             sv::CompareIgnoreCase(lane->name, text.toStdString()) != 0;
        // A refused or empty name, or the same name in other letters, shows the lane's label again.
        if (!changes || !mPanel->RenameLane(index, text.toStdString()))
            field->setShownLabel(field->shownLabel());
    });
    // Reset after the guarded work, so an exception logged there does not block later edits.
    mChangingLabel = false;
}

void SCArcwayPanel::focusOnLaneAtIndex(int index)
{
    SCArcwayLaneRow* row = rowAt(index);
    if (!row)
        return;
    SCOutlineEditorPanelTextField* field = row->labelField();
    field->setFocus(Qt::OtherFocusReason);
    // With the whole label selected, typing replaces it.
    field->selectAll();
}

// ---- the lane drag ----

QString SCArcwayPanel::laneMimeType() { return SCClipboard::ToMimeType(SVFourCharCode(kLanePasteboardType)); }

// An empty runner brings back QDrag::exec.
void SCArcwayPanel::setLaneDragRunner(LaneDragRunner runner) { DragRunner() = std::move(runner); }

std::unique_ptr<QMimeData> SCArcwayPanel::laneDragData(int row)
{
    if (!mPanel || row < 0 || row >= rowCount())
        return nullptr;
    // This starts the model's drag as well as making data, so each successful call has to be
    // followed by laneDragEnded.
    GuardedStrip("SCArcwayPanel::laneDragData", [&] { mPanel->BeginLaneDrag(row); });
    const auto index = static_cast<qint64>(row);
    // The copy keeps the machine's byte order. validateLaneDrop checks only the size of these
    // bytes; which lane moves is the model's own drag state.
    QByteArray bytes(sizeof index, '\0');
    std::memcpy(bytes.data(), &index, sizeof index);
    auto data = std::make_unique<QMimeData>();
    data->setData(laneMimeType(), bytes);
    return data;
}

Qt::DropAction SCArcwayPanel::validateLaneDrop(const QMimeData& data, const QPoint& point, const QObject* source)
{
    // The index is only meaningful to the strip that wrote it.
    if (source != this || !mPanel || !mPanel->IsDraggingLane())
        return Qt::IgnoreAction;
    if (!data.hasFormat(laneMimeType()) || data.data(laneMimeType()).size() != sizeof(qint64))
        return Qt::IgnoreAction;
    // Over the script lane the index equals rowCount(): with three rows, index 3 is refused, so no
    // lane can be dragged there.
    const int row = laneAtPoint(point);
    if (row < 0 || row >= rowCount())
        return Qt::IgnoreAction;
    // Accepting a position also moves the lane, so each accepted enter or move event updates the
    // model.
    GuardedStrip("SCArcwayPanel::validateLaneDrop", [&] { mPanel->DragLaneTo(row); });
    return Qt::MoveAction;
}

void SCArcwayPanel::laneDragEnded()
{
    if (mPanel)
        GuardedStrip("SCArcwayPanel::laneDragEnded", [&] { mPanel->EndLaneDrag(false); });
}

void SCArcwayPanel::startLaneDrag(int row)
{
    // No data means no such row, and no drag has begun that would need ending.
    std::unique_ptr<QMimeData> data = laneDragData(row);
    if (!data)
        return;
    auto* drag = new QDrag(this);
    // No picture: the rows themselves show the lane moving.
    drag->setMimeData(data.release());
    if (const LaneDragRunner& runner = DragRunner())
        runner(*drag);
    else
        drag->exec(Qt::MoveAction);
    // Runs once the drag has returned, whether it was dropped, refused or cancelled; the returned
    // action is not looked at.
    laneDragEnded();
    drag->deleteLater();
}

void SCArcwayPanel::dragEnterEvent(QDragEnterEvent* event)
{
    // The enter event must be accepted for Qt to go on sending moves. The action is set to a move
    // explicitly, whatever action the drag proposed.
    if (validateLaneDrop(*event->mimeData(), event->position().toPoint(), event->source()) == Qt::MoveAction) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void SCArcwayPanel::dragMoveEvent(QDragMoveEvent* event)
{
    if (validateLaneDrop(*event->mimeData(), event->position().toPoint(), event->source()) == Qt::MoveAction) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void SCArcwayPanel::dropEvent(QDropEvent* event)
{
    // The lane moved while the drag passed over the rows; the drop only ends it.
    if (event->source() == this && event->mimeData()->hasFormat(laneMimeType())) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}
