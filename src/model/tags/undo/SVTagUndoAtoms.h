#pragma once

#include "model/tags/SVTagCategory.h"
#include "model/tags/SVTagDefinition.h"
#include "model/tags/SVTagUndoRecords.h"
#include "model/tags/undo/SVTagUndoAtom.h"

#include <cstdint>
#include <memory>

// The eight kinds of tags undo atom. Each keeps a copy of the record the tag manager reported
// (State) and, where the kind has one, whether the change took the item out; when performed it
// answers an atom of its own kind holding the state it replaced, the flag turned.
template <class State>
class SVTagStateUndoAtom : public SVTagUndoAtom {
public:
    SVTagStateUndoAtom(SVScript& script, int code, bool wasRemoved = false)
        : SVTagUndoAtom(script, code), mWasRemoved(wasRemoved) {}
    void Record(const void* data) override { mState = *static_cast<const State*>(data); }

protected:
    template <class Atom>
    std::unique_ptr<SVTagUndoAtom> Reverse(const State& state) const
    {
        auto reverse = std::make_unique<Atom>(GetScript(), GetCode(), !mWasRemoved);
        static_cast<SVTagStateUndoAtom&>(*reverse).mState = state;
        return reverse;
    }

    State mState{};
    bool mWasRemoved;
};

// A category added (1077) or removed (1080). A removed category comes back under its identifier,
// style and sort number, its name made unique ("_1", "_2" …) when another category took it
// meanwhile.
class SVTagCategoryUndoAtom : public SVTagStateUndoAtom<SVTagCategory> {
public:
    using SVTagStateUndoAtom::SVTagStateUndoAtom;
    std::unique_ptr<SVTagUndoAtom> Perform() override;
};

// A category before a change (1078, and a reorder 1079).
class SVTagCategoryEditUndoAtom : public SVTagStateUndoAtom<SVTagCategory> {
public:
    using SVTagStateUndoAtom::SVTagStateUndoAtom;
    std::unique_ptr<SVTagUndoAtom> Perform() override;
};

// A definition added (1090) or removed (1092), links included.
class SVTagDefinitionUndoAtom : public SVTagStateUndoAtom<SVTagDefinition> {
public:
    using SVTagStateUndoAtom::SVTagStateUndoAtom;
    std::unique_ptr<SVTagUndoAtom> Perform() override;
};

// A definition before a change (1091).
class SVTagDefEditUndoAtom : public SVTagStateUndoAtom<SVTagDefinition> {
public:
    using SVTagStateUndoAtom::SVTagStateUndoAtom;
    std::unique_ptr<SVTagUndoAtom> Perform() override;
};

// A definition appended to (1093) or taken out of (1094) a tag instance.
class SVDefInTagUndoAtom : public SVTagStateUndoAtom<SVTagInstanceRecord> {
public:
    using SVTagStateUndoAtom::SVTagStateUndoAtom;
    std::unique_ptr<SVTagUndoAtom> Perform() override;
};

// A tag instance made (1095) or removed (1096).
class SVTagListEntryUndoAtom : public SVTagStateUndoAtom<std::uint16_t> {
public:
    using SVTagStateUndoAtom::SVTagStateUndoAtom;
    std::unique_ptr<SVTagUndoAtom> Perform() override;
};

// A link added (1098) or removed (1097).
class SVTagDefLinkUndoAtom : public SVTagStateUndoAtom<SVTagLinkRecord> {
public:
    using SVTagStateUndoAtom::SVTagStateUndoAtom;
    std::unique_ptr<SVTagUndoAtom> Perform() override;
};

// A tag number written into a range (1099): the number the range carried before, the range, and
// the text that holds it. A run of a dual-dialogue column is kept by the dual dialogue's position
// and the column, and written back into that column through the script (into the dual
// dialogue's record), never into the script text at the column's offsets.
class SVTagnumUndoAtom : public SVTagStateUndoAtom<SVTagNumberRecord> {
public:
    using SVTagStateUndoAtom::SVTagStateUndoAtom;
    void Record(const void* data) override;
    std::unique_ptr<SVTagUndoAtom> Perform() override;
};
