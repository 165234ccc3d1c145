#pragma once

#include "galley/records/gal_engine.h"

#include <string>

// The text engine for the tests of the base layer: the test executable's engine, started as the
// program starts it (GalleyEngineTestStartUp), and documents made from it.
class BaseTestEngine {
public:
    BaseTestEngine();
    BaseTestEngine(const BaseTestEngine&) = delete;
    BaseTestEngine& operator=(const BaseTestEngine&) = delete;

    memory_manager* manager();
    engine_globals* globals();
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
