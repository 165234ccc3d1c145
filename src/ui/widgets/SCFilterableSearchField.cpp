/*
 * Combines a text field, an inline clear button and a popup of filter choices, and reports changes
 * to one delegate. Typing and clearing the text lead to DidUpdateSearch; picking a value or
 * clearing all filters refreshes the filter button first and then leads to DidUpdateFilters. The
 * combo boxes themselves hold the filter state, and GetActiveFilters reads it from them on each
 * call. PopulateFilters rebuilds those boxes, so pointers from GetDropdown do not outlive the next
 * call to it.
 */
#include "ui/widgets/SCFilterableSearchField.h"

#include "ui/widgets/SCNamedColors.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The filter button's two shapes, drawn once per process and tinted at use: three lines getting
// shorter inside a circle, outlined (no filter) or filled with the lines cut out (a filter active).
QImage DrawFilterShape(bool filled) {
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(filled ? QPen(Qt::NoPen) : QPen(Qt::black, 2.5));
    painter.setBrush(filled ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
    painter.drawEllipse(filled ? QRectF(1, 1, 30, 30) : QRectF(2, 2, 28, 28));
    // Clear mode makes the strokes erase what they cover, so the lines become transparent gaps
    // that tinting leaves open. The pen's colour no longer matters then.
    if (filled)
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.setPen(QPen(Qt::black, 2.5));
    // Each line is 6 shorter and 5 lower than the one before: x 9 to 23 at y 11, 12 to 20 at y 16,
    // 15 to 17 at y 21.
    for (int line = 0; line < 3; ++line)
        painter.drawLine(QLineF(9 + 3 * line, 11 + 5 * line, 23 - 3 * line, 11 + 5 * line));
    return image;
}

const QImage& FilterShape(bool active) {
    static const QImage shapes[2] = {DrawFilterShape(false), DrawFilterShape(true)};
    return shapes[active ? 1 : 0];
}

} // namespace

void SCFilterableSearchFieldDelegate::DidUpdateFilters(SCFilterableSearchField&, const QMap<QString, QString>&) {}

// Members are initialised in declaration order, and several take an earlier one as their parent:
// the clear button lies inside the text field, the filters box inside the popup. Keep that order
// when adding members.
SCFilterableSearchField::SCFilterableSearchField(QWidget* parent)
    : QWidget(parent),
      mSearchField(new QLineEdit(this)),
      mClearBtn(new QToolButton(mSearchField)),
      mFilterBtn(new QToolButton(this)),
      mFilterPopoverView(new QFrame(this, Qt::Popup)),
      mFiltersBox(new QFrame(mFilterPopoverView)),
      mFiltersStackView(new QVBoxLayout),
      mClearFiltersBtn(new QPushButton(tr("Clear Filters"), mFiltersBox)) {
    setObjectName(QString::fromLatin1(kNibName));
    mSearchField->setObjectName(QStringLiteral("searchField"));
    mClearBtn->setText(QStringLiteral("\u00D7"));
    mClearBtn->setAutoRaise(true);
    // Without its own cursor the button would inherit the text cursor of the field it lies in.
    mClearBtn->setCursor(Qt::ArrowCursor);
    mClearBtn->setAccessibleName(tr("Clear"));
    mClearBtn->setToolTip(tr("Clear"));
    // Clicking the button leaves the keyboard focus in the field, so typing can go on.
    mClearBtn->setFocusPolicy(Qt::NoFocus);
    mFilterBtn->setAutoRaise(true);
    mFilterBtn->setIconSize(QSize(16, 16));
    mFilterBtn->setAccessibleName(tr("Filters"));
    mFilterBtn->setToolTip(tr("Filters"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(mSearchField, 1);
    layout->addWidget(mFilterBtn);

    mFilterPopoverView->setFrameShape(QFrame::StyledPanel);
    auto* popover = new QVBoxLayout(mFilterPopoverView);
    popover->addWidget(mFiltersBox);
    auto* box = new QVBoxLayout(mFiltersBox);
    box->setContentsMargins(8, 8, 8, 8);
    // The category stacks get a layout of their own above the clear button, so PopulateFilters can
    // empty it without touching the button.
    box->addLayout(mFiltersStackView);
    box->addWidget(mClearFiltersBtn);
    mFiltersStackView->setSpacing(8);
    mClearFiltersBtn->setEnabled(false);

    // The clear button is placed by hand inside the field, so each resize of the field must be
    // noticed; eventFilter does that.
    mSearchField->installEventFilter(this);
    // textEdited fires for the user's edits but not for setText, so text set by code does not
    // reach the delegate this way.
    connect(mSearchField, &QLineEdit::textEdited, this, [this] { ControlTextDidChange(); });
    connect(mClearBtn, &QToolButton::clicked, this, [this] { ClearText(); });
    connect(mFilterBtn, &QToolButton::clicked, this, [this] { ShowFilterPopover(); });
    connect(mClearFiltersBtn, &QPushButton::clicked, this, [this] { ClearAllFilters(); });
    UpdateClearButton();
    PlaceClearButton();
    // The inactive look, so that the button has its image before the first change.
    mFilterBtn->setIcon(QIcon(QPixmap::fromImage(sv::ui::TintedImage(FilterShape(false), palette().color(QPalette::WindowText)))));
}

SCFilterableSearchField::~SCFilterableSearchField() = default;

void SCFilterableSearchField::SetPlaceholder(const QString& placeholder) { mSearchField->setPlaceholderText(placeholder); }

QString SCFilterableSearchField::GetSearchString() const { return mSearchField->text(); }

void SCFilterableSearchField::ControlTextDidChange() {
    UpdateClearButton();
    if (mDelegate)
        mDelegate->DidUpdateSearch(*this, mSearchField->text());
}

// setText does not emit textEdited, so the button update and the delegate call are made here. The
// delegate is told even if the field was already empty.
void SCFilterableSearchField::ClearText() {
    mSearchField->setText(QString());
    UpdateClearButton();
    if (mDelegate)
        mDelegate->DidUpdateSearch(*this, QString());
}

void SCFilterableSearchField::UpdateClearButton() { mClearBtn->setVisible(!mSearchField->text().isEmpty()); }

void SCFilterableSearchField::PlaceClearButton() {
    const QSize size = mClearBtn->sizeHint();
    const int side = std::min(size.height(), mSearchField->height());
    const int frame = 2;
    // For a field of 200 by 24 and a hint height of 20, side is 20: the button sits at x 178, y 2,
    // and the right text margin becomes 24, reaching back to x 176.
    mClearBtn->setGeometry(mSearchField->width() - side - frame, (mSearchField->height() - side) / 2, side, side);
    // The text ends kClearButtonGap before the button's left edge.
    QMargins margins = mSearchField->textMargins();
    margins.setRight(side + frame + kClearButtonGap);
    mSearchField->setTextMargins(margins);
}

bool SCFilterableSearchField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mSearchField && event->type() == QEvent::Resize)
        PlaceClearButton();
    // The resize is only observed; the event still goes on to the field.
    return QWidget::eventFilter(watched, event);
}

void SCFilterableSearchField::PopulateFilters(const QMap<QString, QStringList>& filters) {
    mFiltersMap = filters;
    // Emptied before the combo boxes are deleted, so the map never holds pointers to dead ones.
    mDropdownsForCategory.clear();
    while (QLayoutItem* item = mFiltersStackView->takeAt(0)) {
        // Taking an item out of a layout does not delete its widget, so the stack and the item are
        // freed separately. The label and combo box go with the stack, their parent.
        if (QWidget* widget = item->widget())
            delete widget;
        delete item;
    }
    // QMap iterates in key order, so categories appear sorted by name.
    for (auto category = filters.cbegin(); category != filters.cend(); ++category) {
        auto* stack = new QWidget(mFiltersBox);
        auto* column = new QVBoxLayout(stack);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(4);
        auto* label = new QLabel(category.key(), stack);
        auto* dropdown = new QComboBox(stack);
        dropdown->addItem(QString::fromLatin1(kAnyTitle));
        dropdown->addItems(category.value());
        dropdown->setCurrentIndex(0);
        dropdown->setAccessibleName(category.key());
        label->setBuddy(dropdown);
        column->addWidget(label);
        column->addWidget(dropdown);
        // activated fires when the user picks an entry, not on setCurrentIndex. Resets made by
        // code therefore stay silent unless the method notifies by itself.
        connect(dropdown, &QComboBox::activated, this, [this] { DropdownSelectionDidChange(); });
        mFiltersStackView->addWidget(stack);
        mDropdownsForCategory.insert(category.key(), dropdown);
    }
}

QMap<QString, QString> SCFilterableSearchField::GetActiveFilters() const {
    QMap<QString, QString> active;
    for (auto dropdown = mDropdownsForCategory.cbegin(); dropdown != mDropdownsForCategory.cend(); ++dropdown)
        if (dropdown.value()->currentIndex() > 0)
            active.insert(dropdown.key(), dropdown.value()->currentText());
    return active;
}

void SCFilterableSearchField::UpdateFilterButtonStates() {
    const bool active = !GetActiveFilters().isEmpty();
    mClearFiltersBtn->setEnabled(active);
    mActiveLook = active;
    const QColor tint = palette().color(active ? QPalette::Highlight : QPalette::WindowText);
    mFilterBtn->setIcon(QIcon(QPixmap::fromImage(sv::ui::TintedImage(FilterShape(active), tint))));
}

void SCFilterableSearchField::NotifyFilters() {
    if (mDelegate)
        mDelegate->DidUpdateFilters(*this, GetActiveFilters());
}

// The button state is refreshed first, so a delegate that asks for it during the call sees the new
// look.
void SCFilterableSearchField::DropdownSelectionDidChange() {
    UpdateFilterButtonStates();
    NotifyFilters();
}

void SCFilterableSearchField::ClearFilter(const QString& category) {
    // value() yields null for an unknown category, which the check below turns into no action.
    QComboBox* dropdown = mDropdownsForCategory.value(category);
    if (!dropdown)
        return;
    dropdown->setCurrentIndex(0);
    UpdateFilterButtonStates();
}

void SCFilterableSearchField::ClearAllFilters() {
    // Resetting the boxes emits no activated signal, so the delegate hears once, after all are
    // reset, rather than once per category.
    for (QComboBox* dropdown : std::as_const(mDropdownsForCategory))
        dropdown->setCurrentIndex(0);
    UpdateFilterButtonStates();
    NotifyFilters();
}

void SCFilterableSearchField::ShowFilterPopover() {
    // The categories may have changed since the last showing, so the popup is fitted to its
    // contents before it is placed.
    mFilterPopoverView->adjustSize();
    // Popups are positioned in screen coordinates. The popup's top left goes 4 pixels right of the
    // button's top right corner.
    const QPoint corner = mFilterBtn->mapToGlobal(QPoint(mFilterBtn->width(), 0));
    mFilterPopoverView->move(corner + QPoint(4, 0));
    mFilterPopoverView->show();
}
