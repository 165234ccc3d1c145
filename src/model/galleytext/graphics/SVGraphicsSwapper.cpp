#include "model/galleytext/graphics/SVGraphicsSwapper.h"

#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVGraphicsImp.h"
#include "galley/glue/gal_context.h"
#include "galley/memory/gal_frame.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <utility>
#include <vector>

namespace {

// The contexts of attached ports, one per document. An entry of a document that is gone is
// dropped once no memory of the document's id is left in its manager (ids are never reused);
// entries are checked only against a manager known to be alive.
class AttachedContexts {
public:
    static AttachedContexts& Get() {
        static AttachedContexts contexts;
        return contexts;
    }

    // Makes the context the document's, freeing the one it had; null only frees.
    void Adopt(memory_ref document, int64_t id, memory_manager* manager, std::unique_ptr<gal_context> context) {
        std::unique_ptr<gal_context> previous = Take(document);
        if (context)
            mEntries.push_back(Entry{document, id, manager, std::move(context)});
    }

    std::unique_ptr<gal_context> Take(memory_ref document) {
        auto found = Find(document);
        if (found == mEntries.end())
            return nullptr;
        std::unique_ptr<gal_context> context = std::move(found->context);
        mEntries.erase(found);
        return context;
    }

    void DropDisposed(memory_manager* manager) {
        std::erase_if(mEntries, [manager](const Entry& entry) {
            return entry.manager == manager && entry.id != 0 && gal_memory_id_total(manager, entry.id, true) == 0;
        });
    }

private:
    struct Entry {
        memory_ref document;
        int64_t id;
        memory_manager* manager;
        std::unique_ptr<gal_context> context;
    };

    std::vector<Entry>::iterator Find(memory_ref document) {
        return std::find_if(mEntries.begin(), mEntries.end(),
                            [document](const Entry& entry) { return entry.document == document; });
    }

    std::vector<Entry> mEntries;
};

// The values a document keeps in its port besides the context and the regions.
void CopyKeptValues(const gal_port& from, gal_port& to) {
    to.host_value = from.host_value;
    to.bk_color = from.bk_color;
    to.file_values[0] = from.file_values[0];
    to.file_values[1] = from.file_values[1];
    to.h_resolution = from.h_resolution;
    to.v_resolution = from.v_resolution;
    to.origin = from.origin;
    to.proc_value = from.proc_value;
}

// Installs a new port over the context, keeping the document's own values of the old one, and
// hands the context to the keeper. The old port is closed by the engine.
void InstallPort(memory_ref document, gal_context* context, double height, std::unique_ptr<gal_context> owned) {
    engine_globals* globals = gal_get_globals(document);
    memory_manager* manager = globals->manager;
    const int64_t id = gal_document_memory_id(document);
    gal_port port{};
    {
        gal_frame frame(manager);
        const gal_memory_id_scope scope(manager, id);
        gal_open_port(globals, context, 0, &port);
        frame.pop();
    }
    {
        const gal_locked<galley_rec> doc(document);
        CopyKeptValues(doc->port, port);
    }
    port.height = height;
    gal_set_port(document, &port);
    AttachedContexts::Get().Adopt(document, id, manager, std::move(owned));
}

gal_context* PortContext(memory_ref document) { return gal_locked<galley_rec>(document)->port.context; }

} // namespace

struct SVGraphicsSwapper::Kept {
    gal_context* context;                 // what the port drew into before
    double height;
    std::unique_ptr<gal_context> owned;   // that context, when it was attached here
};

bool SVGraphicsSwapper::UsesGraphics(memory_ref document, const SVGraphics& graphics) {
    const gal_context* context = document ? PortContext(document) : nullptr;
    return context && graphics.GetImp() && context->graphics().GetImp() == graphics.GetImp();
}

void SVGraphicsSwapper::AttachPort(memory_ref document, const SVGraphics& graphics) {
    if (!document || !graphics.GetImp() || UsesGraphics(document, graphics))
        return;
    AttachedContexts::Get().DropDisposed(gal_get_globals(document)->manager);
    auto context = std::make_unique<gal_context>(std::make_shared<SVGraphics>(graphics));
    gal_context* raw = context.get();
    InstallPort(document, raw, graphics.GetImp()->GetBounds().height, std::move(context));
}

void SVGraphicsSwapper::DetachPort(memory_ref document) {
    if (!document || !PortContext(document))
        return;
    InstallPort(document, nullptr, 0, nullptr);
}

SVGraphicsSwapper::SVGraphicsSwapper(memory_ref document, const SVGraphics& graphics) : mDocument(document) {
    if (!document || !graphics.GetImp() || UsesGraphics(document, graphics))
        return;
    auto kept = std::make_unique<Kept>();
    {
        const gal_locked<galley_rec> doc(document);
        kept->context = doc->port.context;
        kept->height = doc->port.height;
    }
    // The context drawn into before stays alive through the scope, whatever is attached meanwhile.
    kept->owned = AttachedContexts::Get().Take(document);
    try {
        AttachPort(document, graphics);
    } catch (...) {
        AttachedContexts::Get().Adopt(document, gal_document_memory_id(document), gal_get_globals(document)->manager,
                                      std::move(kept->owned));
        throw;
    }
    mKept = std::move(kept);
}

SVGraphicsSwapper::SVGraphicsSwapper(SVGraphicsSwapper&& other) noexcept
    : mDocument(std::exchange(other.mDocument, nullptr)), mKept(std::move(other.mKept)) {}

SVGraphicsSwapper::~SVGraphicsSwapper() {
    if (!mKept)
        return;
    try {
        InstallPort(mDocument, mKept->context, mKept->height, std::move(mKept->owned));
    } catch (const std::exception& error) {
        // The port keeps drawing into the graphics of this scope, whose context stays kept.
        std::cerr << "The drawing port could not be restored: " << error.what() << '\n';
    }
}
