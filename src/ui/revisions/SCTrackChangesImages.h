#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

// The images of the tracked-change popover and of the tracking toolbar item, drawn by the
// application itself, and their tinting.
namespace SCTrackChangesImages {

// One of "icns_Popover_Accept", "icns_Popover_Reject", "icns_Popover_Prev", "icns_Popover_Next",
// each also with "_Highlight" (drawn on a filled disc), and "icns_TrackChanges_On",
// "icns_TrackChanges_Off"; a null pixmap for any other name.
QPixmap Named(const QString& name);

// The image with its drawn pixels filled with the colour, its transparent ones kept (source-atop
// compositing over the image's bounds).
QPixmap WithTint(const QColor& colour, const QPixmap& image);

} // namespace SCTrackChangesImages
