#pragma once

#include <QImage>

// The cast-list pane's header pictures, drawn here: "SpeakingCharIcon" (a speech balloon) and
// "NonSpeakingCharIcon" (the same balloon struck through). 16 by 16 pixels.
namespace sv::ui::castlist {

QImage SpeakingCharImage();
QImage NonSpeakingCharImage();

} // namespace sv::ui::castlist
