// Arbitrary bytes read as the stored forms of the script notes, as the script clipboard (which
// any process can fill) and the script data hand them over: a list of clipboard note items in the
// current and the older form, one note, and the note manager's definitions. A read either
// completes or raises "Corrupted file"; what was read is written again, and a failed manager read
// leaves the manager as it was.
#include "core/kernel/SVException.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/streams/SVStreamObjectVector.h"
#include "model/galleytext/startup/GalleyEngineStartUp.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/notes/SVSPScrapNoteScrapItem.h"
#include "model/notes/SVScriptNote.h"
#include "model/notes/SVScriptNoteMgr.h"

#include "fuzz_fontconfig_exit.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

template <class Read>
void ReadAt(const SVMemObject& bytes, int version, Read read)
{
    SVMemObject block(bytes);
    block.SetPosition(0);
    SVIStream in(block);
    in.SetVersion(version);
    try {
        read(in);
    } catch (const SVException&) {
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

    for (const int version : {SVStreamObject::kCurrentStreamVersion, 11}) {
        std::vector<SVSPScrapNoteScrapItem> items;
        ReadAt(bytes, version, [&items](SVIStream& in) { SVStreamObjectVector<SVSPScrapNoteScrapItem>(items).Read(in); });
        for (const SVSPScrapNoteScrapItem& item : items) {
            (void)item.GetNote().GetBody()->GetTextSize();
            WriteAgain(item);
        }
    }

    SVScriptNote note(3);
    ReadAt(bytes, SVStreamObject::kCurrentStreamVersion, [&note](SVIStream& in) { note.Read(in); });
    WriteAgain(note);

    SVScriptNoteMgr manager(nullptr);
    manager.SetNotesHidden(true);
    ReadAt(bytes, SVStreamObject::kCurrentStreamVersion, [&manager](SVIStream& in) {
        try {
            manager.Read(in);
        } catch (const SVException&) {
            if (!manager.AreNotesHidden() || !manager.GetNoteDefinitions().empty())
                std::abort();
            throw;
        }
    });
    (void)manager.GetCurrentDefinitionIndex();
    WriteAgain(manager);
    return 0;
}
