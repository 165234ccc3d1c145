/*
 * Builds the navigator window in code and keeps its frame, palette and stacking level. The
 * constructor makes the widgets first, because the later steps reach them through mOutlets. The
 * content then comes in through SetContent, and its views are swapped into layout slots that
 * detach what they replace instead of deleting it. The frame and the always-on-top state pass
 * through the preferences, whose absence is tolerated by each reader and writer here. A close
 * request goes from the window delegate to WindowShouldClose, which hides the navigator palette.
 */
#include "ui/navigator/SCNavigatorWindowController.h"

#include "core/services/display/SVDisplayMgr.h"
#include "core/services/display/SVWindow.h"
#include "core/services/documents/SVDocument.h"
#include "core/services/prefs/SVPreferences.h"
#include "model/navigator/SVNavigatorWindow.h"
#include "platform/views/SCThemeObserver.h"
#include "platform/windows/SCNSWindow.h"
#include "ui/navigator/SCBackgroundAuxView.h"
#include "ui/navigator/SCCollapsibleSearchField.h"
#include "ui/navigator/SCCollapsibleSplitView.h"
#include "ui/navigator/SCNSNavigatorDelegate.h"
#include "ui/navigator/SCNavigatorContent.h"
#include "ui/navigator/SCNavigatorGuard.h"
#include "ui/navigator/SCNavigatorPlacement.h"
#include "ui/navigator/SCTabSearchField.h"
#include "ui/navigator/SCZoomView.h"

#include <QApplication>
#include <QByteArray>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPalette>
#include <QScreen>
#include <QSignalBlocker>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

// The preferences, or none once they have been shut down.
std::optional<SVPreferences> NavigatorPreferences()
{
    // A std::logic_error from the constructor becomes nullopt, so callers test the optional and
    // skip their read or write; other exceptions pass through.
    try {
        return SVPreferences();
    } catch (const std::logic_error&) {
        return std::nullopt;
    }
}

// Without a colour group, setColor sets the role for the active, inactive and disabled groups
// alike, so disabled text gets the same colour as enabled text.
QPalette DarkPalette()
{
    QPalette palette;
    const QColor window(0x2b, 0x2b, 0x2d);
    const QColor base(0x1e, 0x1e, 0x20);
    const QColor text(0xe8, 0xe8, 0xea);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::ToolTipBase, base);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, QColor(0x8e, 0x8e, 0x93));
    palette.setColor(QPalette::Highlight, QColor(0x2f, 0x6f, 0xd0));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

QWidget* EmptyPane(const QString& name)
{
    auto* pane = new QWidget;
    pane->setObjectName(name);
    return pane;
}

SVGenericRect<int> ToRect(const QRect& rect)
{
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

} // namespace

SCNavigatorWindowController::SCNavigatorWindowController()
{
    mWindowDelegate = new SCNSNavigatorDelegate(*this, [this] { return WindowShouldClose(); });
    BuildChrome();
    // Set before ConstrainToScreen, which takes the current width as the least width of a computed
    // placement.
    resize(420, 620);
    RefreshTheme();
    mThemeObserver = std::make_unique<SCThemeObserver>([this] { RefreshTheme(); });
    // SetAlwaysOnTop also stores the value it is given, so the state just read is written straight
    // back.
    SetAlwaysOnTop(ReadTopmost());
    ConstrainToScreen();
}

SCNavigatorWindowController::~SCNavigatorWindowController()
{
    // The content lets go of its widgets and its navigator before the window's widgets go; the
    // fields that report to it (a focused one reports as the window goes) forget it first.
    mOutlets.tabSearchField->SetContent(nullptr);
    mOutlets.zoomView->SetContent(nullptr);
    mContent.reset();
    // Once this destructor has finished, a hide no longer reaches this class's hideEvent, so a
    // window still visible stores its frame now. A hidden one stored it when it hid.
    if (isVisible())
        SaveFrame();
}

// Appends to the button row, so the order of the calls is the order on screen, whatever the tag
// numbers: the cast button has tag 7 but comes third. The row must exist before the first call.
QToolButton* SCNavigatorWindowController::AddToolButton(int tag, const QString& name, const QString& text)
{
    auto* button = new QToolButton(mOutlets.auxStackView);
    button->setObjectName(name);
    button->setText(text);
    button->setAutoRaise(true);
    SCNSWindow::SetTag(*button, tag);
    mOutlets.auxStackView->GetRow()->addWidget(button);
    return button;
}

// Widgets and layouts end up with Qt parents, which delete them; mOutlets holds plain pointers
// into that tree and must not be used to delete anything.
void SCNavigatorWindowController::BuildChrome()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The tab strip and the search field.
    mOutlets.mainStackView = new QWidget(this);
    mOutlets.mainStackView->setObjectName(QStringLiteral("mainStackView"));
    auto* top = new QHBoxLayout(mOutlets.mainStackView);
    top->setContentsMargins(4, 4, 4, 4);
    top->setSpacing(4);
    mOutlets.tabStripSlot = new QHBoxLayout;
    mOutlets.tabStripSlot->setContentsMargins(0, 0, 0, 0);
    // The stretch of 1 gives the spare width to the tab strip, which is empty until SetTabStrip
    // fills it.
    top->addLayout(mOutlets.tabStripSlot, 1);
    mOutlets.searchField = new SCCollapsibleSearchField(mOutlets.mainStackView);
    top->addWidget(mOutlets.searchField);
    column->addWidget(mOutlets.mainStackView);

    // The tool buttons.
    mOutlets.auxStackView = new SCBackgroundAuxView(this);
    mOutlets.inclusivityChartButton = AddToolButton(kInclusivityChartTag, QStringLiteral("inclusivityChartButton"),
                                                    QStringLiteral("Inclusivity"));
    mOutlets.tagButton = AddToolButton(kTagSettingsTag, QStringLiteral("tagButton"), QStringLiteral("Tags"));
    mOutlets.castListButton = AddToolButton(kCastListTag, QStringLiteral("castListButton"), QStringLiteral("Cast"));
    mOutlets.scriptNotePaneButton =
        AddToolButton(kScriptNotePaneTag, QStringLiteral("scriptNotePaneButton"), QStringLiteral("Note"));
    // These four keep a checked state. The insert and delete buttons made below are left out, as
    // they act once per press.
    for (QToolButton* toggle :
         {mOutlets.inclusivityChartButton, mOutlets.tagButton, mOutlets.castListButton, mOutlets.scriptNotePaneButton})
        toggle->setCheckable(true);
    mOutlets.insertScriptNoteButton =
        AddToolButton(kInsertScriptNoteTag, QStringLiteral("insertScriptNoteButton"), QStringLiteral("+"));
    mOutlets.deleteScriptNoteButton =
        AddToolButton(kDeleteScriptNoteTag, QStringLiteral("deleteScriptNoteButton"), QStringLiteral("\u2212"));
    // Made before the search field, which is given this button and stands right after it in the
    // row.
    mOutlets.tabFilterButton = AddToolButton(kTabFilterTag, QStringLiteral("tabFilterButton"), QString());
    mOutlets.tabFilterButton->setToolTip(QStringLiteral("Filter"));
    mOutlets.tabSearchField = new SCTabSearchField(mOutlets.auxStackView);
    mOutlets.tabSearchField->setFixedWidth(160);
    mOutlets.tabSearchField->SetFilterButton(mOutlets.tabFilterButton);
    mOutlets.auxStackView->GetRow()->addWidget(mOutlets.tabSearchField);
    // The stretch takes up the free width, so whatever is added after it moves to the far end of
    // the row.
    mOutlets.auxStackView->GetRow()->addStretch(1);
    mOutlets.auxiliaryActionButton =
        AddToolButton(kAuxiliaryActionTag, QStringLiteral("auxiliaryActionButton"), QStringLiteral("CSV"));
    mOutlets.contextMenuButton = AddToolButton(kContextMenuTag, QStringLiteral("contextMenuButton"),
                                               QStringLiteral("Reports"));
    mOutlets.contextMenuButton->setToolTip(QStringLiteral("Reports"));
    mOutlets.textWrapButton = AddToolButton(kTextWrapTag, QStringLiteral("textWrapButton"), QStringLiteral("Wrap"));
    mOutlets.textWrapButton->setCheckable(true);
    mOutlets.textWrapButton->setToolTip(QStringLiteral("Wrap Text"));
    mOutlets.tabOptionsButton =
        AddToolButton(kTabOptionsTag, QStringLiteral("tabOptionsButton"), QStringLiteral("Columns"));
    mOutlets.tabOptionsButton->setCheckable(true);
    mOutlets.tabOptionsButton->setToolTip(QStringLiteral("Tab Options"));
    mOutlets.alwaysOnTopButton =
        AddToolButton(kAlwaysOnTopTag, QStringLiteral("alwaysOnTopButton"), QStringLiteral("On Top"));
    mOutlets.alwaysOnTopButton->setCheckable(true);
    mOutlets.alwaysOnTopButton->setToolTip(QStringLiteral("Always on Top"));
    // The toggled signal fires on every change of the checked state, also one made in code, which
    // is why SetAlwaysOnTop blocks it while it updates the button. Guarded keeps an exception from
    // passing through Qt's signal delivery.
    connect(mOutlets.alwaysOnTopButton, &QToolButton::toggled, this,
            [this](bool on) { sv::navigator::Guarded("always on top", [this, on] { SetAlwaysOnTop(on); }); });
    mOutlets.zoomView = new SCZoomView(mOutlets.auxStackView);
    mOutlets.auxStackView->GetRow()->addWidget(mOutlets.zoomView);
    column->addWidget(mOutlets.auxStackView);

    // The table beside its column options, above the auxiliary pane.
    mOutlets.contentSplitView = new SCCollapsibleSplitView(Qt::Vertical, this);
    mOutlets.contentSplitView->setObjectName(QStringLiteral("contentSplitView"));
    // Has no parent yet; adding it to contentSplitView below gives it one.
    mOutlets.tableSplitView = new SCCollapsibleSplitView(Qt::Horizontal);
    mOutlets.tableSplitView->setObjectName(QStringLiteral("tableSplitView"));
    auto* tableHolder = EmptyPane(QStringLiteral("tablePane"));
    mTableSlot = new QVBoxLayout(tableHolder);
    mTableSlot->setContentsMargins(0, 0, 0, 0);
    // Stands in whenever no table is set. It remains a child of the window for good, and a null
    // mTablePane means that this pane is the current one.
    mEmptyTablePane = EmptyPane(QStringLiteral("emptyTablePane"));
    mTableSlot->addWidget(mEmptyTablePane);
    mOutlets.tableSplitView->addWidget(tableHolder);
    mOutlets.tableOptionsView = new QTreeView;
    mOutlets.tableOptionsView->setObjectName(QStringLiteral("tableOptionsView"));
    mOutlets.tableOptionsView->header()->hide();
    mOutlets.tableSplitView->addWidget(mOutlets.tableOptionsView);
    // When the window is resized, the table takes the change in width and the column options keep
    // theirs.
    mOutlets.tableSplitView->setStretchFactor(0, 1);
    // The edge is named before Collapse is called, so that the column options on the right are the
    // side that starts folded.
    mOutlets.tableSplitView->SetCollapsibleEdge(SCCollapsibleSplitView::kRight);
    mOutlets.tableSplitView->Collapse();

    mOutlets.contentSplitView->addWidget(mOutlets.tableSplitView);
    auto* auxHolder = EmptyPane(QStringLiteral("auxPane"));
    auxHolder->setMinimumHeight(kBottomPaneMinimum);
    mAuxSlot = new QVBoxLayout(auxHolder);
    mAuxSlot->setContentsMargins(0, 0, 0, 0);
    mOutlets.auxPlaceHolderView = EmptyPane(QStringLiteral("auxPlaceHolderView"));
    mAuxSlot->addWidget(mOutlets.auxPlaceHolderView);
    mOutlets.contentSplitView->addWidget(auxHolder);
    // Extra height goes to the table, not to the auxiliary pane.
    mOutlets.contentSplitView->setStretchFactor(0, 1);
    mOutlets.contentSplitView->SetCollapsibleEdge(SCCollapsibleSplitView::kBottom);
    mOutlets.contentSplitView->Collapse();
    column->addWidget(mOutlets.contentSplitView, 1);
}

void SCNavigatorWindowController::SetContent(std::unique_ptr<SCNavigatorContent> content)
{
    // The window takes ownership, while the field and the zoom control get a plain pointer. Null
    // is passed on to them too, so they are told when there is no content.
    mContent = std::move(content);
    mOutlets.tabSearchField->SetContent(mContent.get());
    mOutlets.zoomView->SetContent(mContent.get());
}

void SCNavigatorWindowController::SetNavigator(sv::navigator::v2::SVNavigator* navigator)
{
    mOutlets.searchField->SetNavigator(navigator);
    mOutlets.tabSearchField->SetNavigator(navigator);
    // The field is folded after every change of navigator, also when the new one is null.
    mOutlets.tabSearchField->Collapse();
}

void SCNavigatorWindowController::SetTabStrip(QWidget* strip)
{
    // takeAt removes an item from the layout but deletes neither it nor its widget. The item is
    // therefore deleted here, while the old strip only loses its parent and stays with its owner.
    // A null strip leaves the slot empty.
    while (QLayoutItem* item = mOutlets.tabStripSlot->takeAt(0)) {
        if (QWidget* old = item->widget())
            old->setParent(nullptr);
        delete item;
    }
    if (strip)
        mOutlets.tabStripSlot->addWidget(strip);
}

void SCNavigatorWindowController::SetTablePane(QWidget* pane)
{
    // mTablePane is a QPointer, so it reads null once its panel has deleted the pane; the empty
    // pane then counts as the one shown.
    QWidget* shown = mTablePane ? mTablePane.data() : mEmptyTablePane;
    QWidget* next = pane ? pane : mEmptyTablePane;
    if (shown == next)
        return;
    mTableSlot->removeWidget(shown);
    // The window's own empty pane is just hidden, ready to be used again. A panel's pane must
    // leave the widget tree, or the window would delete it together with its other children
    // although the panel owns it.
    if (shown == mEmptyTablePane)
        shown->hide();
    else
        shown->setParent(nullptr);
    mTableSlot->addWidget(next);
    // Needed because a pane that was hidden or detached earlier does not become visible by being
    // added to a layout alone.
    next->show();
    // Stores the argument, not next, so that GetTablePane answers null while the empty pane is
    // shown.
    mTablePane = pane;
}

QWidget* SCNavigatorWindowController::GetTablePane() const
{
    return mTablePane.data();
}

void SCNavigatorWindowController::ShowAuxPane(QWidget* view)
{
    // A null view changes nothing; emptying the slot is the task of ClearAuxPane.
    if (!view)
        return;
    QWidget* shown = mAuxView ? mAuxView.data() : mOutlets.auxPlaceHolderView;
    // Passing the view already shown skips the swap but still unfolds the split below, so a folded
    // pane can be opened again with the same view.
    if (shown != view) {
        mAuxSlot->removeWidget(shown);
        if (shown == mOutlets.auxPlaceHolderView)
            shown->hide();
        else
            shown->setParent(nullptr);
        mAuxSlot->addWidget(view);
        view->show();
        mAuxView = view;
    }
    SCCollapsibleSplitView& split = *mOutlets.contentSplitView;
    // The cast drops the fraction: a split 501 high gives 300.6 and so 300, which leaves about 201
    // for the pane. Below a height of 325 the remaining 40 percent is less than
    // kBottomPaneMinimum.
    split.Expand(static_cast<int>(split.height() * 0.6));
}

bool SCNavigatorWindowController::ClearAuxPane()
{
    // Read before mAuxView is cleared, as it is the return value. A view already deleted by its
    // panel counts as not shown; the split folds in either case.
    const bool shown = HasAuxPane();
    if (shown) {
        mAuxSlot->removeWidget(mAuxView);
        mAuxView->setParent(nullptr);
        mAuxSlot->addWidget(mOutlets.auxPlaceHolderView);
        mOutlets.auxPlaceHolderView->show();
    }
    mAuxView = nullptr;
    mOutlets.contentSplitView->Collapse();
    return shown;
}

bool SCNavigatorWindowController::HasAuxPane() const
{
    return !mAuxView.isNull();
}

bool SCNavigatorWindowController::ReadTopmost()
{
    // The start value is also the answer when the preferences are gone.
    bool topmost = false;
    if (const std::optional<SVPreferences> preferences = NavigatorPreferences())
        preferences->GetBool(kTopmostKey, topmost);
    return topmost;
}

void SCNavigatorWindowController::SetAlwaysOnTop(bool on)
{
    mAlwaysOnTop = on;
    // Changing a window flag makes Qt hide the window, so the flag is touched only when it really
    // differs.
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) != on) {
        // Must be read before the flag changes, since afterwards the window is hidden. A window
        // not visible at this point, as in the constructor, is not shown by this method.
        const bool shown = isVisible();
        setWindowFlag(Qt::WindowStaysOnTopHint, on);
        // A window whose flags change is hidden: it comes back at its new level, in front and
        // active as it was (its button was pressed in it, or it is being shown).
        if (shown) {
            show();
            raise();
            activateWindow();
        }
    }
    {
        // Without the blocker, setChecked would emit toggled, and its handler would call this
        // method again. The braces end the blocking right after the button is set.
        const QSignalBlocker quiet(mOutlets.alwaysOnTopButton);
        mOutlets.alwaysOnTopButton->setChecked(on);
    }
    if (std::optional<SVPreferences> preferences = NavigatorPreferences())
        preferences->SetBool(kTopmostKey, on);
}

void SCNavigatorWindowController::UpdateFromPrefs()
{
    const bool topmost = ReadTopmost();
    // Compared first, so that an unchanged preference neither touches the window flags nor gets
    // written again.
    if (topmost != mAlwaysOnTop)
        SetAlwaysOnTop(topmost);
}

void SCNavigatorWindowController::RefreshTheme()
{
    // Called once by the constructor and again by mThemeObserver, so the whole palette is replaced
    // each time and no dark colour is left over when the theme goes back to the application's.
    setPalette(SCBackgroundAuxView::IsDarkTheme() ? DarkPalette() : QApplication::palette());
    mOutlets.auxStackView->update();
}

void SCNavigatorWindowController::SaveFrame() const
{
    // saveGeometry returns binary data; base64 turns it into plain text that fits a string
    // preference, and RestoreFrame decodes it again.
    if (std::optional<SVPreferences> preferences = NavigatorPreferences())
        preferences->SetString(kFrameKey, saveGeometry().toBase64().toStdString());
}

bool SCNavigatorWindowController::RestoreFrame()
{
    const std::optional<SVPreferences> preferences = NavigatorPreferences();
    if (!preferences || !preferences->HasKey(kFrameKey))
        return false;
    std::string stored;
    preferences->GetString(kFrameKey, stored);
    // restoreGeometry answers false for data it cannot read, so a damaged entry leads the caller
    // to the computed placement, just as a missing one does.
    return restoreGeometry(QByteArray::fromBase64(QByteArray::fromStdString(stored)));
}

void SCNavigatorWindowController::ConstrainToScreen()
{
    if (RestoreFrame())
        return;
    const SVDisplayMgr::Holder& displays = SVDisplayMgr::GetInstance();
    SVDocument* document = displays ? displays->GetFrontDocument() : nullptr;
    SVWindow* documentWindow = document ? document->GetWindow() : nullptr;
    // With no front document window there is nothing to stand beside, and the window keeps its
    // present geometry.
    if (!documentWindow)
        return;
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect visible = screen ? screen->availableGeometry() : QRect();
    // From the constructor, geometry() is 420 wide. On an area 1920 wide that starts at 0, a
    // document window 1200 wide gives max(420, 720) = 720 and x = 1200; one 1700 wide gives
    // max(420, 220) = 420 and x = 1500. The top and the height are those of the area, all before
    // KeepOnScreen has its say.
    const SVGenericRect<int> placed =
        sv::navigator::FirstPlacement(ToRect(geometry()), ToRect(visible), documentWindow->GetFrame().width);
    setGeometry(placed.x, placed.y, placed.width, placed.height);
}

void SCNavigatorWindowController::DidShowWindow()
{
    // focusWidget names the child that would receive the focus even while the window is inactive,
    // so a control remembered from an earlier showing is cleared too.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    UpdateFromPrefs();
}

bool SCNavigatorWindowController::WindowShouldClose()
{
    // The cast gives null both when there is no palette and when it is of another kind; nothing is
    // hidden then, and the window still closes.
    if (auto* window = dynamic_cast<SVNavigatorWindow*>(SVNavigatorPalette::GetExisting()))
        window->Hide();
    return true;
}

void SCNavigatorWindowController::hideEvent(QHideEvent* event)
{
    // Also reached when SetAlwaysOnTop changes the flag of a visible window, as Qt hides it for
    // that. An exception must not leave a Qt event handler, so a failed save is logged and the
    // base class still gets its event.
    sv::navigator::Guarded("hide", [this] { SaveFrame(); });
    SCNSNavigatorWindow::hideEvent(event);
}
