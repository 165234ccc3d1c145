#include "model/pagination/breaks/SVPageBreakClient.h"

#include "model/galleytext/wrapper/SVGalleyWrapper.h"
#include "model/pagination/breaks/PageBreakPassJournal.h"

namespace {

// The host text last found to be a client, and that client; cleared when the client goes.
// Pagination runs on the main thread only.
const SVGalleyWrapper* gClientHost = nullptr;
SVPageBreakClient* gClient = nullptr;

} // namespace

SVPageBreakClient::SVPageBreakClient() : mJournal(std::make_unique<PageBreakPassJournal>()) {}

SVPageBreakClient::~SVPageBreakClient()
{
    if (gClient == this) {
        gClient = nullptr;
        gClientHost = nullptr;
    }
}

SVPageBreakClient* SVPageBreakClient::FromDocument(const galley_rec* doc)
{
    SVGalleyWrapper* host = doc ? SVGalleyWrapper::GetHostWrapper(doc) : nullptr;
    if (!host)
        return nullptr;
    if (host == gClientHost)
        return gClient;
    auto* client = dynamic_cast<SVPageBreakClient*>(host);
    if (client) {
        gClientHost = host;
        gClient = client;
    }
    return client;
}

void SVPageBreakClient::SetBreakDialogueAndActionAtSentences(bool on)
{
    if (on == mBreakAtSentences)
        return;
    mBreakAtSentences = on;
    // Installing the same hooks again with invalidation lays the whole text out anew.
    if (const auto* wrapper = dynamic_cast<const SVGalleyWrapper*>(this); wrapper && wrapper->GetGalleyRef()) {
        gal_hook_table hooks{};
        gal_get_hooks(wrapper->GetGalleyRef(), &hooks);
        gal_set_hooks(wrapper->GetGalleyRef(), &hooks, true);
    }
}

void SVPageBreakClient::LowerFirstRepaginatedOffset(std::int64_t offset)
{
    if (mFirstRepaginated < 0 || offset < mFirstRepaginated)
        mFirstRepaginated = static_cast<std::int32_t>(offset);
}

void SVPageBreakClient::LowerFirstLockedBreakOffset(std::int64_t offset)
{
    if (mFirstLockedBreak < 0 || offset < mFirstLockedBreak)
        mFirstLockedBreak = static_cast<std::int32_t>(offset);
}
