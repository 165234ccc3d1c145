#pragma once

#include "ui/widgets/SCCollectionViewFlowLayouts.h"

#include <QStringList>
#include <QWidget>

#include <memory>

class SCSuggestedResponseCollectionViewItem;
class SCSuggestedResponsesDelegate;

// A row of the assistant's conversation showing its suggested responses as pills, right-aligned
// and wrapping onto further lines; its height follows the lines its pills need (none without
// responses). Each pill is as wide as its text in the 12-point system font plus 28, and 7 taller.
class SCSuggestedResponsesTableViewCell : public QWidget, public SCFlowLayoutDelegate {
    Q_OBJECT
public:
    static constexpr double kExtraWidth = 28;
    static constexpr double kExtraHeight = 7;
    static constexpr double kSpacing = 8;
    static constexpr sv::flow::SCSectionInsets kInsets{0, 44, 0, 18};

    explicit SCSuggestedResponsesTableViewCell(QWidget* parent = nullptr);
    ~SCSuggestedResponsesTableViewCell() override;

    const QStringList& GetResponses() const { return mResponses; }
    // Stores the list and makes its items at once.
    void SetResponses(const QStringList& responses);
    // Items made from now on receive the delegate.
    void SetDelegate(std::shared_ptr<SCSuggestedResponsesDelegate> delegate) { mDelegate = std::move(delegate); }

    QWidget* GetCollectionView() const { return mCollectionView; }
    RightAlignedCollectionViewFlowLayout* GetLayout() const { return mLayout; }
    QList<SCSuggestedResponseCollectionViewItem*> GetItems() const;

    std::optional<QSizeF> SizeForItem(int index) const override;
    std::optional<sv::flow::SCSectionInsets> InsetForSection(int section) const override;
    std::optional<double> MinimumLineSpacingForSection(int section) const override;
    std::optional<double> MinimumInteritemSpacingForSection(int section) const override;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitHeight();

    QWidget* mCollectionView;
    RightAlignedCollectionViewFlowLayout* mLayout;
    QStringList mResponses;
    std::shared_ptr<SCSuggestedResponsesDelegate> mDelegate;
};
