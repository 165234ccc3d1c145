#pragma once

class QWidget;
class SCCommandRoad;
class SCDocumentToolbar;

namespace sv::ui::toolbar {

// Builds the toolbar of a script window from the menu table's toolbar rows and attaches it to the
// road, whose coalesced pass validates every item. The window owns the toolbar; a QMainWindow
// shows it at its top. Buttons are the road's shared action of their command (made from the menu
// table when no menu bar made it yet), except the print item and the outline editor's, which are
// items of their own; pop-ups and segments are the toolbar's own items.
SCDocumentToolbar* BuildDocumentToolbar(SCCommandRoad& road, QWidget* window);

} // namespace sv::ui::toolbar
