/*
 * Switches a line edit between two fixed widths by focus and content, and passes each text change
 * on to the navigator as its filter. The field starts folded and can exist before it is given a
 * navigator.
 */
#include "ui/navigator/SCCollapsibleSearchField.h"

#include "model/navigator/SVNavigatorV2.h"
#include "ui/navigator/SCNavigatorGuard.h"

#include <QFocusEvent>

#include <string>

SCCollapsibleSearchField::SCCollapsibleSearchField(QWidget* parent) : QLineEdit(parent)
{
    setObjectName(QStringLiteral("searchField"));
    setPlaceholderText(QStringLiteral("Search"));
    setClearButtonEnabled(true);
    connect(this, &QLineEdit::textChanged, this, &SCCollapsibleSearchField::ApplyFilter);
    connect(this, &QLineEdit::editingFinished, this, [this] {
        // Return and the loss of focus both end editing; a field with text stays open, so the
        // active filter remains in sight.
        if (text().isEmpty())
            Collapse();
    });
    Collapse();
}

void SCCollapsibleSearchField::Collapse()
{
    mCollapsed = true;
    setFixedWidth(kCollapsedWidth);
    setFrame(false);
}

void SCCollapsibleSearchField::Expand()
{
    mCollapsed = false;
    setFixedWidth(kExpandedWidth);
    setFrame(true);
}

void SCCollapsibleSearchField::focusInEvent(QFocusEvent* event)
{
    Expand();
    QLineEdit::focusInEvent(event);
}

void SCCollapsibleSearchField::ApplyFilter(const QString& text)
{
    // Text entered before SetNavigator is not kept for later: the filter is set at the next
    // change.
    if (!mNavigator)
        return;
    const std::string filter = text.toStdString();
    sv::navigator::Guarded("search", [this, &filter] { mNavigator->SetFilter(filter); });
}
