// Arbitrary bytes read as the script text's paragraph-run array (the runs of the script clipboard
// and of the binary script data): the first byte picks the stream version (below 10 the runs are
// in their older sequential form), the rest is the array. A read either completes or raises
// "Corrupted file" and leaves the runs it had; runs that read write bytes that read back to the
// same bytes.
#include "core/kernel/SVException.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/runs/SVSPParagraphDataMgr.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

std::string WrittenRuns(const SVSPParagraphDataMgr& manager)
{
    SVMemObject block;
    {
        SVOStream out(block);
        manager.Write(out);
    }
    return std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<std::size_t>(block.GetSize()));
}

void ReadRuns(SVSPParagraphDataMgr& manager, const void* data, std::size_t size, std::int32_t version)
{
    SVMemObject block;
    block.Write(data, static_cast<int>(size));
    block.SetPosition(0);
    SVIStream in(block);
    in.SetVersion(version);
    manager.Read(in);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > (std::size_t{1} << 20))
        return 0;
    const std::int32_t version = data[0] % 2 == 0 ? 13 : 9;
    SVSPParagraphDataMgr manager;
    manager.NewParagraphRun(SVPositionSpec(0));
    try {
        ReadRuns(manager, data + 1, size - 1, version);
    } catch (const SVException&) {
        // Damaged data leaves the runs as they were.
        if (manager.GetRunCount() != 1)
            std::abort();
        return 0;
    }
    for (const SVSPParagraphRun& run : manager.GetRuns()) {
        if (run.GetCurrentAltIndex() < 0 || run.GetCurrentAltIndex() > static_cast<int>(run.GetAltIds().size()))
            std::abort();
    }
    const std::string first = WrittenRuns(manager);
    SVSPParagraphDataMgr again;
    ReadRuns(again, first.data(), first.size(), 13);
    if (WrittenRuns(again) != first)
        std::abort();
    return 0;
}
