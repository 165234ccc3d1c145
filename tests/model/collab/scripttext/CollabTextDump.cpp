#include "model/collab/scripttext/CollabTextDump.h"

#include "model/ScriptBuilder.h"
#include "model/elements/SVElement.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scripttext/SVSPText.h"

#include "core/services/documents/SVChangeTracker.h"
#include "core/services/documents/SVWriter.h"
#include "core/services/documents/SVWriterManager.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"

#include <string>

void DumpParagraphs(SVSPText& text, std::ostream& out)
{
    const int size = text.GetTextSize();
    const SVChangeTracker* tracker = text.GetChangeTracker();
    const auto writerId = [tracker](int number) {
        return tracker && number > 0 ? tracker->GetWriterManager().GetWriter(number).GetID() : std::to_string(number);
    };
    for (int at = 0; at <= size;) {
        const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&text, at, 1);
        const SVElement* element = text.GetElementPtrAt(SVRangeSpec(paragraph.start));
        out << (element ? ScriptBuilder::Abbreviation(element->GetName()) : std::string("?")) << "|"
            << text.GetText(SVRangeSpec(paragraph.start, paragraph.end), 0, 0, 0, 0);
        std::string marks;
        for (int c = paragraph.start; c < paragraph.end; ++c) {
            const SVFontDesc font = text.GetFontDesc(SVRangeSpec(c, c + 1));
            if (font.GetTrackedAdditionNumber() > 0 || font.GetTrackedDeletionNumber() > 0)
                marks += " " + std::to_string(c - paragraph.start) + "+" + writerId(font.GetTrackedAdditionNumber()) + "-" +
                         writerId(font.GetTrackedDeletionNumber());
        }
        if (!marks.empty())
            out << " [" << marks << " ]";
        if (SVSPParagraphDataMgr* runs = text.GetScriptParagraphDataMgr())
            if (SVSPParagraphRun* run = runs->FindRun(SVPositionSpec(paragraph.start)); run && !run->GetAltIds().empty())
                out << " alts " << run->GetAltIds().size();
        out << "\n";
        if (paragraph.end >= size)
            break;
        at = paragraph.end + 1;
    }
}
