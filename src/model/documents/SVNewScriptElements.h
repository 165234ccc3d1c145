#pragma once

class SVScript;

// The elements of a new script: the built-in list, each element with a paragraph style of its own
// (numbered after its place in the list), so that a paragraph's element is found from its style;
// the text takes the page area of its paper first, then the elements. Does nothing to a script
// that already has elements.
class SVNewScriptElements {
public:
    static void SetUp(SVScript& script);
    // The empty paragraph of a new script becomes an action, laid out and typed as one (the
    // element the status line names there); a script with text is left alone.
    static void StartWithAction(SVScript& script);
};
