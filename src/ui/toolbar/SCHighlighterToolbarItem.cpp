/*
 * Builds a two-button highlight control and repaints its action button when the default highlight
 * colour changes. Clicks on the action button go through a QAction to the road, and the options
 * button opens a colour menu attached to the same road. SetUp has to run before the button shows
 * the colour and follows its changes; ShutDown ends the following and may be called repeatedly.
 * The overflow item shares the colour menu.
 */
#include "ui/toolbar/SCHighlighterToolbarItem.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/colors/SVColor.h"
#include "core/text/colors/SVColorMenuMgr.h"
#include "platform/commands/SCCommandRegistry.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/convert/SCColorConversion.h"
#include "platform/display/SCColorMenuMgr.h"
#include "ui/menus/SCMenuTable.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSplitter>
#include <QSplitterHandle>
#include <QToolButton>

#include <functional>

namespace {

// Side of the square pixmap in pixels. The frame below is centred on it, as 3.5 + 25 / 2 and 8.5 +
// 15 / 2 both give 16.
constexpr int kIconSize = 32;
// The outline of the images: the rectangle the highlight fills, a little wider than high.
const QRectF kFrame(3.5, 8.5, 25, 15);

// The paint function runs before this returns, so a caller's lambda may capture locals by
// reference.
QIcon Painted(const std::function<void(QPainter&)>& paint) {
    QPixmap pixmap(kIconSize, kIconSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
    painter.end();
    return QIcon(pixmap);
}

QToolButton* MakeButton(QWidget* parent, const QString& name) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

// The splitter adopts children as they are made, so the declaration order of the two button
// members puts the action button ahead of the options button.
SCHighlighterToolbarItem::SCHighlighterToolbarItem(SCCommandRoad& road, QObject* parent)
    : QObject(parent), mRoad(road), mContainer(new QWidget), mSplitter(new QSplitter(Qt::Horizontal, mContainer)),
      mHighlightAction(MakeButton(mSplitter, QStringLiteral("HighlightAction"))),
      mColorOptions(MakeButton(mSplitter, QStringLiteral("HighlightColorOptions"))),
      mHighlightCommand(new QAction(QStringLiteral("Highlight"), this)), mMenu(new QMenu(mContainer)),
      mOverflowItem(new QAction(QStringLiteral("Highlight"), this)) {
    mContainer->setObjectName(QStringLiteral("Highlighter"));
    auto* layout = new QHBoxLayout(mContainer);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mSplitter);
    mSplitter->setChildrenCollapsible(false);
    mSplitter->setHandleWidth(1);
    // Handle 1 lies between the two buttons; handle 0 is the hidden one before the first widget.
    mSplitter->handle(1)->setEnabled(false);

    mHighlightCommand->setData(kHighlightCommand);
    mHighlightCommand->setProperty(SCCommandRegistry::kActionProperty,
                                   QString::fromLatin1(sv::ui::menus::kPerformCommand));
    // As default action the command supplies the button's icon, text and enabled state, so other
    // code changes the command rather than the button.
    mHighlightAction->setDefaultAction(mHighlightCommand);
    connect(mHighlightCommand, &QAction::triggered, this, [this] { mRoad.Trigger(mHighlightCommand, true); });

    // The palette colours carry the highlight-by-name command and "Custom..." the custom colour's.
    QAction* byName = mMenu->addAction(QStringLiteral("Colour"));
    byName->setData(sv::ui::menus::kHighlightByName);
    byName->setProperty(SCCommandRegistry::kActionProperty, QStringLiteral("highlightText"));
    QAction* custom = mMenu->addAction(QStringLiteral("Custom..."));
    custom->setData(sv::ui::menus::kHighlightCustom);
    custom->setProperty(SCCommandRegistry::kActionProperty, QStringLiteral("highlightCustomColor"));
    SCColorMenuMgr::FillColorMenu(mMenu);
    mRoad.AttachMenu(mMenu);
    mColorOptions->setText(QStringLiteral("▾"));
    mColorOptions->setToolTip(QStringLiteral("Highlight Colour"));
    connect(mColorOptions, &QToolButton::clicked, this, [this] { ShowOptions(); });
}

SCHighlighterToolbarItem::~SCHighlighterToolbarItem() {
    ShutDown();
    // mContainer is a QPointer: if the widget has already been destroyed elsewhere it is null, and
    // the delete does nothing.
    delete mContainer;
}

void SCHighlighterToolbarItem::SetUp() {
    mOverflowItem->setMenu(mMenu);
    UpdateHighlightButtonColor();
    // Guards against registering twice: a repeated SetUp only refreshes the button.
    if (!mObserving) {
        SVNotificationCenter::GetInstance().AddObserver(this, kHighlighterColorChanged);
        mObserving = true;
    }
}

void SCHighlighterToolbarItem::ShutDown() {
    if (!mObserving)
        return;
    mObserving = false;
    try {
        SVNotificationCenter::GetInstance().RemoveObserver(this, std::string());
    } catch (...) {
    }
}

void SCHighlighterToolbarItem::Notify(const SVNotification& notification) {
    if (notification.GetName() == kHighlighterColorChanged)
        UpdateHighlightButtonColor();
}

void SCHighlighterToolbarItem::UpdateHighlightButtonColor() {
    const SVColor color = SVColorMenuMgr::GetDefaultColor();
    // The no-colour value has its own picture and black button text, so it is not converted to a
    // QColor here.
    const bool none = color == SVColor::NoColor();
    mHighlightCommand->setIcon(none ? NoColorIcon() : ColorIcon(color));
    mHighlightCommand->setProperty("imageName", QString::fromLatin1(none ? kNoColorImage : kColorImage));
    QPalette palette = mHighlightAction->palette();
    palette.setColor(QPalette::ButtonText, none ? QColor(Qt::black) : sv::platform::ToQColor(color));
    mHighlightAction->setPalette(palette);
}

// QRect's bottom() is the last row inside the rectangle: at a height of 40 it is 39, so the menu
// is asked to open at row 44, leaving four rows free under the container.
QPoint SCHighlighterToolbarItem::OptionsPoint() const {
    // Just under the container, at its left edge.
    return mContainer->mapToGlobal(QPoint(mContainer->rect().left(), mContainer->rect().bottom() + 5));
}

void SCHighlighterToolbarItem::ShowOptions() { mMenu->popup(OptionsPoint()); }

QIcon SCHighlighterToolbarItem::NoColorIcon() {
    return Painted([](QPainter& painter) {
        painter.setPen(QPen(QColor(Qt::gray), 2));
        painter.drawRoundedRect(kFrame, 2, 2);
        painter.setPen(QPen(QColor(Qt::red), 2.5, Qt::SolidLine, Qt::RoundCap));
        // Drawn last so that the slash lies over the frame; it runs through the centre at (16,
        // 16).
        painter.drawLine(QPointF(5, 27), QPointF(27, 5));
    });
}

QIcon SCHighlighterToolbarItem::ColorIcon(const SVColor& color) {
    const QColor fill = sv::platform::ToQColor(color);
    return Painted([&fill](QPainter& painter) {
        // darker(140) divides the colour's brightness by 1.4, so a value of 210 gives an outline
        // of 150.
        painter.setPen(QPen(fill.darker(140), 1.5));
        painter.setBrush(fill);
        painter.drawRoundedRect(kFrame, 2, 2);
    });
}
