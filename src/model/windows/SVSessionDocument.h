#pragma once

class SVDocument;
class SVScript;
class SVSplitView;

// What the layout commands ask of a running collaboration session.
namespace sv::session {

// The document that lock 0 of the collaboration controller keeps, while it lives and its window's
// split view is this one; else null.
SVDocument* FindSessionDocument(const SVSplitView& splitView);
// Whether the collaboration factory reports the document as the running session's; false for
// null or without a factory.
bool IsSessionDocument(const SVDocument* document);
// Whether the display manager's front document is the running session's.
bool IsFrontDocumentInSession();
// The script of the session document when it is a script document that has one, else the
// display manager's front script; null when neither is there.
SVScript* FindScript(SVDocument* sessionDocument);

} // namespace sv::session
