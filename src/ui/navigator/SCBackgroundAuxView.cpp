/*
 * Paints a translucent white background behind a horizontal button row, choosing its strength from
 * the theme preference again at each paint.
 */
#include "ui/navigator/SCBackgroundAuxView.h"

#include "core/services/app/SVAppPrefs.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPaintEvent>

SCBackgroundAuxView::SCBackgroundAuxView(QWidget* parent) : QWidget(parent), mRow(new QHBoxLayout(this))
{
    setObjectName(QStringLiteral("auxStackView"));
    mRow->setContentsMargins(4, 2, 4, 2);
    mRow->setSpacing(2);
}

bool SCBackgroundAuxView::IsDarkTheme()
{
    // The holder can be empty; the day theme's wash is then used.
    const SVAppPrefs::Holder& prefs = SVAppPrefs::GetInstance();
    return prefs && prefs->IsNonDayTheme();
}

QColor SCBackgroundAuxView::BackgroundColor(bool dark)
{
    QColor colour(Qt::white);
    colour.setAlphaF(dark ? 0.1F : 0.65F);
    return colour;
}

void SCBackgroundAuxView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Filling just the exposed rectangle is enough, since the wash is uniform.
    painter.fillRect(event->rect(), BackgroundColor(IsDarkTheme()));
}
