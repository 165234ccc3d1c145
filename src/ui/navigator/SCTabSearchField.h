#pragma once

#include <QLineEdit>
#include <QPointer>

class QAbstractButton;
class SCNavigatorContent;

namespace sv::navigator::v2 {
class SVNavigator;
}

// The current tab's filter field. Folded, only its filter button shows, titled with the tab's
// filter text (its tool tip that text, or "Filter" without one); the button opens the field,
// which shows the tab's filter and takes the focus. Every change of the text becomes the tab's
// filter (SVNavigator::SetTabFilter). The field folds when editing ends after it lost the focus;
// Escape or its clear button empties it, removes the tab's filter and keeps it open.
class SCTabSearchField : public QLineEdit {
    Q_OBJECT
public:
    explicit SCTabSearchField(QWidget* parent = nullptr);

    void SetNavigator(sv::navigator::v2::SVNavigator* navigator) { mNavigator = navigator; }
    void SetContent(SCNavigatorContent* content) { mContent = content; }
    void SetFilterButton(QAbstractButton* button);
    QAbstractButton* GetFilterButton() const { return mFilterButton.data(); }

    void Collapse();
    void Expand();
    void Cancel();
    bool IsEditingFilter() const { return mEditing; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::string TabFilter() const;
    void ApplyTabFilter(const QString& text);
    void SetEditing(bool editing);

    sv::navigator::v2::SVNavigator* mNavigator = nullptr;
    SCNavigatorContent* mContent = nullptr;
    QPointer<QAbstractButton> mFilterButton;
    bool mShouldCollapse = false;
    bool mEditing = false;
};
