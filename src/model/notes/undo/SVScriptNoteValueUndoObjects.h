#pragma once

#include "core/text/colors/SVColor.h"
#include "model/notes/undo/SVScriptNotePropertiesUndoObject.h"

#include <memory>
#include <string>

class SVGalleyText;

// The four property steps: each captures one value of the note on its own data kind (the kind's
// number: body 1024, title 1025, colour 1026, type 1027) and writes it back when performed.

class SVScriptNoteTitleUndoObject : public SVScriptNotePropertiesUndoObject {
public:
    using SVScriptNotePropertiesUndoObject::SVScriptNotePropertiesUndoObject;
    std::string GetName() const override;
    void SetUndoData(int kind, std::int64_t value) override;
    const std::string& GetTitle() const { return mTitle; }

private:
    std::unique_ptr<SVScriptNotePropertiesUndoObject> MakeStep() const override;
    void CaptureValue(const SVScriptNote& note) override { mTitle = note.GetName(); }
    void ApplyValue(SVScriptNote& note) override { note.SetName(mTitle); }

    std::string mTitle;
};

class SVScriptNoteEditUndoObject : public SVScriptNotePropertiesUndoObject {
public:
    SVScriptNoteEditUndoObject(int kind, SVScript& script, Dialogs dialogs);
    ~SVScriptNoteEditUndoObject() override;
    std::string GetName() const override;
    void SetUndoData(int kind, std::int64_t value) override;
    // Null until captured.
    const SVGalleyText* GetBodyCopy() const { return mBody.get(); }

private:
    std::unique_ptr<SVScriptNotePropertiesUndoObject> MakeStep() const override;
    // A new rich text with the script's elements, holding a copy of the body.
    void CaptureValue(const SVScriptNote& note) override;
    void ApplyValue(SVScriptNote& note) override;

    std::unique_ptr<SVGalleyText> mBody;
};

class SVScriptNoteColorUndoObject : public SVScriptNotePropertiesUndoObject {
public:
    using SVScriptNotePropertiesUndoObject::SVScriptNotePropertiesUndoObject;
    std::string GetName() const override;
    void SetUndoData(int kind, std::int64_t value) override;
    const SVColor& GetColor() const { return mColor; }

private:
    std::unique_ptr<SVScriptNotePropertiesUndoObject> MakeStep() const override;
    void CaptureValue(const SVScriptNote& note) override { mColor = note.GetColor(); }
    void ApplyValue(SVScriptNote& note) override { note.SetColorValue(mColor); }

    SVColor mColor;
};

class SVScriptNoteTypeUndoObject : public SVScriptNotePropertiesUndoObject {
public:
    using SVScriptNotePropertiesUndoObject::SVScriptNotePropertiesUndoObject;
    std::string GetName() const override;
    void SetUndoData(int kind, std::int64_t value) override;
    const std::string& GetTypeName() const { return mType; }

private:
    std::unique_ptr<SVScriptNotePropertiesUndoObject> MakeStep() const override;
    void CaptureValue(const SVScriptNote& note) override { mType = note.GetType(); }
    void ApplyValue(SVScriptNote& note) override { note.SetTypeValue(mType); }

    std::string mType;
};
