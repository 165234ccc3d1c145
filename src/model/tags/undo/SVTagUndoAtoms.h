#pragma once

#include "model/tags/SVTagCategory.h"
#include "model/tags/SVTagDefinition.h"
#include "model/tags/SVTagUndoRecords.h"
#include "model/tags/undo/SVTagUndoAtom.h"

#include <cstdint>

// The eight kinds of tags undo atom. Each keeps a copy of what the tag manager reported and, when
// performed, answers an atom of its own kind holding the state it replaced (with the opposite
// "was removed" flag where the kind has one).

// A category added (1077) or removed (1080).
class SVTagCategoryUndoAtom : public SVTagUndoAtom {
public:
    SVTagCategoryUndoAtom(SVScript& script, int code, bool wasRemoved)
        : SVTagUndoAtom(script, code), mWasRemoved(wasRemoved) {}
    void Record(const void* data) override;
    // A removed category comes back under its identifier, style and sort number, its name made
    // unique ("_1", "_2" …) when another category took it meanwhile.
    std::unique_ptr<SVTagUndoAtom> Perform() override;

private:
    SVTagCategory mCategory;
    bool mWasRemoved;
};

// A category before a change (1078, and a reorder 1079).
class SVTagCategoryEditUndoAtom : public SVTagUndoAtom {
public:
    using SVTagUndoAtom::SVTagUndoAtom;
    void Record(const void* data) override;
    std::unique_ptr<SVTagUndoAtom> Perform() override;

private:
    SVTagCategory mCategory;
};

// A definition added (1090) or removed (1092), links included.
class SVTagDefinitionUndoAtom : public SVTagUndoAtom {
public:
    SVTagDefinitionUndoAtom(SVScript& script, int code, bool wasRemoved)
        : SVTagUndoAtom(script, code), mWasRemoved(wasRemoved) {}
    void Record(const void* data) override;
    std::unique_ptr<SVTagUndoAtom> Perform() override;

private:
    SVTagDefinition mDefinition;
    bool mWasRemoved;
};

// A definition before a change (1091).
class SVTagDefEditUndoAtom : public SVTagUndoAtom {
public:
    using SVTagUndoAtom::SVTagUndoAtom;
    void Record(const void* data) override;
    std::unique_ptr<SVTagUndoAtom> Perform() override;

private:
    SVTagDefinition mDefinition;
};

// A definition appended to (1093) or taken out of (1094) a tag instance.
class SVDefInTagUndoAtom : public SVTagUndoAtom {
public:
    SVDefInTagUndoAtom(SVScript& script, int code, bool wasRemoved)
        : SVTagUndoAtom(script, code), mWasRemoved(wasRemoved) {}
    void Record(const void* data) override;
    std::unique_ptr<SVTagUndoAtom> Perform() override;

private:
    SVTagInstanceRecord mRecord;
    bool mWasRemoved;
};

// A tag instance made (1095) or removed (1096).
class SVTagListEntryUndoAtom : public SVTagUndoAtom {
public:
    SVTagListEntryUndoAtom(SVScript& script, int code, bool wasRemoved)
        : SVTagUndoAtom(script, code), mWasRemoved(wasRemoved) {}
    void Record(const void* data) override;
    std::unique_ptr<SVTagUndoAtom> Perform() override;

private:
    std::uint16_t mTagNumber = 0;
    bool mWasRemoved;
};

// A link added (1098) or removed (1097).
class SVTagDefLinkUndoAtom : public SVTagUndoAtom {
public:
    SVTagDefLinkUndoAtom(SVScript& script, int code, bool wasRemoved)
        : SVTagUndoAtom(script, code), mWasRemoved(wasRemoved) {}
    void Record(const void* data) override;
    std::unique_ptr<SVTagUndoAtom> Perform() override;

private:
    SVTagLinkRecord mLink;
    bool mWasRemoved;
};

// A tag number written into a range (1099): the number the range carried before, the range, and
// the text that holds it. A run of a dual-dialogue column is kept by the dual dialogue's position
// and the column, and written back into that column through the script (into the dual
// dialogue's record), never into the script text at the column's offsets.
class SVTagnumUndoAtom : public SVTagUndoAtom {
public:
    using SVTagUndoAtom::SVTagUndoAtom;
    void Record(const void* data) override;
    std::unique_ptr<SVTagUndoAtom> Perform() override;

private:
    SVTagNumberRecord mRecord{0, {0x7fffffff, 0x7fffffff}, nullptr};
};
