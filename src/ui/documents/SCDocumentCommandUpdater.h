#pragma once

class SCNSDocument;
class SVCommandUIObject;
class SVRTDocument;
class SVSPDocument;

// What a document answers for the menu and toolbar items it validates: a script document asks
// its command handler first, then its column of the document's table; any other document (a
// rich-text one, or none) its own column. Each row enables, disables, titles or checks the item,
// or leaves it unhandled, so that the platform's rule (enabled, since the document runs the item's
// action) decides it.
//
// - Revert (7) follows the revert command: a document with a file and unsaved changes.
// - Undo and Redo (11, 28) follow the core document's undo manager, titled after its top step.
// - The read-only test enables an item while the document may be changed; the text test while
//   the script text holds at least one character (the reports, the format assistant).
// - Edit Locked Page Number and Add Locked Page (2505, 2506) need a locked page.
// - Page Layout (1205) follows the page layout command the document makes (read-only, and for a
//   script the collaboration session).
// - Close and Open Second Panel (7500, 7501) are enabled while the front window's split view is
//   not split. 7500 is also the command handler's collaboration-session id; the menus give it to
//   the panel, so the panel's row answers before the handler.
//
// Stateless: every validation reads the document's current state. Main thread only.
class SCDocumentCommandUpdater {
public:
    explicit SCDocumentCommandUpdater(SCNSDocument& document) : mDocument(document) {}

    // Validates the item; false when the document's tables leave it to the platform's rule.
    bool UpdateCommand(SVCommandUIObject& item) const;
    // The script column, after the command handler.
    static bool UpdateCommandSP(SVSPDocument& document, SVCommandUIObject& item);
    // The rich-text column; the document may be null.
    static bool UpdateCommandRT(SVRTDocument* document, SVCommandUIObject& item);

private:
    SCNSDocument& mDocument;
};
