// Arbitrary bytes read as the script clipboard's own forms, which any process can put on the
// clipboard or a drag: a script scrap (the version first), whole copied scenes, and one embedded
// image record, and the ids of dragged board items. A read either completes or raises
// "Corrupted file"; a failed scene read leaves the scene scrap as it was; what was read is written
// again and its text measured; the dual dialogues of a scrap that reads are read as a paste reads
// them first (older ones converted); item ids written again read back the same.
#include "core/kernel/SVException.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "model/galleytext/embeds/SVEmbeddedImage.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scrap/SVEmbeddedImageToText.h"
#include "model/scrap/SVSceneCopyScrap.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/scripttext/dualdialogue/SVDualDialogueScrapConversion.h"
#include "model/scripttext/paste/SVItemBoxData.h"

#include "fuzz_model_target.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

void fuzz_one_input(const std::uint8_t* data, std::size_t size)
{
    const SVMemObject bytes = fuzz_bytes(data, size);

    SVSPScrapText scrap;
    if (fuzz_read_stream(bytes, [&scrap](SVIStream& in) { scrap.Read(in); })) {
        (void)scrap.GetSpeakingCharacter();
        // A scrap may arrive without a text (the paste then does nothing); it is written back so.
        fuzz_write_again(scrap);
        if (SVGalleyText* text = scrap.GetText()) {
            (void)text->GetTextSize();
            try {
                if (scrap.GetStreamVersion() <= 11)
                    ConvertOlderDualDialogues(*text, scrap.GetStreamVersion());
                else
                    CheckDualDialogues(*text);
            } catch (const SVException&) {
            }
        }
    }

    SVSceneCopyScrap scenes;
    const std::uint64_t before = scenes.GetSource();
    if (fuzz_read_stream(bytes, [&scenes](SVIStream& in) { scenes.Read(in); })) {
        (void)scenes.GetText();
        fuzz_write_again(scenes);
    } else if (scenes.GetSceneCount() != 0 || scenes.GetSource() != before) {
        std::abort();
    }

    SVEmbeddedImageToText image;
    if (fuzz_read_stream(bytes, [&image](SVIStream& in) { image.Read(in); })) {
        if (SVEmbeddedImage* built = image.GetImage())
            (void)built->GetImageData();
        fuzz_write_again(image);
    }

    std::vector<SVUUID> items;
    try {
        items = SVItemBoxData::Read(bytes);
    } catch (const SVException&) {
        return;
    }
    SVMemObject again;
    SVItemBoxData::Write(items, again);
    if (SVItemBoxData::Read(again) != items)
        std::abort();
}
