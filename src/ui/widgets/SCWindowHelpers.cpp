/*
 * Free functions that rearrange splitter panes, add a shadow and change a window's title bar
 * buttons, keeping no state between calls.
 */
#include "ui/widgets/SCWindowHelpers.h"

#include <QGraphicsDropShadowEffect>
#include <QSplitter>
#include <QWidget>

#include <cstdio>

namespace sv::ui {

void HideTopView(QSplitter& splitter) {
    if (splitter.count() > 0)
        splitter.widget(0)->hide();
    splitter.refresh();
}

std::vector<std::unique_ptr<QWidget>> SwapSubviews(QSplitter& splitter) {
    std::vector<std::unique_ptr<QWidget>> removed;
    if (splitter.count() < 2) {
        std::fputs("Not enough subviews to swap.\n", stdout);
        std::fflush(stdout);
        return removed;
    }
    while (splitter.count() > 2) {
        // Index 2 each time, as removal shifts the rest down. Panes A, B, C, D lose C, then D, and
        // the insertion below turns A, B into B, A.
        QWidget* extra = splitter.widget(2);
        extra->hide();
        extra->setParent(nullptr);
        // Without a parent nothing else would delete the pane, so the caller receives ownership.
        removed.emplace_back(extra);
    }
    // Inserting a widget the splitter already holds moves it.
    splitter.insertWidget(0, splitter.widget(1));
    splitter.refresh();
    return removed;
}

void AddRoundedDropShadow(QWidget& view) {
    auto* shadow = new QGraphicsDropShadowEffect(&view);
    shadow->setColor(QColor(0, 0, 0, 128));
    shadow->setOffset(0, 5);
    shadow->setBlurRadius(15);
    // The view takes ownership of the effect and deletes one set earlier.
    view.setGraphicsEffect(shadow);
}

void ShouldHideStoplights(QWidget& window, bool hide) {
    if (!window.isWindow())
        return;
    constexpr Qt::WindowFlags kButtons = Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
    Qt::WindowFlags flags = window.windowFlags();
    if (hide)
        flags = (flags | Qt::CustomizeWindowHint | Qt::WindowTitleHint) & ~kButtons;
    else
        flags |= kButtons;
    // Leaving early spares a visible window from being hidden and shown for nothing.
    if (flags == window.windowFlags())
        return;
    // Changing the flags hides a shown window: it is shown again.
    const bool shown = window.isVisible();
    // Visibility is read before this call, which hides the window.
    window.setWindowFlags(flags);
    if (shown)
        window.show();
}

} // namespace sv::ui
