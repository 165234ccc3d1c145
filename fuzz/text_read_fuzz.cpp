// Arbitrary bytes read as the stream form of a text object, as the program reads texts from its
// files and the clipboard: the engine file with the program's embedded objects (pictures, header
// fields), served by the program's embed callback after the engine start-up. A text that reads is
// measured with its objects, edited through the text object's calls (each undone), laid out and
// written again; a read that fails raises and is done.
#include "core/kernel/SVException.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/galleytext/text/SVGalleyText.h"

#include "fuzz_model_target.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Edit(SVGalleyText& text)
{
    SVUndoMgr undo;
    text.SetOwnerUndoMgr(&undo);
    // An object whose data is damaged is reported as such ("Corrupted file") when it is decoded.
    try {
        text.VisitEmbeddedRefs(0, {0, text.GetTextSize(), false}, [](SVEmbeddedRef& object, int) {
            (void)object.GetSize(nullptr);
            (void)object.GetText(0);
        });
    } catch (const SVException&) {
    }
    const int size = text.GetTextSize();
    text.SetText("typed\rin", SVRangeSpec(size / 2, size / 2), false, false);
    text.SetParagraphDesc(SVParagraphDesc::OnlyAlignment(SVParagraphSpec::kAlignCenter), SVRangeSpec(0, size / 3));
    text.DeleteText(SVRangeSpec(1, text.GetTextSize() / 2), 0);
    text.Relayout(SVDocumentRangeSpec());
    while (undo.CanUndo())
        undo.Undo();
    text.Relayout(SVDocumentRangeSpec());
    text.SetOwnerUndoMgr(nullptr);
    fuzz_write_again(text);
}

} // namespace

void fuzz_one_input(const std::uint8_t* data, std::size_t size)
{
    SVGalleyText text;
    if (fuzz_read_stream(fuzz_bytes(data, size), [&text](SVIStream& in) { text.Read(in); }))
        Edit(text);
}
