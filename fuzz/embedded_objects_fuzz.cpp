// Arbitrary bytes read as the stored forms of a dual dialogue and of an omitted scene, which
// come from files and the clipboard (the first byte picks the stream version, 9 to 13). A read
// either completes or raises "Corrupted file" and leaves the object as it was; what was read is
// written again, and a dual dialogue is measured and hit-tested.
#include "core/kernel/SVException.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "model/galleytext/startup/GalleyEngineStartUp.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"
#include "model/scripttext/omitted/SVEmbeddedOmittedScene.h"

#include "fuzz_fontconfig_exit.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool ReadFrom(const SVMemObject& bytes, int version, SVStreamObject& object)
{
    SVMemObject block(bytes);
    block.SetPosition(0);
    SVIStream in(block);
    in.SetVersion(version);
    try {
        object.Read(in);
        return true;
    } catch (const SVException&) {
        return false;
    }
}

void WriteAgain(const SVStreamObject& object)
{
    SVMemObject out;
    SVOStream stream(out);
    object.Write(stream);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_end_fontconfig_at_exit();
    GalleyEngineStartUp();
    std::atexit([] {
        GalleyEngineShutDown();
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > (std::size_t{1} << 20))
        return 0;
    const int version = 9 + data[0] % 5;
    SVMemObject bytes;
    bytes.Write(data + 1, static_cast<int>(size - 1));

    SVEmbeddedDualDialogue dual(nullptr);
    const std::string held = dual.GetText(2);
    if (ReadFrom(bytes, version, dual)) {
        (void)dual.GetSize(nullptr);
        (void)dual.GetPositionAtPoint(SVGenericPoint<int>(3, 3));
        WriteAgain(dual);
    } else if (dual.GetText(2) != held || dual.GetWidth() != 1) {
        std::abort();
    }

    SVEmbeddedOmittedScene omitted;
    if (ReadFrom(bytes, version, omitted)) {
        (void)omitted.GetText().GetTextSize();
        WriteAgain(omitted);
    } else if (omitted.GetText().GetTextSize() != 0 || omitted.GetKind() != kEmbeddedOmittedScene) {
        std::abort();
    }
    SVEmbeddedDualDialogue::ClearCaches();
    return 0;
}
