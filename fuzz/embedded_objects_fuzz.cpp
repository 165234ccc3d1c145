// Arbitrary bytes read as the stored forms of a dual dialogue and of an omitted scene, which
// come from files and the clipboard (the first byte picks the stream version, 9 to 13). A read
// either completes or raises "Corrupted file" and leaves the object as it was; what was read is
// written again, and a dual dialogue is measured and hit-tested.
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"
#include "model/scripttext/omitted/SVEmbeddedOmittedScene.h"

#include "fuzz_model_target.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool ReadFrom(const SVMemObject& bytes, int version, SVStreamObject& object)
{
    return fuzz_read_stream(bytes, [&object](SVIStream& in) { object.Read(in); }, version);
}

} // namespace

void fuzz_one_input(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return;
    const int version = 9 + data[0] % 5;
    const SVMemObject bytes = fuzz_bytes(data + 1, size - 1);

    SVEmbeddedDualDialogue dual(nullptr);
    const std::string held = dual.GetText(2);
    if (ReadFrom(bytes, version, dual)) {
        (void)dual.GetSize(nullptr);
        (void)dual.GetPositionAtPoint(SVGenericPoint<int>(3, 3));
        fuzz_write_again(dual);
    } else if (dual.GetText(2) != held || dual.GetWidth() != 1) {
        std::abort();
    }

    SVEmbeddedOmittedScene omitted;
    if (ReadFrom(bytes, version, omitted)) {
        (void)omitted.GetText().GetTextSize();
        fuzz_write_again(omitted);
    } else if (omitted.GetText().GetTextSize() != 0 || omitted.GetKind() != kEmbeddedOmittedScene) {
        std::abort();
    }
    SVEmbeddedDualDialogue::ClearCaches();
}
