#pragma once

#include <memory>
#include <vector>

class QSplitter;
class QWidget;

// Small operations on split views, views and windows for the assistant's screens.
namespace sv::ui {

// Hides the first pane, when there is one.
void HideTopView(QSplitter& splitter);
// The first two panes swapped; with fewer than two it writes "Not enough subviews to swap." to
// the standard output and changes nothing. Panes past the second leave the splitter and are
// handed back to the caller.
std::vector<std::unique_ptr<QWidget>> SwapSubviews(QSplitter& splitter);
// A soft black shadow at half opacity, 5 points below the view, blurred over 15 points.
void AddRoundedDropShadow(QWidget& view);
// Asks the window manager to leave out (or show again) the window's close, minimise and maximise
// buttons; a widget that is no window is left alone.
void ShouldHideStoplights(QWidget& window, bool hide);

} // namespace sv::ui
