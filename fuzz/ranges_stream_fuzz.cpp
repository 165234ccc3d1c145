// Arbitrary bytes read as a stored range list (the ignored places of the format assistant), once
// straight from the stream and once as the content of an object block. A read either completes
// or raises "Corrupted file" and leaves the list and its flag as they were; a list that reads
// writes bytes that read back to the same list, and normalizing keeps only ranges that hold text.
#include "core/geometry/SVGenericRange.h"
#include "core/kernel/SVException.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/text/ranges/SVSmartRanges.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Ranges = SVSmartRanges<SVGenericRange<int>>;

std::string Written(const Ranges& ranges)
{
    SVMemObject block;
    {
        SVOStream out(block);
        ranges.Write(out);
    }
    return std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<std::size_t>(block.GetSize()));
}

std::vector<SVGenericRange<int>> ListOf(const Ranges& ranges) { return {ranges.begin(), ranges.end()}; }

void ReadOnce(const std::uint8_t* data, std::size_t size, bool inObject)
{
    SVMemObject block;
    if (inObject) {
        SVOStream out(block);
        out.WriteInt(static_cast<int>(size));
    }
    block.Write(data, static_cast<int>(size));
    block.SetPosition(0);
    SVIStream in(block);
    Ranges ranges(std::vector<SVGenericRange<int>>{{5, 6}, {1, 2}});
    const std::vector<SVGenericRange<int>> before = ListOf(ranges);
    try {
        if (inObject)
            in.ReadObject(ranges);
        else
            ranges.Read(in);
    } catch (const SVException&) {
        if (ListOf(ranges) != before || ranges.GetFlag())
            std::abort();
        return;
    }
    const std::string first = Written(ranges);
    SVMemObject again;
    again.Write(first.data(), static_cast<int>(first.size()));
    again.SetPosition(0);
    SVIStream reread(again);
    Ranges copy;
    copy.Read(reread);
    if (ListOf(copy) != ListOf(ranges) || copy.GetFlag() != ranges.GetFlag() || Written(copy) != first)
        std::abort();
    copy.Normalize();
    for (const SVGenericRange<int>& range : copy) {
        if (!(range.start < range.end))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (std::size_t{1} << 20))
        return 0;
    ReadOnce(data, size, false);
    ReadOnce(data, size, true);
    return 0;
}
