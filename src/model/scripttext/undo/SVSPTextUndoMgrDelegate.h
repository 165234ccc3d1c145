#pragma once

#include "core/services/undo/SVUndoMgrDelegate.h"

class SVSPText;

// The script text's delegate of the document's undo manager: every step recorded and pushed,
// undone or redone posts "Doc Modified" with the script text as sender. Everything else is the
// base's (every request allowed).
class SVSPTextUndoMgrDelegate : public SVUndoMgrDelegate {
public:
    static constexpr char kDocModified[] = "Doc Modified";

    // The text is not owned and outlives the delegate (the text holds it).
    explicit SVSPTextUndoMgrDelegate(SVSPText& text) : mText(text) {}

    void DidAddUndoObject(SVUndoMgr& manager) override;
    void DidUndo(SVUndoMgr& manager) override;
    void DidRedo(SVUndoMgr& manager) override;

private:
    void PostDocModified() const;

    SVSPText& mText;
};
