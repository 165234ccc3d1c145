// Arbitrary bytes read as the stream forms of a multi-page text (the text with its page data), of
// the page data alone (margins, view and the header manager), of a header manager, and of the two
// objects a text embeds, a picture and a header field. A read either completes or raises; what
// reads is written again, and those bytes must read (a picture and a header field to what writes
// the same bytes); a multi-page text that reads is laid out in page view and its pages found.
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/embeds/SVEmbeddedHeaderObject.h"
#include "model/galleytext/embeds/SVEmbeddedImage.h"
#include "model/galleytext/pages/SVMultiPageData.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/galleytext/pages/SVPaper.h"
#include "model/pagination/headers/SVHeaderMgr.h"

#include "fuzz_model_target.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

SVMemObject Written(const SVStreamObject& object)
{
    SVMemObject out;
    SVOStream stream(out);
    object.Write(stream);
    return out;
}

bool SameBytes(const SVMemObject& a, const SVMemObject& b)
{
    return a.GetSize() == b.GetSize() && std::memcmp(a.GetData(), b.GetData(), std::size_t(a.GetSize())) == 0;
}

// What a write of what was read must give when read again.
enum class WrittenAgain {
    kSameBytes, // the bytes it was read from
    kReads,     // bytes that read (the header manager's engine text counts its reads in what it writes)
};

// Reads the bytes into a fresh object; when they read, writes it and reads those bytes into
// another fresh object, which must succeed and write what the check asks. Answers the object read
// first, or null.
template <class Object, class Make>
std::unique_ptr<Object> ReadAndWriteAgain(const SVMemObject& bytes, Make make, WrittenAgain check)
{
    std::unique_ptr<Object> read = make();
    if (!fuzz_read_stream(bytes, [&](SVIStream& in) { read->Read(in); }))
        return nullptr;
    const SVMemObject once = Written(*read);
    std::unique_ptr<Object> again = make();
    if (!fuzz_read_stream(once, [&](SVIStream& in) { again->Read(in); }))
        std::abort();
    const SVMemObject twice = Written(*again);
    if (check == WrittenAgain::kSameBytes && !SameBytes(once, twice))
        std::abort();
    std::unique_ptr<Object> third = make();
    if (!fuzz_read_stream(twice, [&](SVIStream& in) { third->Read(in); }))
        std::abort();
    return read;
}

void Paginate(SVMultiPageText& text)
{
    text.SetPageView();
    text.Relayout(SVDocumentRangeSpec());
    const int pages = text.CountPages(0);
    for (int page = 0; page < pages && page < 4; ++page)
        (void)text.GetRange(SVPageRangeSpec(page));
}

} // namespace

void fuzz_one_input(const std::uint8_t* data, std::size_t size)
{
    static const SVPaper paper{"", 8.5, 11.0};
    const SVMemObject bytes = fuzz_bytes(data, size);
    if (auto text = ReadAndWriteAgain<SVMultiPageText>(
            bytes, [] { return std::make_unique<SVMultiPageText>(nullptr, 0, &paper); }, WrittenAgain::kReads))
        Paginate(*text);
    ReadAndWriteAgain<SVMultiPageData>(bytes, [] { return std::make_unique<SVMultiPageData>(); }, WrittenAgain::kReads);
    ReadAndWriteAgain<SVHeaderMgr>(bytes, [] { return std::make_unique<SVHeaderMgr>(); }, WrittenAgain::kReads);
    ReadAndWriteAgain<SVEmbeddedImage>(
        bytes, [] { return std::make_unique<SVEmbeddedImage>(); }, WrittenAgain::kSameBytes);
    ReadAndWriteAgain<SVEmbeddedHeaderObject>(
        bytes,
        [] {
            return std::make_unique<SVEmbeddedHeaderObject>(
                SVEmbeddedHeaderObject::GetFieldLabel(SVEmbeddedHeaderObject::kPageNumber),
                SVEmbeddedHeaderObject::kPageNumber);
        },
        WrittenAgain::kSameBytes);
}
