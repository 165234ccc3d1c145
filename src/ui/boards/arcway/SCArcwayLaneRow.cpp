/*
 * Builds one row of the lane strip and tells clicks, label edits and lane drags apart. The row and
 * its label field each remember where a left press landed and turn it into a drag once the pointer
 * has moved far enough. The field's drag signal is passed on as the row's own, so a listener needs
 * only the row.
 */
#include "ui/boards/arcway/SCArcwayLaneRow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QToolButton>

#include <algorithm>

SCOEPanelItem::SCOEPanelItem(int laneIndex, SCArcwayLaneRow* rowView) : index(laneIndex), row(rowView) {}

SCOEPanelItem::~SCOEPanelItem()
{
    // The pointer is null if the widget was already deleted, for example by its parent. Hiding
    // comes first because deleteLater leaves the widget in place until the event loop runs.
    if (row) {
        row->hide();
        row->deleteLater();
    }
}

// ---- the label field ----

SCOutlineEditorPanelTextField::SCOutlineEditorPanelTextField(QWidget* parent) : QLineEdit(parent)
{
    setFrame(false);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::transparent);
    setPalette(colours);
    setAutoFillBackground(false);
}

void SCOutlineEditorPanelTextField::setShownLabel(const QString& label)
{
    // Kept apart from the edited text, so that Escape has something to restore.
    mShownLabel = label;
    setText(label);
    // Shows a long label from its start rather than scrolled to its end.
    setCursorPosition(0);
}

void SCOutlineEditorPanelTextField::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // The text goes back before the focus is dropped, because leaving the field commits
        // whatever it holds at that moment.
        setText(mShownLabel);
        clearFocus();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void SCOutlineEditorPanelTextField::mousePressEvent(QMouseEvent* event)
{
    // A field that is not editing may still start the lane's drag; the release then edits.
    mPressedOutsideEdit = !hasFocus() && event->button() == Qt::LeftButton;
    // The start point is saved for both branches, but only a held press compares against it.
    mPressPoint = event->position().toPoint();
    if (mPressedOutsideEdit) {
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void SCOutlineEditorPanelTextField::mouseMoveEvent(QMouseEvent* event)
{
    if (mPressedOutsideEdit) {
        // The distance is horizontal plus vertical: 6 across and 4 down make 10, which starts a
        // drag if the platform's distance is 10.
        if ((event->buttons() & Qt::LeftButton) &&
            (event->position().toPoint() - mPressPoint).manhattanLength() >= QApplication::startDragDistance()) {
            // Cleared before the signal, so one press starts at most one drag and the later
            // release does not begin an edit.
            mPressedOutsideEdit = false;
            Q_EMIT dragStarted();
        }
        event->accept();
        return;
    }
    QLineEdit::mouseMoveEvent(event);
}

void SCOutlineEditorPanelTextField::mouseReleaseEvent(QMouseEvent* event)
{
    if (mPressedOutsideEdit) {
        mPressedOutsideEdit = false;
        setFocus(Qt::MouseFocusReason);
        // The line edit never received the held press, so the cursor is placed by hand under the
        // pointer.
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

// ---- the label cell ----

SCLabelCellView::SCLabelCellView(QWidget* parent) : QWidget(parent), mLabelField(new SCOutlineEditorPanelTextField(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mLabelField);
}

void SCLabelCellView::setLeadingConstraint(int leading)
{
    // A negative inset counts as 0, and leadingConstraint then returns the clamped value.
    mLeading = std::max(0, leading);
    layout()->setContentsMargins(mLeading, 0, 0, 0);
}

// ---- the row ----

namespace {

QToolButton* MakeButton(QWidget* parent, const QString& text, const QString& tip)
{
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    // Without a focus policy, a click on a button does not take the focus from a label being
    // edited and so does not commit it.
    button->setFocusPolicy(Qt::NoFocus);
    button->setText(text);
    button->setToolTip(tip);
    button->setFixedWidth(SCArcwayLaneRow::kButtonWidth);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    return button;
}

} // namespace

SCArcwayLaneRow::SCArcwayLaneRow(QWidget* parent) : QWidget(parent), mLabel(new SCLabelCellView(this))
{
    // Needed for the role chosen in setDragged to be painted at all.
    setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Only the label has a stretch factor, so it takes the width the fixed buttons leave.
    layout->addWidget(mLabel, 1);
    auto* menu = MakeButton(this, QString(), QStringLiteral("Lane Menu"));
    menu->setArrowType(Qt::DownArrow);
    menu->setObjectName(QStringLiteral("laneMenuButton"));
    mButtons[kMenuColumn] = menu;
    mButtons[kAddColumn] = MakeButton(this, QStringLiteral("+"), QStringLiteral("Add Lane"));
    mButtons[kAddColumn]->setObjectName(QStringLiteral("addLaneButton"));
    mButtons[kChangeElementColumn] = MakeButton(this, QString(QChar(0x2261)), QStringLiteral("Change Element"));
    mButtons[kChangeElementColumn]->setObjectName(QStringLiteral("changeElementButton"));
    mButtons[kRemoveColumn] = MakeButton(this, QString(QChar(0x2212)), QStringLiteral("Remove Lane"));
    mButtons[kRemoveColumn]->setObjectName(QStringLiteral("removeLaneButton"));
    // Starts at column 1: column 0 is the label, and its slot in the button array stays null.
    for (int column = kMenuColumn; column < kColumnCount; ++column)
        layout->addWidget(mButtons[column]);
    connect(labelField(), &SCOutlineEditorPanelTextField::dragStarted, this, &SCArcwayLaneRow::dragStarted);
}

QWidget* SCArcwayLaneRow::columnView(int column) const
{
    if (column == kLabelColumn)
        return mLabel;
    return button(column);
}

QToolButton* SCArcwayLaneRow::button(int column) const
{
    // Column 0 and indexes outside 0 to 4 give null, which columnView passes on for the latter.
    return column > kLabelColumn && column < kColumnCount ? mButtons[column] : nullptr;
}

QString SCArcwayLaneRow::columnTitle(int column)
{
    static const std::array<const char*, kColumnCount> titles{kLabelColumnTitle, "menu", "add", "element", "remove"};
    return column >= 0 && column < kColumnCount ? QString::fromLatin1(titles[column]) : QString();
}

void SCArcwayLaneRow::setDragged(bool dragged)
{
    mDragged = dragged;
    setBackgroundRole(dragged ? QPalette::Highlight : QPalette::Window);
    update();
}

void SCArcwayLaneRow::mousePressEvent(QMouseEvent* event)
{
    // Other buttons also clear the flag and still emit pressed, but only the left one can lead to
    // a drag.
    mPressed = event->button() == Qt::LeftButton;
    mPressPoint = event->position().toPoint();
    event->accept();
    Q_EMIT pressed();
}

void SCArcwayLaneRow::mouseMoveEvent(QMouseEvent* event)
{
    if (mPressed && (event->buttons() & Qt::LeftButton) &&
        (event->position().toPoint() - mPressPoint).manhattanLength() >= QApplication::startDragDistance()) {
        // Cleared before the signal, so further moves of the same press do not start a second
        // drag.
        mPressed = false;
        Q_EMIT dragStarted();
        event->accept();
        return;
    }
    QWidget::mouseMoveEvent(event);
}
