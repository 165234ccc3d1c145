#pragma once

class SVGalleyText;

namespace sv::dialogs {

// Readies the omitted scene window's own copy of a scene's text: its lines wrap at the window's
// width without horizontal scrolling; an empty scene gets the script font for what the writer
// types, and a scene with text shows or hides its images as the script does (showImages); and
// every paragraph is laid out with the text engine's default paragraph format, so no element's
// indents show. The paragraph formats themselves are left as they are (what is written back into
// the scene keeps them).
void PrepareOmittedSceneText(SVGalleyText& text, bool showImages);

} // namespace sv::dialogs
