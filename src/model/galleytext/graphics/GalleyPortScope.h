#pragma once

#include "galley/records/gal_engine.h"

// Opens the engine document's drawing port for the engine calls that draw or measure inside it:
// the document's port-set bit is raised (the engine draws nothing while it is down) and the
// notification centre holds the notifications posted meanwhile, posting them once when the
// outermost scope ends.
//
// Scopes nest, on one document or on several: the bit is lowered only by the scope that raised
// it, and only the outermost scope of the whole process ends the hold. Main thread only.
class GalleyPortScope {
public:
    // A null document only holds the notifications.
    explicit GalleyPortScope(memory_ref document);
    ~GalleyPortScope();
    GalleyPortScope(const GalleyPortScope&) = delete;
    GalleyPortScope& operator=(const GalleyPortScope&) = delete;

    memory_ref GetGalleyRef() const { return mDocument; }
    // Whether this scope raised the document's bit (false when an outer scope had).
    bool RaisedPortBit() const { return mRaisedBit; }

    // The number of scopes open in the process.
    static int GetOpenCount();

private:
    memory_ref mDocument;
    bool mRaisedBit = false;
};
