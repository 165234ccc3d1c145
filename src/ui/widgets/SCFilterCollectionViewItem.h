#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QFrame;
class QLabel;
class QToolButton;

// A filter of a searchable list: its category and its value, set once.
class SCFilterItem {
public:
    SCFilterItem(QString category, QString value) : mCategory(std::move(category)), mValue(std::move(value)) {}

    const QString& GetCategory() const { return mCategory; }
    const QString& GetValue() const { return mValue; }
    bool operator==(const SCFilterItem&) const = default;

private:
    QString mCategory;
    QString mValue;
};

// Asked to remove a filter whose chip's remove button was clicked.
class SCFilterCollectionViewDelegate {
public:
    SCFilterCollectionViewDelegate() = default;
    virtual ~SCFilterCollectionViewDelegate() = default;
    SCFilterCollectionViewDelegate(const SCFilterCollectionViewDelegate&) = delete;
    SCFilterCollectionViewDelegate& operator=(const SCFilterCollectionViewDelegate&) = delete;

    // The chip may be deleted later (deleteLater), not during this call.
    virtual void RemoveFilter(const SCFilterItem& item) = 0;
};

// A filter chip: the filter's value and a small remove button, over a background with rounded
// right-hand corners shown while the pointer is over the chip.
class SCFilterCollectionViewItem : public QWidget {
    Q_OBJECT
public:
    static constexpr char kIdentifier[] = "example.scrivora.filter";
    static constexpr int kCornerRadius = 10;

    explicit SCFilterCollectionViewItem(QWidget* parent = nullptr);

    // Keeps the item and the delegate (not owned); the label shows the item's value.
    void ConfigureWith(const SCFilterItem& item, SCFilterCollectionViewDelegate* delegate);
    // Asks the delegate to remove the item, when both are set.
    void XButtonClicked();

    const std::optional<SCFilterItem>& GetFilterItem() const { return mFilterItem; }
    QLabel* GetLabelTextField() const { return mLabelTextField; }
    QToolButton* GetXBtn() const { return mXBtn; }
    QFrame* GetRolloverBg() const { return mRolloverBg; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QFrame* mRolloverBg;
    QLabel* mLabelTextField;
    QToolButton* mXBtn;
    SCFilterCollectionViewDelegate* mFilterDelegate = nullptr;
    std::optional<SCFilterItem> mFilterItem;
};
