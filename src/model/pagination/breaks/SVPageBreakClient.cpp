#include "model/pagination/breaks/SVPageBreakClient.h"

#include "model/galleytext/wrapper/SVGalleyWrapper.h"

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
