#include "model/scriptxml/paragraphs/SVXMLSPEmbeddedRefNodeWriter.h"

#include "core/kernel/SVUUID.h"
#include "core/kernel/SVVisitorStatus.h"
#include "core/services/logs/SVLogStream.h"
#include "core/services/notify/SVNotificationScope.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/scrap/SVGalleyScrapText.h"
#include "model/revisions/SVDeletionMgr.h"
#include "model/revisions/SVDeletionRun.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/script/SVScript.h"
#include "model/scriptxml/paragraphs/SVSPXMLText.h"
#include "model/scriptxml/paragraphs/SVXMLTemporaryScript.h"
#include "model/scriptxml/revisions/SVXMLDeletedTextNode.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"
#include "model/scripttext/omitted/SVEmbeddedOmittedScene.h"
#include "model/spelling/data/SVSpellCheckDocData.h"
#include "model/xml/SVXML.h"
#include "model/xml/nodes/SVXMLSpellCheckIgnoreListsNode.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

// A column pasted into the temporary text takes that text's identity for the paste and gets its
// own back however the paste ends.
class ColumnIdentitySwap {
public:
    ColumnIdentitySwap(SVGalleyScrapText& scrap, const SVUUID& identity) : mScrap(scrap), mIdentity(identity)
    {
        mScrap.SwapUUID(mIdentity);
    }
    ~ColumnIdentitySwap() { mScrap.SwapUUID(mIdentity); }
    ColumnIdentitySwap(const ColumnIdentitySwap&) = delete;
    ColumnIdentitySwap& operator=(const ColumnIdentitySwap&) = delete;

private:
    SVGalleyScrapText& mScrap;
    SVUUID mIdentity;
};

// Whether the text's last paragraph is empty: it ends with a break right after another break or
// at its start.
bool EndsWithEmptyParagraph(const SVGalleyText& text)
{
    const int size = text.GetTextSize();
    return size > 0 && text.GetCharacterAt(size - 1) == u'\r' && (size == 1 || text.GetCharacterAt(size - 2) == u'\r');
}

struct PastedAtEnd {
    // As the paste answered it, the place of the character put in for an empty last paragraph
    // included.
    SVGenericRange<int> range;
    bool endsWithEmptyParagraph = false;
};

// Pastes the scrap at the end of the text. The paste leaves out the break that ends the scrap,
// and with it an empty last paragraph of the scrap's text: a character put in that paragraph
// brings it over with its format, element and identifier, and goes once pasted.
PastedAtEnd PasteAtEnd(SVSPText& text, SVGalleyScrapText& scrap)
{
    SVGalleyText& source = *scrap.GetText();
    PastedAtEnd pasted;
    pasted.endsWithEmptyParagraph = EndsWithEmptyParagraph(source);
    if (pasted.endsWithEmptyParagraph)
        source.InsertText("x", SVRangeSpec(source.GetTextSize() - 1), false, false);
    const int end = text.GetTextSize();
    pasted.range = text.ScrapPaste(scrap, SVRangeSpec(end, end), false, false);
    if (pasted.endsWithEmptyParagraph)
        text.DeleteText(SVRangeSpec(pasted.range.end - 1, pasted.range.end), 0);
    return pasted;
}

} // namespace

SVXMLSPEmbeddedRefNodeWriter::SVXMLSPEmbeddedRefNodeWriter(SVSPXMLText& owner, memory_ref record,
                                                           std::string_view elementName)
    : SVXMLNodeWriter(owner.GetXML(), elementName), mOwner(owner), mRecord(record)
{
}

SVSPText& SVXMLSPEmbeddedRefNodeWriter::GetOwnerText() const
{
    return mOwner.GetScriptText();
}

bool SVXMLSPEmbeddedRefNodeWriter::MayWriteText() const
{
    if (mOwner.GetEmbedDepth() < SVSPXMLText::kMaxEmbedDepth)
        return true;
    SVLogStream::Log("an embedded object nested more than " + std::to_string(SVSPXMLText::kMaxEmbedDepth) +
                     " objects deep is written without its text");
    return false;
}

void SVXMLSPEmbeddedRefNodeWriter::WriteText(const SVGalleyText& text)
{
    // Over the formats the objects of this write keep, as the reader's temporary scripts are.
    SVXMLTemporaryScript temporary(GetOwnerText(), text.GetChangeTracker(), &mOwner.GetTemporaryFormats());
    SVSPText& target = temporary.GetText();
    // A text that ends with a break is written without it; reading gives it back. A break that
    // ends an empty last paragraph stays: without it the paragraph would not be written.
    int size = text.GetTextSize();
    if (size > 0 && text.GetCharacterAt(size - 1) == u'\r' && (size == 1 || !EndsWithEmptyParagraph(text)))
        --size;
    if (size > 0) {
        std::unique_ptr<SVGalleyScrapText> scrap;
        const_cast<SVGalleyText&>(text).CopyRangeToScrap(scrap, SVRangeSpec(0, size), 0);
        if (scrap)
            PasteAtEnd(target, *scrap);
    } else {
        target.ApplyElement(target.GetElementList().GetSceneHeadingElement(), SVRangeSpec(0, 0), true, false, false);
    }
    SVSPXMLText(GetXML(), target, temporary.GetScript(), mOwner).SaveParagraphs();
}

// ---- omitted scenes ----

SVXMLOmittedSceneWriter::SVXMLOmittedSceneWriter(SVSPXMLText& owner, memory_ref record)
    : SVXMLSPEmbeddedRefNodeWriter(owner, record, "OmittedScene")
{
}

void SVXMLOmittedSceneWriter::Write()
{
    if (!MayWriteText())
        return;
    const SVEmbeddedOmittedScene object(GetRecord());
    WriteText(object.GetText());
}

// ---- dual dialogues ----

SVXMLDualDialogueWriter::SVXMLDualDialogueWriter(SVSPXMLText& owner, memory_ref record)
    : SVXMLSPEmbeddedRefNodeWriter(owner, record, "DualDialogue")
{
}

void SVXMLDualDialogueWriter::Write()
{
    if (!MayWriteText())
        return;
    const SVNotificationScope quiet;
    SVSPText& owner = GetOwnerText();
    const SVEmbeddedDualDialogue object(&owner, GetRecord());
    SVXMLTemporaryScript temporary(owner, nullptr, &GetOwner().GetTemporaryFormats());
    SVSPText& text = temporary.GetText();
    // The columns' deletion points and ignored ranges, counted from the first column's start.
    SVDeletionMgr deletions;
    SVSpellCheckDocData spelling;
    // Whether the text ends with a column's own empty paragraph, which the next paste may not
    // fill and the last step keeps.
    bool endsWithEmptyParagraph = false;
    object.VisitColumns([&](SVSPScrapText& scrap, SVGalleyText* column, SVEmbeddedDualDialoguePartition) {
        if (!column)
            return kVisitorContinue;
        const ColumnIdentitySwap identity(scrap, text.GetUUID());
        // This column starts a paragraph of its own after that empty one.
        if (endsWithEmptyParagraph)
            text.InsertText("\r", SVRangeSpec(text.GetTextSize()), false, false);
        const int end = text.GetTextSize();
        const PastedAtEnd pasted = PasteAtEnd(text, scrap);
        endsWithEmptyParagraph = pasted.endsWithEmptyParagraph;
        // Where the column's own text begins: a paste after a speech puts a break before it.
        const int p = std::max(end, pasted.range.end - column->GetTextSize());
        for (const SVDeletionRun& point : scrap.GetDeletions().GetRuns())
            deletions.AddDeletion(point.GetRevisionID(), point.GetPosition() + p);
        for (const SVGenericRange<int>& range : scrap.GetIgnoredRanges())
            spelling.AddIgnoredRange(SVGenericRange<int>(range.start + p, range.end + p, false));
        return kVisitorContinue;
    });
    // The text ends with the right column's last paragraph, not with an empty one after it.
    const int size = text.GetTextSize();
    const SVGenericRange<int> last = SVParagraphRangeSpec::ParagraphAt(&text, size, 0);
    if (!endsWithEmptyParagraph && last.end <= last.start && last.start > 0)
        text.DeleteText(SVRangeSpec(last.start - 1, last.start), 0);
    text.SetChangeTracker(owner.GetChangeTracker());
    SVXML& xml = GetXML();
    SVXMLDeletedTextNode(xml, deletions).Write();
    SVXMLSpellCheckIgnoreListsNode(xml, spelling).Write();
    SVSPXMLText(xml, text, temporary.GetScript(), GetOwner()).SaveParagraphs();
}
