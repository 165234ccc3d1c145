#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class SCFilterableSearchField;

// Told of what the writer types and which filters are chosen.
class SCFilterableSearchFieldDelegate {
public:
    SCFilterableSearchFieldDelegate() = default;
    virtual ~SCFilterableSearchFieldDelegate() = default;
    SCFilterableSearchFieldDelegate(const SCFilterableSearchFieldDelegate&) = delete;
    SCFilterableSearchFieldDelegate& operator=(const SCFilterableSearchFieldDelegate&) = delete;

    virtual void DidUpdateSearch(SCFilterableSearchField& field, const QString& search) = 0;
    // Each category whose filter is active, with its chosen value; empty for no filter. A delegate
    // that has no use for filters leaves it alone.
    virtual void DidUpdateFilters(SCFilterableSearchField& field, const QMap<QString, QString>& filters);
};

// A search field with its own clear button (shown exactly while there is text; the text never runs
// under it) and a filter button that opens a popup (closed by a click elsewhere or Escape) with one
// pop-up per category: "Any", then the category's values. The first item, "Any", is no filter,
// whatever the category's values are called.
class SCFilterableSearchField : public QWidget {
    Q_OBJECT
public:
    static constexpr char kNibName[] = "FilterableSearchField";
    static constexpr char kAnyTitle[] = "Any";
    // The gap between the end of the text and the clear button.
    static constexpr int kClearButtonGap = 2;

    explicit SCFilterableSearchField(QWidget* parent = nullptr);
    ~SCFilterableSearchField() override;

    SCFilterableSearchFieldDelegate* GetDelegate() const { return mDelegate; }
    void SetDelegate(SCFilterableSearchFieldDelegate* delegate) { mDelegate = delegate; }

    void SetPlaceholder(const QString& placeholder);
    // Builds the popup's pop-ups, every one at "Any"; the filter state so far is dropped. Neither
    // the delegate nor the filter button hears of it.
    void PopulateFilters(const QMap<QString, QStringList>& filters);
    QString GetSearchString() const;

    void ClearText();
    void ShowFilterPopover();
    // Every pop-up back to "Any", then the delegate is told.
    void ClearAllFilters();
    // One category back to "Any", silently; a category without a pop-up does nothing.
    void ClearFilter(const QString& category);

    // The active filters: each category whose pop-up is past its first item, with the value chosen.
    QMap<QString, QString> GetActiveFilters() const;
    bool IsFilterButtonActiveLook() const { return mActiveLook; }

    QLineEdit* GetSearchField() const { return mSearchField; }
    QToolButton* GetClearBtn() const { return mClearBtn; }
    QToolButton* GetFilterBtn() const { return mFilterBtn; }
    QPushButton* GetClearFiltersBtn() const { return mClearFiltersBtn; }
    QFrame* GetFilterPopoverView() const { return mFilterPopoverView; }
    QComboBox* GetDropdown(const QString& category) const { return mDropdownsForCategory.value(category); }
    const QMap<QString, QStringList>& GetFiltersMap() const { return mFiltersMap; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ControlTextDidChange();
    void DropdownSelectionDidChange();
    void UpdateClearButton();
    void UpdateFilterButtonStates();
    void NotifyFilters();
    void PlaceClearButton();

    SCFilterableSearchFieldDelegate* mDelegate = nullptr;
    QLineEdit* mSearchField;
    QToolButton* mClearBtn;
    QToolButton* mFilterBtn;
    QFrame* mFilterPopoverView;
    QFrame* mFiltersBox;
    QVBoxLayout* mFiltersStackView;
    QPushButton* mClearFiltersBtn;
    QMap<QString, QStringList> mFiltersMap;
    QMap<QString, QComboBox*> mDropdownsForCategory;
    bool mActiveLook = false;
};
