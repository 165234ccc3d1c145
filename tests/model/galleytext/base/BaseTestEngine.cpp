/*
 * Builds and reads engine documents for the base layer's tests, on the engine that the test
 * executable shares. Constructing a BaseTestEngine makes sure that engine is running, so one must
 * exist before a BaseTestDocument asks it for its globals. Each document owns its memory_ref from
 * gal_new to gal_dispose.
 */
#include "model/galleytext/base/BaseTestEngine.h"

#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/base/GalleyEngine.h"

BaseTestEngine::BaseTestEngine() { GalleyEngineTestStartUp::Ensure(); }

memory_manager* BaseTestEngine::manager() { return GalleyEngine::GetMemoryManager(); }

engine_globals* BaseTestEngine::globals() { return GalleyEngine::GetGlobals(); }

BaseTestDocument::BaseTestDocument(BaseTestEngine& engine)
    : mRef(gal_new(engine.globals(), gal_shared_port, nullptr, nullptr, nullptr, 0))
{
}

BaseTestDocument::~BaseTestDocument() { gal_dispose(mRef); }

void BaseTestDocument::append(const std::u16string& text)
{
    auto* doc = static_cast<galley_rec*>(gal_lock_memory(mRef));
    // Inserting at text_size, read from the locked record, places the units after the existing
    // text.
    gal_insert_raw(doc, text.data(), int64_t(text.size()), doc->text_size, nullptr, 0);
    gal_unlock_memory(mRef);
}

std::u16string BaseTestDocument::text() const
{
    auto* doc = static_cast<galley_rec*>(gal_lock_memory(mRef));
    std::u16string all;
    const auto* blocks = static_cast<const text_block*>(gal_lock_memory(doc->text_blocks));
    // The locks nest: record, block array, then one block's units, each released before the one
    // around it. A block without text is skipped.
    for (int64_t i = 0; i < gal_get_memory_size(doc->text_blocks); ++i) {
        if (memory_ref units = blocks[i].text) {
            all.append(static_cast<const char16_t*>(gal_lock_memory(units)), size_t(gal_get_memory_size(units)));
            gal_unlock_memory(units);
        }
    }
    gal_unlock_memory(doc->text_blocks);
    gal_unlock_memory(mRef);
    return all;
}

void BaseTestDocument::set_space_before(int64_t start, int64_t end, int64_t space_before)
{
    par_info value{};
    par_info mask{};
    value.spacing_before = space_before;
    // All bits set selects this field; the zeros elsewhere in the mask leave the other settings
    // alone.
    mask.spacing_before = -1;
    const gal_select_pair range{start, end};
    gal_set_par_info(mRef, &range, &value, &mask, 0);
}
