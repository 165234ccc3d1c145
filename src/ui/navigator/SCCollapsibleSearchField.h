#pragma once

#include <QLineEdit>

namespace sv::navigator::v2 {
class SVNavigator;
}

// The navigator-wide search field: 24 pixels wide and without a frame while collapsed, 200 wide
// with its frame while open. It opens when it takes the focus and folds again when editing ends
// with no text. Every change of its text becomes the navigator's filter (SVNavigator::SetFilter).
class SCCollapsibleSearchField : public QLineEdit {
    Q_OBJECT
public:
    static constexpr int kCollapsedWidth = 24;
    static constexpr int kExpandedWidth = 200;

    explicit SCCollapsibleSearchField(QWidget* parent = nullptr);

    void SetNavigator(sv::navigator::v2::SVNavigator* navigator) { mNavigator = navigator; }
    void Collapse();
    void Expand();
    bool IsCollapsed() const { return mCollapsed; }

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    void ApplyFilter(const QString& text);

    sv::navigator::v2::SVNavigator* mNavigator = nullptr;
    bool mCollapsed = false;
};
