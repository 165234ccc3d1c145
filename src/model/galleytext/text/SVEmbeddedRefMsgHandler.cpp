/*
 * Holds the process-wide maker behind a mutex, builds handlers from a copy of it, and gives the
 * optional operations their do-nothing defaults.
 */
#include "model/galleytext/text/SVEmbeddedRefMsgHandler.h"

#include <mutex>

namespace {

// Texts may be made on workers; the maker is set at start-up and shut-down.
struct DefaultMaker {
    std::mutex mutex;
    SVEmbeddedRefMsgHandler::Maker maker;
};

DefaultMaker& TheDefaultMaker()
{
    // Built on the first call, which the language makes thread-safe, so use during static
    // initialisation elsewhere works too.
    static DefaultMaker maker;
    return maker;
}

} // namespace

void SVEmbeddedRefMsgHandler::SetDefaultMaker(Maker maker)
{
    DefaultMaker& holder = TheDefaultMaker();
    std::scoped_lock lock(holder.mutex);
    holder.maker = std::move(maker);
}

SVEmbeddedRefMsgHandler::Maker SVEmbeddedRefMsgHandler::GetDefaultMaker()
{
    DefaultMaker& holder = TheDefaultMaker();
    std::scoped_lock lock(holder.mutex);
    // The copy is complete before the lock is released, so a concurrent SetDefaultMaker cannot
    // change what the caller holds.
    return holder.maker;
}

std::unique_ptr<SVEmbeddedRefMsgHandler> SVEmbeddedRefMsgHandler::MakeDefault()
{
    // Called outside the lock: a maker may make texts of its own.
    const Maker maker = GetDefaultMaker();
    return maker ? maker() : nullptr;
}

SVEmbeddedRefMsgHandler::~SVEmbeddedRefMsgHandler() = default;

void SVEmbeddedRefMsgHandler::DidDuplicate(int, SVGalleyText&, gal_embed_rec*) {}

void SVEmbeddedRefMsgHandler::ReleaseAll(SVGalleyText&) {}

bool SVEmbeddedRefMsgHandler::InitializeDblClickHandler(SVGalleyText&, const SVGenericPoint<int>&)
{
    // Without this reset, a function set for an earlier press would still answer
    // HasDblClickHandler.
    mDblClickFunction = nullptr;
    return false;
}

bool SVEmbeddedRefMsgHandler::HasDblClickHandler() const
{
    return static_cast<bool>(mDblClickFunction);
}

SVGenericPoint<int> SVEmbeddedRefMsgHandler::HandleRightClick(SVGalleyText&, const SVGenericPoint<int>& point)
{
    return point;
}
