#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

// The note popover's images, drawn by the application itself in the colour given: "icns_Trash"
// and "icns_TrashHover" (the delete button), "icns_Popover_Menu" (the action menu),
// "icns_Popover_Prev" and "icns_Popover_Next", each of those two also with "_Highlight" (the
// arrow on a filled disc, shown while the pointer is over the button). A null pixmap for any
// other name.
namespace SCScriptNoteImages {

QPixmap Named(const QString& name, const QColor& colour);

} // namespace SCScriptNoteImages
