#pragma once

#include "core/text/colors/SVColor.h"
#include "model/notes/undo/SVScriptNotePropertiesUndoObject.h"

#include <memory>
#include <string>

class SVGalleyText;

// The four property steps: each captures one value of the note on its own data kind (the kind's
// number: body 1024, title 1025, colour 1026, type 1027) and writes it back when performed.

// What the four share: the capture on the step's data kind, and the new step of the same class.
template <class Step, int DataKind>
class SVScriptNoteValueUndoObject : public SVScriptNotePropertiesUndoObject {
public:
    using SVScriptNotePropertiesUndoObject::SVScriptNotePropertiesUndoObject;
    void SetUndoData(int kind, std::int64_t value) override
    {
        if (kind == DataKind)
            CaptureNote(static_cast<int>(value));
    }

private:
    std::unique_ptr<SVScriptNotePropertiesUndoObject> MakeStep() const override
    {
        return std::make_unique<Step>(GetActionID(), GetScript(), GetDialogs());
    }
};

class SVScriptNoteTitleUndoObject
    : public SVScriptNoteValueUndoObject<SVScriptNoteTitleUndoObject, SVScriptNote::kUndoTitle> {
public:
    using SVScriptNoteValueUndoObject::SVScriptNoteValueUndoObject;
    std::string GetName() const override { return "Change Note Title"; }
    const std::string& GetTitle() const { return mTitle; }

private:
    void CaptureValue(const SVScriptNote& note) override { mTitle = note.GetName(); }
    void ApplyValue(SVScriptNote& note) override { note.SetName(mTitle); }

    std::string mTitle;
};

class SVScriptNoteEditUndoObject
    : public SVScriptNoteValueUndoObject<SVScriptNoteEditUndoObject, SVScriptNote::kUndoBody> {
public:
    SVScriptNoteEditUndoObject(int kind, SVScript& script, Dialogs dialogs);
    ~SVScriptNoteEditUndoObject() override;
    std::string GetName() const override { return "Edit Note"; }
    // Null until captured.
    const SVGalleyText* GetBodyCopy() const { return mBody.get(); }

private:
    // A new rich text with the script's elements, holding a copy of the body.
    void CaptureValue(const SVScriptNote& note) override;
    void ApplyValue(SVScriptNote& note) override;

    std::unique_ptr<SVGalleyText> mBody;
};

class SVScriptNoteColorUndoObject
    : public SVScriptNoteValueUndoObject<SVScriptNoteColorUndoObject, SVScriptNote::kUndoColor> {
public:
    using SVScriptNoteValueUndoObject::SVScriptNoteValueUndoObject;
    std::string GetName() const override { return "Change Note Color"; }
    const SVColor& GetColor() const { return mColor; }

private:
    void CaptureValue(const SVScriptNote& note) override { mColor = note.GetColor(); }
    void ApplyValue(SVScriptNote& note) override { note.SetColorValue(mColor); }

    SVColor mColor;
};

class SVScriptNoteTypeUndoObject
    : public SVScriptNoteValueUndoObject<SVScriptNoteTypeUndoObject, SVScriptNote::kUndoType> {
public:
    using SVScriptNoteValueUndoObject::SVScriptNoteValueUndoObject;
    std::string GetName() const override { return "Change Note Type"; }
    const std::string& GetTypeName() const { return mType; }

private:
    void CaptureValue(const SVScriptNote& note) override { mType = note.GetType(); }
    void ApplyValue(SVScriptNote& note) override { note.SetTypeValue(mType); }

    std::string mType;
};
