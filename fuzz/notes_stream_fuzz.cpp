// Arbitrary bytes read as the stored forms of the script notes, as the script clipboard (which
// any process can fill) and the script data hand them over: a list of clipboard note items in the
// current and the older form, one note, and the note manager's definitions. A read either
// completes or raises "Corrupted file"; what was read is written again, and a failed manager read
// leaves the manager as it was.
#include "core/kernel/SVException.h"
#include "core/streams/objects/SVStreamObjectVector.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/notes/SVSPScrapNoteScrapItem.h"
#include "model/notes/SVScriptNote.h"
#include "model/notes/SVScriptNoteMgr.h"

#include "fuzz_model_target.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

void fuzz_one_input(const std::uint8_t* data, std::size_t size)
{
    const SVMemObject bytes = fuzz_bytes(data, size);

    for (const int version : {SVStreamObject::kCurrentStreamVersion, 11}) {
        std::vector<SVSPScrapNoteScrapItem> items;
        (void)fuzz_read_stream(
            bytes, [&items](SVIStream& in) { SVStreamObjectVector<SVSPScrapNoteScrapItem>(items).Read(in); }, version);
        for (const SVSPScrapNoteScrapItem& item : items) {
            (void)item.GetNote().GetBody()->GetTextSize();
            fuzz_write_again(item);
        }
    }

    SVScriptNote note(3);
    (void)fuzz_read_stream(bytes, [&note](SVIStream& in) { note.Read(in); });
    fuzz_write_again(note);

    SVScriptNoteMgr manager(nullptr);
    manager.SetNotesHidden(true);
    (void)fuzz_read_stream(bytes, [&manager](SVIStream& in) {
        try {
            manager.Read(in);
        } catch (const SVException&) {
            if (!manager.AreNotesHidden() || !manager.GetNoteDefinitions().empty())
                std::abort();
            throw;
        }
    });
    (void)manager.GetCurrentDefinitionIndex();
    fuzz_write_again(manager);
}
