#pragma once

class SVGalleyText;
class SVUndoMgr;

// Keeps the edits a text makes inside the scope out of its undo history: a plain recording opens
// on the text's undo manager (when it has one and no step is being recorded), takes every change
// the edits report, and is dropped as empty when the scope ends. Undo steps that edit the text
// through its own calls (which record) use it, so that performing a step never pushes a new one
// and empties the redo stack.
class SVUnrecordedEditScope {
public:
    explicit SVUnrecordedEditScope(SVGalleyText& text);
    ~SVUnrecordedEditScope();
    SVUnrecordedEditScope(const SVUnrecordedEditScope&) = delete;
    SVUnrecordedEditScope& operator=(const SVUnrecordedEditScope&) = delete;

private:
    SVGalleyText& mText;
    SVUndoMgr* mManager;
    bool mOpen = false;
};
