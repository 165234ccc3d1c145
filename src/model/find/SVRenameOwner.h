#pragma once

class SVGalleyText;
class SVScript;
class SVUndoMgr;

// What a character rename asks of the document that owns the script: the rich text it keeps
// beside the script text, the undo manager whose steps the rename invalidates, and whether it is
// secured against edits. The script document implements it as its script's undo owner, so the
// rename reaches the script's own document whichever window is in front.
class SVRenameOwner {
public:
    SVRenameOwner() = default;
    SVRenameOwner(const SVRenameOwner&) = delete;
    SVRenameOwner& operator=(const SVRenameOwner&) = delete;
    virtual ~SVRenameOwner() = default;

    // The document's rich text beside the script text; null when it has none.
    virtual SVGalleyText* GetRenameRichText() = 0;
    // The document's undo manager; null when it has none.
    virtual SVUndoMgr* GetRenameUndoMgr() = 0;
    // Whether the document is secured against edits.
    virtual bool IsRenameRefused() const = 0;

    // The owner of the script's document; null for a script of no document.
    static SVRenameOwner* Of(const SVScript& script);
};
