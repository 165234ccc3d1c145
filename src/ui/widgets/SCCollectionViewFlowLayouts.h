#pragma once

#include "ui/widgets/SCCollectionViewRows.h"

#include <QLayout>
#include <QList>
#include <QSizeF>

#include <optional>
#include <vector>

// What a flow layout's owner may decide for it; an answer left empty keeps the layout's own.
class SCFlowLayoutDelegate {
public:
    SCFlowLayoutDelegate() = default;
    virtual ~SCFlowLayoutDelegate() = default;
    SCFlowLayoutDelegate(const SCFlowLayoutDelegate&) = delete;
    SCFlowLayoutDelegate& operator=(const SCFlowLayoutDelegate&) = delete;

    virtual std::optional<QSizeF> SizeForItem(int index) const;
    virtual std::optional<sv::flow::SCSectionInsets> InsetForSection(int section) const;
    virtual std::optional<double> MinimumLineSpacingForSection(int section) const;
    virtual std::optional<double> MinimumInteritemSpacingForSection(int section) const;
};

// A flow of widgets in lines, each line then aligned to one side (or the middle) instead of spread
// across the width. The items are placed as a standard flow places them (see
// sv::flow::FlowFrames), then every line is aligned with the gap of the delegate's line spacing
// (the layout's own inter-item spacing without one) between its items.
class SCAlignedFlowLayout : public QLayout {
    Q_OBJECT
public:
    SCAlignedFlowLayout(sv::flow::SCRowAlignment alignment, double spacing, QWidget* parent = nullptr);
    ~SCAlignedFlowLayout() override;

    void SetFlowDelegate(const SCFlowLayoutDelegate* delegate) { mDelegate = delegate; }
    double GetMinimumLineSpacing() const { return mMinimumLineSpacing; }
    double GetMinimumInteritemSpacing() const { return mMinimumInteritemSpacing; }

    // The aligned frames of every item for the rect (its width is the available width; frames are
    // relative to its top left), kept as the last pass.
    std::vector<sv::flow::SCItemFrame> LayoutAttributesForElementsInRect(const QRectF& rect);
    // The item's frame of the last pass, by its position; none past the end or before any pass.
    std::optional<sv::flow::SCItemFrame> LayoutAttributesForItem(int item) const;
    const std::vector<sv::flow::SCItemFrame>& GetItemAttributes() const { return mItemAttributes; }
    // The height the items need at the width.
    double ContentHeight(double width) const;

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(mItems.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    struct Pass {
        std::vector<sv::flow::SCItemFrame> flowed;
        double spacing = 0;
        sv::flow::SCSectionInsets insets;
    };
    Pass Flow(double width) const;

    sv::flow::SCRowAlignment mAlignment;
    double mMinimumLineSpacing;
    double mMinimumInteritemSpacing;
    const SCFlowLayoutDelegate* mDelegate = nullptr;
    QList<QLayoutItem*> mItems;
    std::vector<sv::flow::SCItemFrame> mItemAttributes;
};

// Rows ending at the right inset; 2 points between lines and items of its own.
class RightAlignedCollectionViewFlowLayout : public SCAlignedFlowLayout {
    Q_OBJECT
public:
    explicit RightAlignedCollectionViewFlowLayout(QWidget* parent = nullptr)
        : SCAlignedFlowLayout(sv::flow::SCRowAlignment::Right, 2.0, parent) {}
};

// Rows starting at the left inset; 4 points between lines and items of its own.
class LeftAlignedCollectionViewFlowLayout : public SCAlignedFlowLayout {
    Q_OBJECT
public:
    explicit LeftAlignedCollectionViewFlowLayout(QWidget* parent = nullptr)
        : SCAlignedFlowLayout(sv::flow::SCRowAlignment::Left, 4.0, parent) {}
};
