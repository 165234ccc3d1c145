#pragma once

#include "model/scripttext/SVSPTextUndoMakers.h"
#include "model/scripttext/undo/SVScrivoraGalleyUndo.h"

#include <memory>
#include <string>

// The undo step of omitting a scene (type 1023): the script text's step, undone with the
// display of hidden text switched the other way for the duration and the scene list rebuilt at
// once after, so that the restored scene and its omitted neighbours are laid out and listed.
class SVOmitSceneUndoObject : public SVScrivoraGalleyUndo {
public:
    static constexpr int kUndoType = 1023;

    explicit SVOmitSceneUndoObject(SVSPText& text);
    ~SVOmitSceneUndoObject() override;

    // Nothing without a script text.
    std::unique_ptr<SVUndoObject> Perform() override;
    // String 552 of the product's strings (the base name when the tables have none).
    std::string GetName() const override;

    // Adds the maker of this step for type 1023 to a script text's table, unless the type has one.
    static void Attach(SVSPTextUndoMakers& makers);
};
