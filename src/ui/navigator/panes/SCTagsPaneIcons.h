#pragma once

#include <QImage>

// The tags pane's pictures, drawn here: "NavImport" (an arrow into a tray, the import indicator
// of the categories header), "NavDrop" (a small triangle, the list-mode indicator of the second
// tags header) and "TagLinkIcon" (two chain links, a tag that links others). 14 by 14 pixels.
namespace sv::ui::tags {

QImage NavImportImage();
QImage NavDropImage();
QImage TagLinkImage();

} // namespace sv::ui::tags
