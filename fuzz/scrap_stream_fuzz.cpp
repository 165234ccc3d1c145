// Arbitrary bytes read as the script clipboard's own forms, which any process can put on the
// clipboard or a drag: a script scrap (the version first), whole copied scenes, and one embedded
// image record. A read either completes or raises "Corrupted file"; a failed scene read leaves
// the scene scrap as it was; what was read is written again and its text measured.
#include "core/kernel/SVException.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "model/galleytext/embeds/SVEmbeddedImage.h"
#include "model/galleytext/startup/GalleyEngineStartUp.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scrap/SVEmbeddedImageToText.h"
#include "model/scrap/SVSceneCopyScrap.h"
#include "model/scrap/SVSPScrapText.h"

#include "fuzz_fontconfig_exit.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

template <class Read>
bool ReadFrom(const SVMemObject& bytes, Read read)
{
    SVMemObject block(bytes);
    block.SetPosition(0);
    SVIStream in(block);
    try {
        read(in);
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
    if (size > (std::size_t{1} << 20))
        return 0;
    SVMemObject bytes;
    bytes.Write(data, static_cast<int>(size));

    SVSPScrapText scrap;
    if (ReadFrom(bytes, [&scrap](SVIStream& in) { scrap.Read(in); })) {
        if (SVGalleyText* text = scrap.GetText())
            (void)text->GetTextSize();
        (void)scrap.GetSpeakingCharacter();
        WriteAgain(scrap);
    }

    SVSceneCopyScrap scenes;
    const std::uint64_t before = scenes.GetSource();
    if (ReadFrom(bytes, [&scenes](SVIStream& in) { scenes.Read(in); })) {
        (void)scenes.GetText();
        WriteAgain(scenes);
    } else if (scenes.GetSceneCount() != 0 || scenes.GetSource() != before) {
        std::abort();
    }

    SVEmbeddedImageToText image;
    if (ReadFrom(bytes, [&image](SVIStream& in) { image.Read(in); })) {
        if (SVEmbeddedImage* built = image.GetImage())
            (void)built->GetImageData();
        WriteAgain(image);
    }
    return 0;
}
