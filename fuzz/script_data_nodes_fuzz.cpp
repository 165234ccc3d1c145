// Arbitrary bytes opened as a script document file and loaded into a fresh script document: with
// the paragraphs, the nodes of the script's own data are read in every form the file's version
// selects (navigator and table column settings, the scenes tab and the tags navigator settings,
// note definitions and notes with replies, column subranges, the older in-paragraph and
// unanchored notes, images with their base-85 bytes, macros, Cuewise lists, actors and cast).
// What loads must keep its notes inside the text; it is saved, and the saved text must open and
// load again to the same characters, notes, macros, actors, lists and table settings. The same
// bytes are decoded as base-85 text, whose bytes must encode and decode back to themselves.
#include "core/kernel/SVException.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/cuewise/base/SVCuewiseListKinds.h"
#include "model/documents/SVSPDocument.h"
#include "model/documents/SVSPXMLDocument.h"
#include "model/documents/SVXMLDocumentFactory.h"
#include "model/notes/SVScriptNote.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/notes/SVScriptNoteRun.h"
#include "model/notes/SVScriptNoteRunsMgr.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/streamdata/SVSPTextData.h"
#include "model/xml/SVBase85.h"

#include "fuzz_model_target.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// What a load must give back the same after a save.
struct LoadedScript {
    std::string text;
    int notes = 0;
    std::size_t macros = 0;
    std::size_t actors = 0;
    std::vector<int> lists;
    int tables = 0;

    bool operator==(const LoadedScript&) const = default;
};

LoadedScript Describe(SVSPDocument& document)
{
    SVSPText& text = *document.GetScriptText();
    LoadedScript loaded;
    loaded.text = text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
    loaded.notes = text.GetScriptNoteMgr()->GetNoteCount();
    loaded.macros = text.GetMacros().size();
    loaded.actors = text.GetTextData().GetActors().size();
    for (int list = 0; list <= static_cast<int>(SVCuewiseListIndex::kTransitions); ++list)
        loaded.lists.push_back(text.GetCuewiseLists().GetCount(static_cast<SVCuewiseListIndex>(list)));
    document.GetScript()->VisitTableSettings([&](const SVTableSettings&) { ++loaded.tables; });
    return loaded;
}

// Every note is filed under its own ID, and every run lies inside the text.
void CheckNotes(SVSPDocument& document)
{
    SVSPText& text = *document.GetScriptText();
    const int size = text.GetTextSize();
    for (const auto& [id, note] : text.GetScriptNoteMgr()->GetNoteMap())
        if (!note || note->GetID() != id)
            std::abort();
    for (const auto& run : text.GetScriptNoteRunsMgr()->GetRuns()) {
        const SVGenericRange<int> range = run->GetRange();
        const bool unanchored = range.start == -2 && range.end == -2;
        if (!unanchored && (range.start < 0 || range.end < range.start || range.end > size))
            std::abort();
    }
}

void LoadScript(std::string_view bytes)
{
    std::unique_ptr<SVXMLDocument> xml = SVXMLDocumentFactory::GetInstance()->CreateFromString(bytes);
    if (!xml || xml->GetDocumentType() != "Script")
        return;
    SVSPDocument document;
    // A file the reader refuses midway raises; its half-read document is dropped.
    try {
        document.LoadXMLDocument(*xml, "fuzz");
    } catch (const SVException&) {
        return;
    }
    CheckNotes(document);
    const std::string saved = SVSPXMLDocument(document).SaveToString();
    std::unique_ptr<SVXMLDocument> again = SVXMLDocumentFactory::GetInstance()->CreateFromString(saved);
    if (!again)
        std::abort();
    SVSPDocument second;
    second.LoadXMLDocument(*again, "fuzz again");
    CheckNotes(second);
    if (!(Describe(second) == Describe(document)))
        std::abort();
}

// Any text decodes to whole groups of 4 bytes, at most 4 per character, and those bytes encode to
// a text that decodes back to them.
void DecodeBase85Text(std::string_view text)
{
    const std::vector<std::uint8_t> bytes = sv::xml::DecodeBase85(text);
    if (bytes.size() % 4 != 0 || bytes.size() > 4 * text.size())
        std::abort();
    if (sv::xml::DecodeBase85(sv::xml::EncodeBase85(bytes)) != bytes)
        std::abort();
}

} // namespace

void fuzz_one_input(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    LoadScript(bytes);
    DecodeBase85Text(bytes);
}
