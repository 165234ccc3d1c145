#pragma once

#include "galley/records/gal_engine.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/base/GalleyEngine.h"
#include "model/galleytext/graphics/SVGraphicsSwapper.h"

#include <string>
#include <vector>

// Engine documents of the test executable's engine, detached from their graphics and disposed
// of at the end of the test.
class GraphicsTestEngine : public GalleyEngineFixture {
protected:
    ~GraphicsTestEngine() override {
        for (memory_ref document : mDocuments) {
            SVGraphicsSwapper::DetachPort(document);
            gal_dispose(document);
        }
    }

    static engine_globals* Globals() { return GalleyEngine::GetGlobals(); }

    // A document on the globals' shared port whose page and visible areas are 300 by 200 points.
    memory_ref NewDocument() {
        const rectangle area{co_ordinate{0, 0}, co_ordinate{200, 300}};
        const memory_ref shape = gal_rect_to_shape(GalleyEngine::GetMemoryManager(), &area);
        const memory_ref document = gal_new(Globals(), gal_shared_port, shape, shape, nullptr, 0);
        gal_dispose_memory(shape);
        mDocuments.push_back(document);
        return document;
    }
    // A document holding the text.
    memory_ref NewDocument(const std::u16string& text) {
        const memory_ref document = NewDocument();
        gal_insert(document, text.data(), static_cast<int64_t>(text.size()), 0, 0, 0, gal_draw_none);
        return document;
    }
    // Disposes of a document before the end of the test, leaving its attached context behind.
    void Dispose(memory_ref document) {
        std::erase(mDocuments, document);
        gal_dispose(document);
    }

    static gal_port Port(memory_ref document) {
        auto* doc = static_cast<galley_rec*>(gal_lock_memory(document));
        const gal_port port = doc->port;
        gal_unlock_memory(document);
        return port;
    }

    std::vector<memory_ref> mDocuments;
};
