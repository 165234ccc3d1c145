/*
 * Lets the writer edit the filter of the navigator's current tab in a field that folds into a
 * button. Typed text goes to the navigator at once through ApplyTabFilter, while Expand and
 * Collapse read the filter back from it, so the navigator stays the one holder of the text. Two
 * flags steer the folding: mEditing says that the field is open, and mShouldCollapse is raised by
 * a focus loss and lowered by Expand and Cancel.
 */
#include "ui/navigator/SCTabSearchField.h"

#include "model/navigator/SVNavigatorV2.h"
#include "ui/navigator/SCNavigatorContent.h"
#include "ui/navigator/SCNavigatorGuard.h"

#include <QAbstractButton>
#include <QAction>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QSignalBlocker>

#include <string>

SCTabSearchField::SCTabSearchField(QWidget* parent) : QLineEdit(parent)
{
    setObjectName(QStringLiteral("tabSearchField"));
    setPlaceholderText(QStringLiteral("Filter"));
    setClearButtonEnabled(true);
    // The clear button cancels: the tab's filter goes and the field stays open.
    for (QAction* action : findChildren<QAction*>())
        if (action->objectName() == QLatin1String("_q_qlineeditclearaction"))
            connect(action, &QAction::triggered, this, [this] { Cancel(); });
    connect(this, &QLineEdit::textEdited, this, &SCTabSearchField::ApplyTabFilter);
    // Return fires editingFinished too; without the flag, which focusOutEvent raises, pressing it
    // would fold the field.
    connect(this, &QLineEdit::editingFinished, this, [this] {
        if (mShouldCollapse)
            Collapse();
    });
    hide();
}

void SCTabSearchField::SetFilterButton(QAbstractButton* button)
{
    if (mFilterButton)
        disconnect(mFilterButton, nullptr, this, nullptr);
    mFilterButton = button;
    if (button)
        connect(button, &QAbstractButton::clicked, this, [this] { Expand(); });
}

std::string SCTabSearchField::TabFilter() const
{
    return mNavigator ? mNavigator->GetTabFilter() : std::string();
}

void SCTabSearchField::Collapse()
{
    const QString filter = QString::fromStdString(TabFilter());
    if (mFilterButton) {
        mFilterButton->setText(filter);
        mFilterButton->setToolTip(filter.isEmpty() ? QStringLiteral("Filter") : filter);
        mFilterButton->show();
    }
    hide();
    SetEditing(false);
}

void SCTabSearchField::Expand()
{
    mShouldCollapse = false;
    {
        const QSignalBlocker quiet(this);
        setText(QString::fromStdString(TabFilter()));
    }
    SetEditing(true);
    show();
    setFocus(Qt::OtherFocusReason);
}

void SCTabSearchField::Cancel()
{
    mShouldCollapse = false;
    {
        const QSignalBlocker quiet(this);
        clear();
    }
    // The navigator's filter must be empty before Expand runs, since Expand loads the field from
    // it and would bring the old text back.
    ApplyTabFilter(QString());
    Expand();
}

void SCTabSearchField::SetEditing(bool editing)
{
    mEditing = editing;
    if (mContent)
        mContent->SetEditingFilter(editing);
}

void SCTabSearchField::ApplyTabFilter(const QString& text)
{
    if (!mNavigator)
        return;
    const std::string filter = text.toStdString();
    sv::navigator::Guarded("tab filter", [this, &filter] { mNavigator->SetTabFilter(filter); });
}

void SCTabSearchField::focusInEvent(QFocusEvent* event)
{
    // Expand sets mEditing before it takes the focus, so the focus event it causes does not call
    // it again.
    if (!mEditing)
        Expand();
    QLineEdit::focusInEvent(event);
}

void SCTabSearchField::focusOutEvent(QFocusEvent* event)
{
    // The base handler can emit editingFinished, whose slot reads this flag, so it is raised
    // first.
    mShouldCollapse = true;
    QLineEdit::focusOutEvent(event);
}

void SCTabSearchField::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        sv::navigator::Guarded("tab filter cancel", [this] { Cancel(); });
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
