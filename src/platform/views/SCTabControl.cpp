/*
 * Draws the tabs and handles left clicks, drags and title edits itself, using QTabBar for storage
 * and layout. Each tab keeps its identifier in the tab data, its full title in the tool tip and
 * the title as shown, perhaps cut, in the tab text; widths are measured from the tool tip. Clicks,
 * new titles and finished drags go to the delegate, which may change the tabs during the call, so
 * indexes are checked again before later use. At most one title editor exists at a time, and a
 * left press or a new edit ends it.
 */
#include "platform/views/SCTabControl.h"

#include "core/kernel/SVUUID.h"
#include "platform/graphics/SCTextTruncation.h"
#include "platform/views/SCTabControlDelegate.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The colours of the tabs: a grey of the level with an alpha, one pair per appearance.
QColor Grey(int level, double alpha)
{
    QColor colour(level, level, level);
    colour.setAlphaF(static_cast<float>(alpha));
    return colour;
}

struct TabColours {
    QColor hovered;
    QColor selected;
    QColor separatorCover;
};

TabColours ColoursFor(bool dark)
{
    if (dark)
        return {Grey(240, 0.05), Grey(240, 0.09), Grey(240, 0.8)};
    return {Grey(64, 0.5), Grey(64, 0.65), Grey(64, 0.65)};
}

void FillRounded(QPainter& painter, const QRectF& rect, double radius, const QColor& colour)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    painter.fillPath(path, colour);
}

// The image in one colour, its shape kept.
QPixmap Tinted(const QIcon& icon, const QSize& size, const QColor& colour)
{
    QPixmap pixmap = icon.pixmap(size);
    // An icon without an image gives a null pixmap, which cannot be painted on; paintEvent skips
    // it.
    if (pixmap.isNull())
        return pixmap;
    QPainter painter(&pixmap);
    // SourceIn keeps the alpha already in the pixmap and replaces its colour, so the shape comes
    // from the image's transparency alone.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), colour);
    return pixmap;
}

} // namespace

SCTabControl::SCTabControl(QWidget* parent) : QTabBar(parent)
{
    // Without tracking, move events come only while a button is held, and the hover state needs
    // them all the time.
    setMouseTracking(true);
    // Tabs keep the width tabSizeHint gives them, and Qt cuts no titles, since SetTabTitle does
    // that itself.
    setExpanding(false);
    setElideMode(Qt::ElideNone);
    setDrawBase(false);
    setUsesScrollButtons(true);
    setDocumentMode(true);
}

SCTabControl::~SCTabControl()
{
    // An edit in progress ends without telling anyone: its editor's last signals find no control.
    if (QLineEdit* editor = mEditor) {
        editor->disconnect(this);
        delete editor;
    }
}

QFont SCTabControl::SmallFont() const
{
    QFont small = font();
    // The floor keeps the size above zero, as setPointSizeF requires.
    small.setPointSizeF(std::max(1.0, small.pointSizeF() - 2.0));
    return small;
}

int SCTabControl::FittedWidth(const QString& title) const
{
    const QFontMetricsF metrics(SmallFont());
    // The close mark's width is counted even for a single tab, so widths do not jump when a second
    // tab makes the marks appear.
    const double width = kImageWidth + metrics.horizontalAdvance(title) +
                         metrics.horizontalAdvance(QString::fromUtf8(kCloseMark)) + 20;
    return static_cast<int>(std::ceil(width));
}

int SCTabControl::TabWidth(int fittedWidth, int titleLength)
{
    // For example, a fitted width of 100 gives 115, 200 with 21 characters gives 200 + 10 = 210,
    // and 400 gives 325.
    if (fittedWidth < kMinimumTabWidth)
        return kMinimumTabWidth;
    if (fittedWidth >= kMaximumTabWidth)
        return kMaximumTabWidth;
    return fittedWidth + titleLength / 2;
}

int SCTabControl::SelectIndexAfterRemoving(int clicked, int selected)
{
    // Clicked 2 with 2 selected gives 1; clicked 0 with 0 selected gives 0; clicked 1 with 3
    // selected gives -1.
    return clicked == selected ? std::max(clicked - 1, 0) : -1;
}

void SCTabControl::AddTabWithIdentifier(const std::string& identifier, const std::string& title, const QIcon& image)
{
    // Added without a text, because SetTabTitle fills in both the tool tip and the shown title.
    const int index = addTab(image, QString());
    setTabData(index, QString::fromStdString(identifier));
    SetTabTitle(index, QString::fromStdString(title));
}

void SCTabControl::ClearTabs()
{
    // Ended while the tabs still exist, so that the typed title can still reach the delegate with
    // its tab's UUID.
    EndTitleEdit();
    while (count() > 0)
        removeTab(count() - 1);
    mHovered = -1;
    mHoverClose = false;
}

SVUUID SCTabControl::TabUUID(int index) const
{
    if (index < 0 || index >= count())
        return SVUUID::Nil();
    return SVUUID(tabData(index).toString().toStdString());
}

std::string SCTabControl::FullTitle(int index) const
{
    return index >= 0 && index < count() ? tabToolTip(index).toStdString() : std::string();
}

void SCTabControl::SetTabTitle(int index, const QString& title)
{
    // Set before the text: tabSizeHint measures the tool tip, and it is setTabText that makes the
    // bar lay out its tabs again.
    setTabToolTip(index, title);
    QString shown = title;
    const int fitted = FittedWidth(title);
    if (fitted >= kMaximumTabWidth) {
        // The title takes what the widest tab leaves beside the image and the close mark.
        const QFontMetricsF metrics(SmallFont());
        // With a title 340 wide and a fitted width of 400, the other parts take 60, which leaves
        // 325 - 60 = 265 for the title.
        const double room = kMaximumTabWidth - (fitted - metrics.horizontalAdvance(title));
        shown = QString::fromStdString(sv::platform::TruncateToWidth(
            title.toStdString(), room,
            [&metrics](const std::string& text) { return metrics.horizontalAdvance(QString::fromStdString(text)); }));
    }
    setTabText(index, shown);
}

QSize SCTabControl::tabSizeHint(int index) const
{
    const QString full = tabToolTip(index);
    // Counts code points, so a character that takes two UTF-16 units counts once.
    const int length = static_cast<int>(full.toUcs4().size());
    return {TabWidth(FittedWidth(full), length), QTabBar::tabSizeHint(index).height()};
}

QRect SCTabControl::CloseMarkRect(int index) const
{
    if (index < 0 || index >= count())
        return {};
    const QRect tab = tabRect(index);
    const QFontMetrics metrics(SmallFont());
    const int side = metrics.height();
    // A square as high as the small font, ending 6 short of the tab's right edge. A tab 200 wide
    // at x 0 has right() 199, so a side of 12 puts the mark at x 181. Drawing, hover, tool tip and
    // clicks all use this rectangle and so stay in agreement.
    return {tab.right() - 6 - side, tab.center().y() - side / 2, side, side};
}

bool SCTabControl::IsDark() const
{
    return palette().color(QPalette::Window).lightness() < 128;
}

void SCTabControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = IsDark();
    const TabColours colours = ColoursFor(dark);
    const QColor background = dark ? QColor(Qt::black) : palette().color(QPalette::Window);
    painter.fillRect(rect(), background);
    const QFont small = SmallFont();
    painter.setFont(small);
    const QColor text = palette().color(QPalette::WindowText);
    const QColor accent = palette().color(QPalette::Highlight);
    for (int index = 0; index < count(); ++index) {
        const QRectF tab = tabRect(index);
        const bool selected = index == currentIndex();
        if (selected) {
            // Twice the tab's height, so the lower rounded corners fall well below the tab and
            // just the upper ones show on a bar no taller than its tabs.
            FillRounded(painter, QRectF(tab.x() - 1, tab.y() + 2, tab.width() + 1, tab.height() * 2), 5,
                        colours.selected);
            painter.fillRect(QRectF(tab.left(), tab.top() - 0.75, 1, tab.height() + 1.5), colours.selected);
            painter.fillRect(QRectF(tab.right(), tab.top() - 0.75, 1, tab.height() + 1.5), colours.separatorCover);
        } else if (index == mHovered) {
            FillRounded(painter, QRectF(tab.x() - 0.5, tab.y() + 2, tab.width() + 1, tab.height() * 2), 5,
                        colours.hovered);
        }
        const QRectF image(tab.x() + 5, tab.center().y() - kImageWidth / 2.0, kImageWidth, kImageWidth);
        const QPixmap tinted = Tinted(tabIcon(index), QSize(kImageWidth, kImageWidth), selected ? accent : text);
        if (!tinted.isNull())
            painter.drawPixmap(image.toRect(), tinted);
        const QRectF title(image.right() + 3, tab.top(), tab.right() - image.right() - 3, tab.height());
        painter.setPen(text);
        painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter, tabText(index));
        if (index == mHovered && ShouldDrawCloseMark()) {
            const QRectF mark = CloseMarkRect(index);
            if (mHoverClose)
                FillRounded(painter, mark.adjusted(-3, -2, 2, mark.height() / 2), 2,
                            palette().color(QPalette::Midlight));
            painter.setPen(text);
            painter.drawText(mark, Qt::AlignCenter, QString::fromUtf8(kCloseMark));
        }
    }
}

void SCTabControl::SetHover(int tab, bool overClose)
{
    // Mouse moves that change nothing cause no repaint.
    if (tab == mHovered && overClose == mHoverClose)
        return;
    mHovered = tab;
    mHoverClose = overClose;
    update();
}

void SCTabControl::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // A drag starts once the mouse has gone the platform's drag distance; after the first move
    // mMoved keeps it going, even when the mouse comes back near the press point.
    if (mPressedTab >= 0 && (event->buttons() & Qt::LeftButton) &&
        (mMoved || (at - mPressPosition).manhattanLength() >= QApplication::startDragDistance())) {
        // Looked up at the pressed tab's own height, so the drag goes on when the mouse strays
        // above or below the bar.
        const int target = tabAt(QPoint(at.x(), tabRect(mPressedTab).center().y()));
        if (target >= 0 && target != mPressedTab) {
            moveTab(mPressedTab, target);
            // The dragged tab now sits at the target, and the index must follow it, or the next
            // move would take a neighbour along instead.
            mPressedTab = target;
            mMoved = true;
        }
    }
    const int tab = tabAt(at);
    SetHover(tab, tab >= 0 && ShouldDrawCloseMark() && CloseMarkRect(tab).contains(at));
}

void SCTabControl::leaveEvent(QEvent* event)
{
    SetHover(-1, false);
    QTabBar::leaveEvent(event);
}

bool SCTabControl::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int tab = tabAt(help->pos());
        if (tab >= 0 && ShouldDrawCloseMark() && CloseMarkRect(tab).contains(help->pos())) {
            QToolTip::showText(help->globalPos(), QString::fromUtf8(kRemoveTabTip), this);
            return true;
        }
    }
    // Elsewhere on a tab the base class shows the tab's own tool tip, which is the full title.
    return QTabBar::event(event);
}

void SCTabControl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QTabBar::mousePressEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    // Found before the edit below ends, since a new title can change the widths of the tabs under
    // the mouse.
    const int clicked = tabAt(at);
    // The keyboard focus leaves any editor, which ends a title edit.
    if (QWidget* focused = QApplication::focusWidget(); focused && window()->isAncestorOf(focused))
        focused->clearFocus();
    // Does nothing when the loss of focus has already ended the edit; it is needed for an editor
    // that did not have the focus.
    EndTitleEdit();
    if (clicked < 0)
        return;
    // Read before the click changes it, because SelectIndexAfterRemoving compares the clicked tab
    // with the one selected until now.
    const int selected = currentIndex();
    setCurrentIndex(clicked);
    mPressedTab = -1;
    mMoved = false;
    if (!mDelegate)
        return;
    const SVUUID tab = TabUUID(clicked);
    // Only a mark that is drawn removes its tab.
    if (ShouldDrawCloseMark() && CloseMarkRect(clicked).contains(at)) {
        // mPressedTab is still -1 on this path, so no drag can start from a tab being removed.
        mDelegate->DidRemoveTab(*this, tab, SelectIndexAfterRemoving(clicked, selected));
        return;
    }
    mDelegate->DidSelectTab(*this, tab);
    // The delegate may have rebuilt the tabs: a drag starts only from the tab still there.
    if (clicked < count() && TabUUID(clicked) == tab) {
        mPressedTab = clicked;
        mPressPosition = at;
    }
    update();
}

void SCTabControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QTabBar::mouseReleaseEvent(event);
        return;
    }
    // The drag state is cleared before the delegate is told, so a change it makes to the tabs
    // meets no stale index. The delegate hears once for a whole drag, even if the tab ended where
    // it began.
    const bool moved = std::exchange(mMoved, false);
    mPressedTab = -1;
    if (moved && mDelegate)
        mDelegate->DidMoveTabs(*this);
}

void SCTabControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The first press of the double click has already selected this tab, and BeginTitleEdit works
    // on the selected one.
    if (event->button() == Qt::LeftButton && tabAt(event->position().toPoint()) >= 0)
        BeginTitleEdit();
}

void SCTabControl::AddTabFromSender(QObject* sender)
{
    if (!mDelegate)
        return;
    const int index = mDelegate->AddTab(*this, sender);
    if (index < 0 || index >= count())
        return;
    // Selected first, because BeginTitleEdit takes the current tab.
    setCurrentIndex(index);
    BeginTitleEdit();
}

void SCTabControl::BeginTitleEdit()
{
    // Ended before the current index is read, since the delegate hears of the old edit's title and
    // may change the tabs.
    EndTitleEdit();
    const int index = currentIndex();
    if (index < 0)
        return;
    // The full title is edited, also when the tab shows it cut.
    setTabText(index, tabToolTip(index));
    const QRect tab = tabRect(index);
    auto* editor = new QLineEdit(this);
    editor->setFont(SmallFont());
    editor->setFrame(false);
    const int height = std::min(tab.height(), editor->sizeHint().height());
    // Covers the title but not the image: for a tab at x 100 and 200 wide, the editor starts at
    // 123 and is 170 wide.
    editor->setGeometry(tab.x() + kImageWidth + 8, tab.center().y() - height / 2, tab.width() - kImageWidth - 15, height);
    editor->setText(tabToolTip(index));
    editor->selectAll();
    mEditor = editor;
    // Remembered apart from the current index, which can change while the edit runs.
    mEditedTab = index;
    // Emitted on Return and on loss of focus, so both keep the typed text.
    connect(editor, &QLineEdit::editingFinished, this, &SCTabControl::EndTitleEdit);
    editor->show();
    editor->setFocus();
}

QLineEdit* SCTabControl::GetTitleEditor() const
{
    return mEditor;
}

void SCTabControl::EndTitleEdit()
{
    QLineEdit* editor = mEditor;
    if (!editor)
        return;
    // Cleared before anything else happens: hiding the editor or calling the delegate can lead
    // back here, and the second call must find no editor.
    mEditor = nullptr;
    const int index = std::exchange(mEditedTab, -1);
    const QString text = editor->text();
    editor->disconnect(this);
    editor->hide();
    // Deleted later, not now, because this may be running inside the editor's own signal.
    editor->deleteLater();
    FinishTitleEdit(index, text);
}

void SCTabControl::FinishTitleEdit(int index, const QString& text)
{
    // The tab may have gone while its title was being edited.
    if (index < 0 || index >= count())
        return;
    // The tool tip still holds the old title, so setting it again restores the shown text, cut if
    // needed, and the delegate is not told.
    if (text.isEmpty()) {
        SetTabTitle(index, tabToolTip(index));
        return;
    }
    SetTabTitle(index, text);
    // Told after the control holds the new title, and also when the text is the same as before.
    if (mDelegate)
        mDelegate->DidSetTitle(*this, text.toStdString(), TabUUID(index));
}
