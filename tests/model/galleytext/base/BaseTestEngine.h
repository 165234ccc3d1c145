#pragma once

#include "galley/records/gal_engine.h"

#include <string>

// A text engine for the tests of the base layer: a memory manager and globals of its own, handed
// to the engine accessor for the extent of a test, and documents made from them.
class BaseTestEngine {
public:
    BaseTestEngine();
    ~BaseTestEngine();
    BaseTestEngine(const BaseTestEngine&) = delete;
    BaseTestEngine& operator=(const BaseTestEngine&) = delete;

    memory_manager* manager() { return &mManager; }
    engine_globals* globals() { return &mGlobals; }

private:
    memory_manager mManager{};
    engine_globals mGlobals{};
};

// One engine document, disposed of at the end.
class BaseTestDocument {
public:
    explicit BaseTestDocument(BaseTestEngine& engine);
    ~BaseTestDocument();
    BaseTestDocument(const BaseTestDocument&) = delete;
    BaseTestDocument& operator=(const BaseTestDocument&) = delete;

    memory_ref ref() const { return mRef; }
    // Appends through the raw edits (no layout, no drawing).
    void append(const std::u16string& text);
    std::u16string text() const;
    // Gives the paragraphs holding [start, end) a paragraph format of their own (a copy of the
    // first with `space_before` changed), so that each keeps a run entry.
    void set_space_before(int64_t start, int64_t end, int64_t space_before);

private:
    memory_ref mRef;
};
