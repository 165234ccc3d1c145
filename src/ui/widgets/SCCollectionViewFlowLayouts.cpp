/*
 * Lays out items in wrapped lines, then shifts each line to one side or the middle. Flow gathers
 * spacings, insets and item sizes, preferring the delegate's answers, and has FlowFrames wrap
 * them; AlignRows then sets every x. setGeometry runs both steps, keeps the frames for later
 * lookup and moves the items. heightForWidth needs only the first step, because alignment leaves
 * tops and heights alone. Frames stay in item order throughout, so one index fits both lists.
 */
#include "ui/widgets/SCCollectionViewFlowLayouts.h"

#include <QWidget>

#include <cmath>

using sv::flow::SCItemFrame;

std::optional<QSizeF> SCFlowLayoutDelegate::SizeForItem(int) const { return std::nullopt; }
std::optional<sv::flow::SCSectionInsets> SCFlowLayoutDelegate::InsetForSection(int) const { return std::nullopt; }
std::optional<double> SCFlowLayoutDelegate::MinimumLineSpacingForSection(int) const { return std::nullopt; }
std::optional<double> SCFlowLayoutDelegate::MinimumInteritemSpacingForSection(int) const { return std::nullopt; }

SCAlignedFlowLayout::SCAlignedFlowLayout(sv::flow::SCRowAlignment alignment, double spacing, QWidget* parent)
    : QLayout(parent), mAlignment(alignment), mMinimumLineSpacing(spacing), mMinimumInteritemSpacing(spacing) {
    setContentsMargins(0, 0, 0, 0);
}

SCAlignedFlowLayout::~SCAlignedFlowLayout() {
    // The layout owns its items, and takeAt returns null once the list is empty, which ends the
    // loop.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void SCAlignedFlowLayout::addItem(QLayoutItem* item) { mItems.append(item); }

QLayoutItem* SCAlignedFlowLayout::itemAt(int index) const { return index >= 0 && index < mItems.size() ? mItems[index] : nullptr; }

QLayoutItem* SCAlignedFlowLayout::takeAt(int index) {
    if (index < 0 || index >= mItems.size())
        return nullptr;
    QLayoutItem* item = mItems.takeAt(index);
    invalidate();
    return item;
}

SCAlignedFlowLayout::Pass SCAlignedFlowLayout::Flow(double width) const {
    Pass pass;
    double lineSpacing = mMinimumLineSpacing;
    double interItem = mMinimumInteritemSpacing;
    pass.spacing = mMinimumInteritemSpacing;
    if (mDelegate) {
        if (const auto line = mDelegate->MinimumLineSpacingForSection(0)) {
            lineSpacing = *line;
            // The delegate's line spacing also becomes the gap inside aligned rows, while wrapping
            // goes by interItem. With answers of 6 and 2, lines break as if gaps were 2, then
            // items stand 6 apart.
            pass.spacing = *line;
        }
        if (const auto insets = mDelegate->InsetForSection(0))
            pass.insets = *insets;
        if (const auto between = mDelegate->MinimumInteritemSpacingForSection(0))
            interItem = *between;
    }
    std::vector<SCItemFrame> sizes;
    sizes.reserve(static_cast<std::size_t>(mItems.size()));
    for (int index = 0; index < mItems.size(); ++index) {
        std::optional<QSizeF> size = mDelegate ? mDelegate->SizeForItem(index) : std::nullopt;
        // The delegate is asked item by item, so it may size some and leave the rest to their own
        // hints.
        if (!size)
            size = QSizeF(mItems[index]->sizeHint());
        sizes.push_back({0, 0, size->width(), size->height()});
    }
    pass.flowed = sv::flow::FlowFrames(sizes, width, interItem, lineSpacing, pass.insets);
    return pass;
}

std::vector<SCItemFrame> SCAlignedFlowLayout::LayoutAttributesForElementsInRect(const QRectF& rect) {
    const Pass pass = Flow(rect.width());
    mItemAttributes = sv::flow::AlignRows(pass.flowed, mAlignment, rect.width(), pass.spacing, pass.insets);
    return mItemAttributes;
}

std::optional<SCItemFrame> SCAlignedFlowLayout::LayoutAttributesForItem(int item) const {
    if (item < 0 || item >= static_cast<int>(mItemAttributes.size()))
        return std::nullopt;
    return mItemAttributes[static_cast<std::size_t>(item)];
}

double SCAlignedFlowLayout::ContentHeight(double width) const {
    const Pass pass = Flow(width);
    return sv::flow::ContentHeight(pass.flowed, pass.insets);
}

// Rounds up so that a fractional height keeps its last line whole: 40.2 asks for 41.
int SCAlignedFlowLayout::heightForWidth(int width) const { return static_cast<int>(std::ceil(ContentHeight(width))); }

QSize SCAlignedFlowLayout::sizeHint() const { return minimumSize(); }

QSize SCAlignedFlowLayout::minimumSize() const {
    QSize size;
    // Takes the largest minimum in each direction separately: 50x10 and 20x30 give 50x30.
    for (const QLayoutItem* item : mItems)
        size = size.expandedTo(item->minimumSize());
    return size;
}

void SCAlignedFlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const std::vector<SCItemFrame> frames = LayoutAttributesForElementsInRect(rect);
    for (std::size_t index = 0; index < frames.size(); ++index) {
        const SCItemFrame& frame = frames[index];
        // Frames are relative to the rect, so its corner is added before rounding to whole pixels.
        mItems[static_cast<int>(index)]->setGeometry(QRectF(rect.left() + frame.x, rect.top() + frame.y, frame.width, frame.height).toRect());
    }
}
