#pragma once

#include "galley/records/gal_engine.h"

#include <memory>

class SVGraphics;

// Points an engine document's drawing port at the platform graphics of an SVGraphics, so that
// the engine draws there. As an object it does so for its lifetime and then gives the document
// back the port it had; AttachPort alone leaves the port in place until the next attachment.
//
// The engine's port holds a plain pointer to its drawing context; the contexts made here are
// kept, one per document, for as long as the document's port can use them: until the document
// is attached to other graphics, its swapper restores the port before, DetachPort is called, or
// the document is found disposed of when another of its engine's documents is attached.
// Main thread only.
class SVGraphicsSwapper {
public:
    SVGraphicsSwapper(memory_ref document, const SVGraphics& graphics);
    ~SVGraphicsSwapper();
    SVGraphicsSwapper(SVGraphicsSwapper&& other) noexcept;
    SVGraphicsSwapper& operator=(SVGraphicsSwapper&&) = delete;
    SVGraphicsSwapper(const SVGraphicsSwapper&) = delete;
    SVGraphicsSwapper& operator=(const SVGraphicsSwapper&) = delete;

    memory_ref GetGalleyRef() const { return mDocument; }

    // Does nothing when the graphics has no platform implementation or the document's port
    // already draws into it; otherwise opens a new port record over it, as high as the graphics'
    // bounds, and installs it (the port origin and the other values the document keeps in its
    // port stay). Raises SVException when the engine runs out of memory.
    static void AttachPort(memory_ref document, const SVGraphics& graphics);
    // Leaves the document's port without a drawing context (it draws nothing) and frees the one
    // attached to it; for an owner that is about to dispose of the document.
    static void DetachPort(memory_ref document);
    // Whether the document's port draws into that graphics' platform implementation.
    static bool UsesGraphics(memory_ref document, const SVGraphics& graphics);

private:
    struct Kept;

    memory_ref mDocument;
    std::unique_ptr<Kept> mKept; // null when nothing was attached
};
