/*
 * Gives dialog tests a real document on a fake platform, with its text, elements and undo manager
 * reached through short accessors that look up the current script on every call.
 */
#pragma once

#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "support/fakes/SVFakePlatformDocument.h"

#include "core/services/undo/SVUndoMgr.h"
#include "model/documents/SVSPDocument.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <memory>

// An opened script document of five paragraphs whose edits record in its undo manager; the
// caret selects "JOHN" of the character paragraph.
class FontDialogFixture : public GalleyEngineFixture {
protected:
    FontDialogFixture()
        : platform(std::make_unique<SVSPDocument>()), document(static_cast<SVSPDocument&>(*platform.GetDocument()))
    {
        ScriptBuilder built({{"SH", "INT. HOUSE - DAY"}, {"A", "Rain falls."}, {"C", "|JOHN|"}, {"D", "Hello there."}, {"NA", "ACT ONE"}},
                            document.GetScript()->GetUndoOwner());
        document.SetScript(built.ReleaseScript());
        document.StartObserving();
        // This must follow SetScript, because Text() now means the new script's text.
        Text().SetOwnerUndoMgr(document.GetUndoMgr());
        // Comes last so that the setup itself doesn't count as a change; tests can then check
        // IsModified.
        document.SetModified(false);
    }
    ~FontDialogFixture() override { Text().SetOwnerUndoMgr(nullptr); }

    SVSPText& Text() { return *document.GetScript()->GetText(); }
    SVElementList& Elements() { return document.GetScript()->GetElementList(); }
    SVUndoMgr& Undo() { return *document.GetUndoMgr(); }
    // The start of paragraph `index` (0 first).
    int ParagraphStart(int index)
    {
        // Each paragraph's end is the next one's start, so index 2 takes two hops from 0.
        int at = 0;
        for (int i = 0; i < index; ++i)
            at = Text().GetParagraphRange(at).end;
        return at;
    }

    // Declared before document, which is a reference into it and is bound during construction.
    SVFakePlatformDocument platform;
    SVSPDocument& document;
};
