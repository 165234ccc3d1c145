#include "model/scriptxml/paragraphs/SVXMLSPEmbeddedRefNodeReader.h"

#include "core/kernel/SVUUID.h"
#include "core/services/display/SVTextUpdateGuard.h"
#include "core/services/documents/SVChangeTracker.h"
#include "core/services/logs/SVLogStream.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVNotificationScope.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/galleytext/scrap/SVGalleyScrapText.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/scriptxml/paragraphs/SVSPXMLText.h"
#include "model/scriptxml/paragraphs/SVXMLTemporaryFormats.h"
#include "model/scriptxml/paragraphs/SVXMLTemporaryScript.h"
#include "model/scriptxml/revisions/SVXMLDeletedTextNode.h"
#include "model/script/SVScript.h"
#include "model/revisions/SVDeletionMgr.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/SVSPTextNoteHooks.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"
#include "model/scripttext/omitted/SVEmbeddedOmittedScene.h"
#include "model/xml/SVXML.h"
#include "model/xml/nodes/SVXMLSpellCheckIgnoreListsNode.h"
#include "model/xml/paragraphs/SVXMLNodeReader.h"

#include <algorithm>
#include <string>

namespace {

// The caret after the object: the paragraphs read next take their formats from the caret, which
// inserting an object leaves on the object.
void PutCaretAtEnd(SVSPText& text)
{
    const int end = text.GetTextSize();
    text.SetSelection(SVRangeSpec(end, end), false);
}

} // namespace

SVXMLSPEmbeddedRefNodeReader::SVXMLSPEmbeddedRefNodeReader(SVSPXMLText& owner, SVXML& xml)
    : SVXMLNodeReader(owner, xml), mScriptOwner(owner)
{
}

SVXMLSPEmbeddedRefNodeReader::~SVXMLSPEmbeddedRefNodeReader() = default;

SVSPText& SVXMLSPEmbeddedRefNodeReader::GetOwnerText() const
{
    return mScriptOwner.GetScriptText();
}

void SVXMLSPEmbeddedRefNodeReader::ReadNode()
{
    ReportProgress();
    ReadAttributes();
    ReadValue();
    Apply();
}

void SVXMLSPEmbeddedRefNodeReader::ReadValue()
{
    SVXML& xml = GetXML();
    mObject.reset();
    if (mScriptOwner.GetEmbedDepth() >= SVSPXMLText::kMaxEmbedDepth) {
        SVLogStream::Log("\"" + xml.GetNodeName() + "\" nested more than " +
                         std::to_string(SVSPXMLText::kMaxEmbedDepth) + " objects deep: skipped");
        return;
    }
    if (!xml.MoveToChild("Paragraph"))
        return;
    xml.MoveToParent();

    // One script serves the read's objects in turn: each takes it emptied, as a new one.
    SVSPText& owner = GetOwnerText();
    SVXMLTemporaryFormats& formats = mScriptOwner.GetTemporaryFormats();
    std::unique_ptr<SVXMLTemporaryScript> script = formats.TakeScript(owner, owner.GetChangeTracker());
    SVXMLTemporaryScript& temporary = *script;
    SVSPXMLText paragraphs(xml, temporary.GetText(), temporary.GetScript(), mScriptOwner);
    paragraphs.SetFirstCharactersTakeSheet(FirstCharactersTakeSheet());
    {
        const SVTextUpdateGuard batch(&temporary.GetText(), 0);
        ReadParagraph(paragraphs);
        // The text is never shown: the batch lays nothing out, and what asks for lines (a
        // measure of the object made from it) lays out only those.
        temporary.GetText().LeaveBatchLayoutForLater();
    }
    FinishParagraphs(temporary.GetText());
    ReadExtras(temporary);
    CreateObject(temporary);
    formats.KeepScript(std::move(script));
}

void SVXMLSPEmbeddedRefNodeReader::ReadParagraph(SVSPXMLText& temporary)
{
    // Appended at the end of the empty text, as the owner's paragraphs are: each character takes
    // the character sheet of its own paragraph's element, as the object's columns and text had it
    // when the object was made.
    temporary.ReadParagraphChildren();
}

void SVXMLSPEmbeddedRefNodeReader::Apply()
{
    if (!mObject)
        return;
    SVSPText& owner = GetOwnerText();
    owner.InsertEmbeddedRef(*mObject, SVPositionSpec(owner.GetTextSize()), false);
    PutCaretAtEnd(owner);
}

// ---- omitted scenes ----

SVXMLOmittedSceneReader::SVXMLOmittedSceneReader(SVSPXMLText& owner, SVXML& xml)
    : SVXMLSPEmbeddedRefNodeReader(owner, xml)
{
}

void SVXMLOmittedSceneReader::CreateObject(SVXMLTemporaryScript& temporary)
{
    SVSPText& text = temporary.GetText();
    int size = text.GetTextSize();
    mCopy = nullptr;
    if (size > 0) {
        // An empty last paragraph gets its break in the temporary text, where the break takes
        // the paragraph's format: a copy holds only the paragraphs its characters reach.
        const bool endsEmpty = size > 1 && text.GetCharacterAt(size - 1) == u'\r';
        if (endsEmpty) {
            text.InsertText("\r", SVRangeSpec(size), false, false);
            size = text.GetTextSize();
        }
        // The copy is the object's alone: the object is made holding it as its text. The object
        // only goes into the owner's record, whose bytes read back as a text set from the copy
        // would be. The copy goes into a text the read keeps, as a new one, where it keeps some.
        std::shared_ptr<SVGalleyText> copy = GetScriptOwner().GetTemporaryFormats().TakeColumnText();
        if (copy)
            text.CopyRangeInto(*copy, SVRangeSpec(0, size), true);
        else
            copy = text.CreateTextFromRange(SVRangeSpec(0, size), true);
        if (!endsEmpty)
            copy->InsertText("\r", SVRangeSpec(copy->GetTextSize()), false, false);
        mCopy = copy.get();
        mObject = std::make_shared<SVEmbeddedOmittedScene>(std::move(copy));
    } else {
        // An empty scene is an empty heading.
        auto object = std::make_shared<SVEmbeddedOmittedScene>();
        text.ApplyElement(text.GetElementList().GetSceneHeadingElement(), SVRangeSpec(0, 0), true, false, false);
        text.InsertText("\r", SVRangeSpec(0), false, false);
        object->SetText(text);
        mObject = object;
    }
}

void SVXMLOmittedSceneReader::Apply()
{
    SVXMLSPEmbeddedRefNodeReader::Apply();
    // In the owner the object is the bytes of its record: the copy it held goes back to the read,
    // emptied into a new text for the next object's copy.
    const auto* scene = dynamic_cast<const SVEmbeddedOmittedScene*>(mObject.get());
    if (!scene || !mCopy || mObject.use_count() != 1)
        return;
    std::shared_ptr<SVGalleyText> copy = scene->GetTextPtr();
    mObject.reset();
    if (copy.get() == mCopy)
        GetScriptOwner().GetTemporaryFormats().KeepColumnText(std::move(copy));
    mCopy = nullptr;
}

// ---- dual dialogues ----

SVXMLDualDialogueReader::SVXMLDualDialogueReader(SVSPXMLText& owner, SVXML& xml)
    : SVXMLSPEmbeddedRefNodeReader(owner, xml)
{
}

SVXMLDualDialogueReader::~SVXMLDualDialogueReader()
{
    if (mInsertOffset < 0)
        return;
    try {
        GetOwnerText().SetParagraphDesc(mOwnerParagraph, SVRangeSpec(mInsertOffset));
    } catch (...) {
        // The object is in; a paragraph format that cannot be put back leaves it as pasted.
    }
}

void SVXMLDualDialogueReader::ReadParagraph(SVSPXMLText& temporary)
{
    temporary.SetFallbackElement(temporary.GetScriptText().GetElementList().GetDialogueElement());
    SVXMLSPEmbeddedRefNodeReader::ReadParagraph(temporary);
}

void SVXMLDualDialogueReader::FinishParagraphs(SVSPText& temporary)
{
    const int size = temporary.GetTextSize();
    const SVGenericRange<int> last = SVParagraphRangeSpec::ParagraphAt(&temporary, size, 0);
    if (last.end <= last.start)
        temporary.InsertText("\r", SVRangeSpec(size), false, false);
}

void SVXMLDualDialogueReader::ReadExtras(SVXMLTemporaryScript& temporary)
{
    SVSPText& text = temporary.GetText();
    if (SVDeletionMgr* deletions = temporary.GetScript().GetDeletionMgr())
        SVXMLDeletedTextNode(GetXML(), *deletions).Read(text.GetTextSize());
    SVXMLSpellCheckIgnoreListsNode(GetXML(), text.GetSpellCheckDocData()).Read(text.GetTextSize());
}

bool SVXMLDualDialogueReader::MakeFromSpeakerBlocks(SVSPText& text)
{
    const SVChangeTracker* tracker = text.GetChangeTracker();
    if (tracker && tracker->GetState() == SVChangeTracker::kTrackingOn)
        return false;
    const SVSPText::SpeakerBlocks blocks = text.FindSpeakerBlocks(0);
    if (!blocks.hasFirst || !blocks.hasSecond || blocks.first.start != 0 || blocks.second.end != text.GetTextSize())
        return false;
    // The columns as the fold copies them, with the notes, deletion points and ignored ranges
    // of their paragraphs (the object to make has none before), both sharing one copy of the
    // elements a script scrap of the text takes: they only write them. Elements lent by the
    // read's kept formats have one such copy for all the read's objects.
    SVElementList elements;
    const SVElementList* host = text.GetScrapHostElements();
    const SVElementList* shared = host ? GetScriptOwner().GetTemporaryFormats().GetFrozenCopy(*host) : nullptr;
    if (host && !shared) {
        elements = *host;
        elements.Freeze();
        shared = &elements;
    }
    // The columns' texts are the read's, each as a new text: they go back to it with the object.
    SVXMLTemporaryFormats& formats = GetScriptOwner().GetTemporaryFormats();
    std::shared_ptr<SVGalleyText> columnTexts[] = {formats.TakeColumnText(), formats.TakeColumnText()};
    SVSPText& owner = GetOwnerText();
    {
        SVEmbeddedDualDialogue made(&text, SVEmbeddedDualDialogue::ToMake{});
        made.CopyBlockToColumn(kDualDialogueRight, blocks.second, blocks.secondEmpty, nullptr, shared,
                               std::move(columnTexts[kDualDialogueRight]));
        made.CopyBlockToColumn(kDualDialogueLeft, blocks.first, blocks.firstEmpty, nullptr, shared,
                               std::move(columnTexts[kDualDialogueLeft]));
        if (SVSPTextNoteHooks* notes = text.GetNoteHooks()) {
            const SVGenericRange<int> combined = text.GetSpeakerBlocksRange(blocks);
            notes->NotesEnterDualDialogue(combined, combined.start);
        }
        // Made for the owner from the columns in memory, in the owner's identity, the object is
        // written once, as the fold writes it: its columns are measured under the bytes they are
        // stored as, so the refits that read those bytes back find their heights. The object goes
        // once it is in, so its columns themselves are laid out to measure them.
        SVEmbeddedDualDialogue object(&owner, SVEmbeddedDualDialogue::ToMake{});
        for (const SVEmbeddedDualDialoguePartition partition : {kDualDialogueLeft, kDualDialogueRight}) {
            const std::shared_ptr<SVSPScrapText> column = made.GetColumnScrap(partition);
            SVUUID identity = owner.GetUUID();
            column->SwapUUID(identity);
            object.SetColumnScrap(partition, column);
        }
        const std::shared_ptr<const SVMemObject> written =
            object.WriteSized(SVEmbeddedDualDialogue::ColumnsAfterWrite::kSpare);
        owner.InsertEmbeddedRef(object, *written, SVPositionSpec(owner.GetTextSize()), false);
        PutCaretAtEnd(owner);
        for (const SVEmbeddedDualDialoguePartition partition : {kDualDialogueLeft, kDualDialogueRight})
            columnTexts[partition] = object.GetColumnScrap(partition)->GetSharedText();
    }
    for (std::shared_ptr<SVGalleyText>& column : columnTexts)
        formats.KeepColumnText(std::move(column));
    return true;
}

void SVXMLDualDialogueReader::CreateObject(SVXMLTemporaryScript& temporary)
{
    SVSPText& text = temporary.GetText();
    SVSPText& owner = GetOwnerText();
    {
        const SVNotificationScope quiet;
        if (MakeFromSpeakerBlocks(text))
            return;
        const int folded = text.InsertDualDialogue(SVPositionSpec(0), true, 0, false);
        int at = std::max(folded, 0);
        const bool found = text.FindNextEmbeddedRef(at, kEmbeddedDualDialogue, 0).GetKind() == kEmbeddedDualDialogue;
        const int end = owner.GetTextSize();
        if (found && at == 0 && text.GetTextSize() == 2) {
            // The fold gave the object and its break: the object alone joins the paragraph being
            // read, in the owner's identity, and nothing else of that paragraph changes.
            const std::unique_ptr<SVEmbeddedDualDialogue> made = SVEmbeddedDualDialogue::At(text, 0);
            SVEmbeddedDualDialogue object(&owner, made->GetColumnScrap(kDualDialogueLeft),
                                          made->GetColumnScrap(kDualDialogueRight));
            object.SetLeftContinued(made->IsLeftContinued());
            object.SetRightContinued(made->IsRightContinued());
            owner.InsertEmbeddedRef(object, SVPositionSpec(end), false);
            PutCaretAtEnd(owner);
            return;
        }
        // Anything else the fold left goes in whole, so that nothing read is lost; a last break
        // stays out, as the owner's next paragraph brings its own. The paragraph there gets its
        // format back afterwards: the format it has had since the reader was made, as reading the
        // object's paragraphs into the temporary script leaves the owner text as it was.
        if (found)
            mOwnerParagraph = owner.GetParagraphDesc(SVRangeSpec(end));
        int size = text.GetTextSize();
        if (size > 0 && text.GetCharacterAt(size - 1) == u'\r')
            --size;
        std::unique_ptr<SVGalleyScrapText> scrap;
        text.CopyRangeToScrap(scrap, SVRangeSpec(0, size), 0);
        if (scrap) {
            // Pasted as a column is: the paragraphs keep their elements by style and the
            // alternates they name, which the document's collection holds, not the temporary text.
            scrap->SetOrigin(SVGalleyScrapText::kOriginDualDialogueColumn);
            SVUUID identity = owner.GetUUID();
            scrap->SwapUUID(identity);
            owner.ScrapPaste(*scrap, SVRangeSpec(end, end), false, false);
            PutCaretAtEnd(owner);
        }
        mInsertOffset = found ? end : -1;
    }
    SVNotificationCenter::GetInstance().PostNotification("Text Changed", &owner);
}
