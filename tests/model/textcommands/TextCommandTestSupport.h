#pragma once

#include "model/ScriptBuilder.h"
#include "galley/GalleyTestFonts.h"
#include "model/textpanes/TestTextPane.h"

#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoable.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/scripttext/SVSPText.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace textcommandtest {

// The owner of the undo steps of a test script.
class UndoOwner : public SVUndoable {
public:
    SVUndoMgr* GetUndoMgr() const override { return &manager; }
    mutable SVUndoMgr manager;
};

// A script built from rows whose text and script record their undo steps in one manager, with a
// pane over its text.
class UndoableScript {
public:
    UndoableScript(std::initializer_list<ScriptRow> rows) : UndoableScript(std::vector<ScriptRow>(rows), 0) {}
    UndoableScript(const std::vector<ScriptRow>& rows, int)
        : built((GalleyTestFonts::Load(), rows), &owner), pane(built.Text())
    {
        built.Text().SetOwnerUndoMgr(&owner.manager);
    }
    ~UndoableScript() { built.Text().SetOwnerUndoMgr(nullptr); }
    UndoableScript(const UndoableScript&) = delete;
    UndoableScript& operator=(const UndoableScript&) = delete;

    SVSPText& Text() const { return built.Text(); }
    SVUndoMgr& Undo() const { return owner.manager; }
    std::string Plain() const { return PlainTextOf(built.Text()); }
    void Select(int start, int end) const { built.Text().SetSelection(SVRangeSpec(start, end), false); }

    UndoOwner owner;
    ScriptBuilder built;
    TestTextPane pane;
};

} // namespace textcommandtest
