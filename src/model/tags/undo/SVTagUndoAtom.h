#pragma once

#include <memory>

class SVScript;
class SVTagManager;

// One recorded change of a script's tag data inside a tags undo step. Record copies the state the
// tag manager reported before the change; Perform puts that state back and answers the atom that
// takes the perform back again (owned by the caller), so that one kind of atom serves for undo
// and for redo.
class SVTagUndoAtom {
public:
    SVTagUndoAtom(SVScript& script, int code) : mScript(&script), mCode(code) {}
    virtual ~SVTagUndoAtom() = default;
    SVTagUndoAtom(const SVTagUndoAtom&) = delete;
    SVTagUndoAtom& operator=(const SVTagUndoAtom&) = delete;

    // The reported state for the atom's code (the record type of SVTagUndoRecords.h).
    virtual void Record(const void* data) = 0;
    virtual std::unique_ptr<SVTagUndoAtom> Perform() = 0;

    SVScript& GetScript() const { return *mScript; }
    int GetCode() const { return mCode; }

    // The atom for a code the tag manager reports, or null for any other code.
    static std::unique_ptr<SVTagUndoAtom> Make(SVScript& script, int code);

protected:
    SVTagManager& GetManager() const;
    // Posts the notification with the script text as sender.
    void Post(const char* name) const;

private:
    SVScript* mScript;
    int mCode;
};
