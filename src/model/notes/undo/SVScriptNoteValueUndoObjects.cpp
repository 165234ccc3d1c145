/*
 * Captures a note's rich-text body into a text owned by the step, and writes it back when the step
 * is performed.
 */
#include "model/notes/undo/SVScriptNoteValueUndoObjects.h"

#include "model/galleytext/text/SVGalleyText.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <utility>

SVScriptNoteEditUndoObject::SVScriptNoteEditUndoObject(int kind, SVScript& script, Dialogs dialogs)
    : SVScriptNoteValueUndoObject(kind, script, std::move(dialogs))
{
}

SVScriptNoteEditUndoObject::~SVScriptNoteEditUndoObject() = default;

void SVScriptNoteEditUndoObject::CaptureValue(const SVScriptNote& note)
{
    auto copy = std::make_unique<SVGalleyText>();
    if (SVSPText* text = GetText())
        copy->ApplyElements(text->GetElementList(), false);
    // A note without a body still yields a non-null copy, so ApplyValue writes that new text
    // instead of leaving the note alone.
    if (const SVGalleyText* body = note.GetBody())
        copy->CopyFrom(*body);
    mBody = std::move(copy);
}

void SVScriptNoteEditUndoObject::ApplyValue(SVScriptNote& note)
{
    if (mBody)
        note.SetBodyText(*mBody);
}
