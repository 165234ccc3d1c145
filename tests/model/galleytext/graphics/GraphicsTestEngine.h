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

    // A document on the globals' shared port whose page and visible areas are 300 by 200 points,
    // holding the text.
    memory_ref NewDocument(const std::u16string& text = u"") {
        const memory_ref document = gal_new(Globals(), gal_shared_port, nullptr, nullptr, nullptr, 0);
        mDocuments.push_back(document);
        Fill(document, text);
        return document;
    }
    // Gives the document those areas and the text.
    static void Fill(memory_ref document, const std::u16string& text) {
        const rectangle area{co_ordinate{0, 0}, co_ordinate{200, 300}};
        const memory_ref shape = gal_rect_to_shape(GalleyEngine::GetMemoryManager(), &area);
        gal_set_areas(document, shape, shape, nullptr);
        gal_dispose_memory(shape);
        if (!text.empty())
            gal_insert(document, text.data(), static_cast<int64_t>(text.size()), 0, 0, 0, gal_draw_none);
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
