#include "model/notes/undo/SVScriptNoteValueUndoObjects.h"

#include "model/galleytext/text/SVGalleyText.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

namespace {

// The step of the class, kind, script and hook of the source.
template <class Step>
std::unique_ptr<SVScriptNotePropertiesUndoObject> Sibling(const Step& source)
{
    return std::make_unique<Step>(source.GetActionID(), source.GetScript(), source.GetDialogs());
}

} // namespace

// ---- title ----

std::string SVScriptNoteTitleUndoObject::GetName() const
{
    return "Change Note Title";
}

void SVScriptNoteTitleUndoObject::SetUndoData(int kind, std::int64_t value)
{
    if (kind == SVScriptNote::kUndoTitle)
        CaptureNote(static_cast<int>(value));
}

std::unique_ptr<SVScriptNotePropertiesUndoObject> SVScriptNoteTitleUndoObject::MakeStep() const
{
    return Sibling(*this);
}

// ---- body ----

SVScriptNoteEditUndoObject::SVScriptNoteEditUndoObject(int kind, SVScript& script, Dialogs dialogs)
    : SVScriptNotePropertiesUndoObject(kind, script, std::move(dialogs))
{
}

SVScriptNoteEditUndoObject::~SVScriptNoteEditUndoObject() = default;

std::string SVScriptNoteEditUndoObject::GetName() const
{
    return "Edit Note";
}

void SVScriptNoteEditUndoObject::SetUndoData(int kind, std::int64_t value)
{
    if (kind == SVScriptNote::kUndoBody)
        CaptureNote(static_cast<int>(value));
}

std::unique_ptr<SVScriptNotePropertiesUndoObject> SVScriptNoteEditUndoObject::MakeStep() const
{
    return Sibling(*this);
}

void SVScriptNoteEditUndoObject::CaptureValue(const SVScriptNote& note)
{
    auto copy = std::make_unique<SVGalleyText>();
    if (SVSPText* text = GetText())
        copy->ApplyElements(text->GetElementList(), false);
    if (const SVGalleyText* body = note.GetBody())
        copy->CopyFrom(*body);
    mBody = std::move(copy);
}

void SVScriptNoteEditUndoObject::ApplyValue(SVScriptNote& note)
{
    if (mBody)
        note.SetBodyText(*mBody);
}

// ---- colour ----

std::string SVScriptNoteColorUndoObject::GetName() const
{
    return "Change Note Color";
}

void SVScriptNoteColorUndoObject::SetUndoData(int kind, std::int64_t value)
{
    if (kind == SVScriptNote::kUndoColor)
        CaptureNote(static_cast<int>(value));
}

std::unique_ptr<SVScriptNotePropertiesUndoObject> SVScriptNoteColorUndoObject::MakeStep() const
{
    return Sibling(*this);
}

// ---- type ----

std::string SVScriptNoteTypeUndoObject::GetName() const
{
    return "Change Note Type";
}

void SVScriptNoteTypeUndoObject::SetUndoData(int kind, std::int64_t value)
{
    if (kind == SVScriptNote::kUndoType)
        CaptureNote(static_cast<int>(value));
}

std::unique_ptr<SVScriptNotePropertiesUndoObject> SVScriptNoteTypeUndoObject::MakeStep() const
{
    return Sibling(*this);
}
