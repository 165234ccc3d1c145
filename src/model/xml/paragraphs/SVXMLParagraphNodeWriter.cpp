/*
 * Writes one paragraph as an element: first its attributes, then a child for each style run, then
 * its user data. WriteContent copies the runs out of the text, joins those that differ only by a
 * misspelling mark, and asks the virtual factory methods for a writer per run, so derived classes
 * can change the output for a kind of run without repeating the walk. Formats are read once and
 * kept, so the text must not change while a writer is in use.
 */
#include "model/xml/paragraphs/SVXMLParagraphNodeWriter.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/walk/SVStyleWalker.h"
#include "model/xml/SVXMLParagraphAttributes.h"
#include "model/xml/paragraphs/SVXMLGalleyTextNodeWriter.h"
#include "model/xml/paragraphs/SVXMLUserDataNode.h"
#include "model/xml/collections/SVXMLUserDataCollection.h"
#include "model/galleytext/text/SVAbstractParagraphRun.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

std::map<int, SVXMLParagraphNodeWriter::EmbeddedWriterMaker>& XMLEmbeddedWriterMakers()
{
    // Built on the first call, so registration does not depend on the order in which static
    // objects of different files are initialised.
    static std::map<int, SVXMLParagraphNodeWriter::EmbeddedWriterMaker> makers;
    return makers;
}

// The adornment style the spelling checker sets over a misspelled word.
constexpr std::int32_t kMisspellingMark = -1;

// One style run as the walker gave it: its range, its embedded object's record, its format and,
// without an object, its characters.
struct XMLParagraphStyleRun {
    SVGenericRange<int> range;
    memory_ref embed = nullptr;
    SVFontDesc format;
    std::u16string units;
};

} // namespace

void SVXMLParagraphNodeWriter::RegisterEmbeddedWriter(int kind, EmbeddedWriterMaker maker)
{
    // Registering a kind again replaces its earlier maker.
    XMLEmbeddedWriterMakers()[kind] = std::move(maker);
}

void SVXMLParagraphNodeWriter::Write()
{
    WriteAttributes();
    WriteContent();
}

SVGenericRange<int> SVXMLParagraphNodeWriter::Clip(const SVGenericRange<int>& run) const
{
    // For a paragraph from 20 to 30, a run from 15 to 24 becomes 20 to 24. A run wholly outside
    // would come out with its start after its end, so callers pass runs that overlap the
    // paragraph.
    return SVGenericRange<int>(std::max(run.start, mRange.start), std::min(run.end, mRange.end), false);
}

std::unique_ptr<SVXMLNodeWriter> SVXMLParagraphNodeWriter::CreateTextWriter(const SVGenericRange<int>& run)
{
    return std::make_unique<SVXMLGalleyTextNodeWriter>(GetText(), Clip(run), GetXML());
}

std::unique_ptr<SVXMLNodeWriter> SVXMLParagraphNodeWriter::CreateEmbeddedWriter(const SVGenericRange<int>& run,
                                                                                int kind, memory_ref embedRecord)
{
    const auto& makers = XMLEmbeddedWriterMakers();
    const auto found = makers.find(kind);
    // An empty maker counts as none, since calling an empty std::function throws. The maker gets
    // the clipped range, while the text fallback clips the run itself.
    if (found != makers.end() && found->second)
        return found->second(*this, Clip(run), embedRecord);
    return CreateTextWriter(run);
}

const SVParagraphFormats& SVXMLParagraphNodeWriter::GetParagraphFormats()
{
    if (!mParagraphFormats)
        mParagraphFormats = GetText().ReadParagraphFormats(mRange.start, mRange.end);
    return *mParagraphFormats;
}

SVParagraphDesc SVXMLParagraphNodeWriter::GetParagraphDesc()
{
    if (!mParagraphDesc) {
        SVParagraphDesc desc = GetParagraphFormats().desc;
        // Only this copy has its nil identifier marked as not valid; GetParagraphFormats still
        // returns the format as read.
        if (desc.IsIdentifierValid() && desc.GetIdentifier().is_nil())
            desc.SetIdentifierValid(false);
        mParagraphDesc = desc;
    }
    return *mParagraphDesc;
}

void SVXMLParagraphNodeWriter::WriteAttributes()
{
    // Stays empty without an element list, with a null style sheet or when no element has that
    // sheet; the attributes are written all the same.
    std::string typeName;
    if (const SVElementList* elements = GetElementList()) {
        const SVStyleSheetID& id = GetParagraphFormats().sheet;
        if (!id.IsNull()) {
            if (const SVElement* element = elements->FindElement(id))
                typeName = element->GetName();
        }
    }
    WriteParagraphAttributes(typeName);
}

void SVXMLParagraphNodeWriter::WriteParagraphAttributes(const std::string& typeName)
{
    SVXMLParagraphAttributes(GetXML(), typeName).Write(GetParagraphDesc());
}

void SVXMLParagraphNodeWriter::WriteContent()
{
    SVGalleyText& text = GetText();
    // The runs are collected first: the walker holds the text's engine record while it lives.
    std::vector<XMLParagraphStyleRun> runs;
    {
        SVStyleWalker walker(text, SVRangeSpec(mRange.start, mRange.end));
        while (const SVStyleRun* run = walker.Next()) {
            const memory_ref embed = run->GetEmbedRecord();
            XMLParagraphStyleRun next{run->GetRange(), embed, run->GetFontDesc(),
                                      embed ? std::u16string() : run->GetUnits()};
            // A misspelling mark is the spelling checker's, found again in the text it marks: it
            // is not stored, and the runs it alone cut apart are written as one.
            if (!embed && next.format.IsAdornmentStyleValid() && next.format.GetAdornmentStyle() == kMisspellingMark)
                next.format.SetAdornmentStyle(0);
            XMLParagraphStyleRun* last = runs.empty() ? nullptr : &runs.back();
            // With a mark on the second word, "say " at 0 to 4, "helo" at 4 to 8 and " now" at 8
            // to 12 arrive as three runs. Once the mark is cleared their formats are equal, and
            // they leave as one run from 0 to 12. Runs with an embedded object are never joined,
            // as each needs its own writer.
            if (last && !embed && !last->embed && last->range.end == next.range.start && last->format == next.format) {
                last->range.end = next.range.end;
                last->units += next.units;
                continue;
            }
            runs.push_back(std::move(next));
        }
    }
    for (XMLParagraphStyleRun& run : runs) {
        std::unique_ptr<SVXMLNodeWriter> writer;
        if (run.embed)
            writer = CreateEmbeddedWriter(run.range, SVEmbeddedRef(run.embed).GetKind(), run.embed);
        else
            writer = CreateTextWriter(run.range);
        // A text writer of the whole run need not read the run's format and characters from the
        // text again.
        if (auto* textWriter = dynamic_cast<SVXMLGalleyTextNodeWriter*>(writer.get());
            textWriter && !run.embed && textWriter->GetRange() == Clip(run.range)) {
            textWriter->SetFont(run.format);
            // The characters can be moved out, because the user data step below needs only each
            // run's range and record.
            textWriter->SetUnits(std::move(run.units));
        }
        // The writer is destroyed at the end of each pass, which lets go of its node and puts the
        // cursor back on the paragraph before the next child is added.
        writer->Write();
    }
    // The paragraph's user data, its offsets written without the embedded objects.
    SVAbstractParagraphRun* paragraphRun = GetParagraphRun();
    if (!paragraphRun)
        return;
    const auto collection = std::dynamic_pointer_cast<SVXMLUserDataCollection>(paragraphRun->GetUserData());
    if (!collection || collection->IsEmpty())
        return;
    std::vector<int> embedded;
    for (const XMLParagraphStyleRun& run : runs) {
        if (!run.embed)
            continue;
        // Each position an object covers is listed, relative to the paragraph's start: in a
        // paragraph starting at 100, an object from 104 to 106 gives 4 and 5. The list comes out
        // ascending because the runs are in text order.
        for (int at = run.range.start; at < run.range.end; ++at)
            embedded.push_back(at - mRange.start);
    }
    SVXMLUserDataNodeWriter::Write(GetXML(), *collection, embedded);
}
