#include "model/xml/paragraphs/SVXMLText.h"

#include "core/kernel/SVDerivedUUID.h"
#include "core/kernel/SVScopeGuard.h"
#include "core/services/display/SVTextUpdateGuard.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/base/GalleyTextStrings.h"
#include "model/galleytext/text/SVTextAppendedFormats.h"
#include "model/galleytext/text/SVAbstractParagraphDataMgr.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/text/SVParagraphFormats.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/xml/SVXMLParagraphAttributes.h"
#include "core/text/formats/SVTabStop.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLElementName.h"
#include "model/xml/SVXMLNewNode.h"
#include "model/xml/SVXMLNumbers.h"
#include "model/xml/SVXMLReadNode.h"
#include "model/xml/paragraphs/SVXMLDynamicContentNodeWriter.h"
#include "model/xml/paragraphs/SVXMLDynamicLabelNodeReader.h"
#include "model/xml/paragraphs/SVXMLNodeReader.h"
#include "model/xml/paragraphs/SVXMLTabStopsNode.h"
#include "model/xml/paragraphs/SVXMLTextNodeReader.h"
#include "model/xml/paragraphs/SVXMLTextParagraphNodeReader.h"
#include "model/xml/paragraphs/SVXMLTextParagraphNodeWriter.h"


#include <map>

namespace {

std::map<std::string, SVXMLText::ReaderMaker, std::less<>>& XMLTextReaderMakers()
{
    static std::map<std::string, SVXMLText::ReaderMaker, std::less<>> makers;
    return makers;
}

std::map<std::string, SVXMLText::WriterMaker, std::less<>>& XMLTextWriterMakers()
{
    static std::map<std::string, SVXMLText::WriterMaker, std::less<>> makers;
    return makers;
}

// The number of the current element's children named "Paragraph".
int CountXMLTextParagraphs(SVXML& xml)
{
    const SVXMLNodeHandle holder = xml.GetCurrentNode();
    int count = 0;
    if (xml.MoveToFirstChild()) {
        do {
            if (SVXMLElementName(xml).Get() == "Paragraph")
                ++count;
        } while (xml.MoveToNextSibling());
    }
    xml.SetCurrentNode(holder);
    return count;
}

} // namespace

struct SVXMLText::AppliedRunFormat {
    SVFontDesc font;
    int lastCharacter = -1;
};

struct SVXMLText::HeldParagraph {
    SVGalleyText::NewParagraph paragraph;
};

struct SVXMLText::StagedRuns {
    struct Run {
        int length = 0;
        // The format kept for the run (SVTextAppendedFormats::StagedRunFormat), whose font is
        // the run's.
        int kept = -1;
    };
    std::u16string text;
    std::vector<Run> runs;
};

SVXMLText::SVXMLText(SVXML& xml, SVGalleyText& text, const SVElementList* elements)
    : mXML(xml), mText(text), mElements(elements)
{
}

SVXMLText::~SVXMLText() = default;

bool SVXMLText::IsRunFormatApplied(const SVFontDesc& font, int start, int end) const
{
    // The font first, then the records as they are now: the engine may renumber them between
    // two runs.
    if (!mAppliedRunFormat || mAppliedRunFormat->lastCharacter < 0 || !(mAppliedRunFormat->font == font))
        return false;
    const int last = mAppliedRunFormat->lastCharacter;
    return last < mText.GetTextSize() && mText.HaveOneFontRecord({start, end - 1, last});
}

void SVXMLText::NoteRunFormatApplied(const SVFontDesc& font, int lastCharacter)
{
    if (!mAppliedRunFormat)
        mAppliedRunFormat = std::make_unique<AppliedRunFormat>();
    mAppliedRunFormat->font = font;
    mAppliedRunFormat->lastCharacter = lastCharacter;
}

bool SVXMLText::HoldNewParagraph(const SVParagraphDesc& desc)
{
    FlushHeldParagraph();
    if (!mHeldParagraph)
        mHeldParagraph = std::make_unique<HeldParagraph>();
    // A paragraph with a style sheet waits where the read made its format before.
    mHeldParagraph->paragraph.typingSettles = false;
    mParagraphHeld = mText.PrepareNewParagraphAtEnd(desc, mHeldParagraph->paragraph)
        || (mAppendedFormats && mAppendedFormats->PrepareParagraph(desc, mHeldParagraph->paragraph));
    return mParagraphHeld;
}

int SVXMLText::AppendHeldParagraph(std::u16string_view text)
{
    mParagraphHeld = false;
    return mText.AppendNewParagraphAtEnd(mHeldParagraph->paragraph, text);
}

void SVXMLText::FlushHeldParagraph()
{
    FlushHeldBreak();
    FlushStagedRuns();
}

void SVXMLText::FlushHeldBreak()
{
    if (mParagraphHeld)
        AppendHeldParagraph({});
}

bool SVXMLText::StageRun(std::u16string_view text, const SVFontDesc& font)
{
    const bool waiting = mStagedRuns && !mStagedRuns->runs.empty();
    // A paragraph end in the text, or a run of one character (an insertion of one character
    // can ask for its whole block to be laid out again), goes in alone.
    const bool stageable = mStagingRuns && mAppendingAtEnd && mAppendedFormats && !mParagraphHeld && text.size() > 1
        && !HoldsUnit(text, u'\r', u'\0');
    // BeginStagedRuns answers false for an empty text.
    const int kept = stageable && (waiting || mAppendedFormats->BeginStagedRuns())
        ? mAppendedFormats->StagedRunFormat(font)
        : -1;
    if (kept < 0) {
        FlushStagedRuns();
        return false;
    }
    if (!mStagedRuns)
        mStagedRuns = std::make_unique<StagedRuns>();
    mStagedRuns->text.append(text);
    mStagedRuns->runs.push_back({static_cast<int>(text.size()), kept});
    return true;
}

void SVXMLText::FlushStagedRuns()
{
    if (!mStagedRuns || mStagedRuns->runs.empty())
        return;
    StagedRuns staged;
    std::swap(staged, *mStagedRuns);
    int start = mAppendedFormats->AppendStagedText(staged.text);
    for (const StagedRuns::Run& run : staged.runs) {
        // The text from the run on as appending the runs up to it alone would have left it.
        mAppendedFormats->RestoreStagedTyping(start);
        FormatReadRun(start, start + run.length, mAppendedFormats->KeptRunFont(run.kept), run.kept);
        start += run.length;
    }
    // The buffers go back for the next paragraph's runs.
    staged.text.clear();
    staged.runs.clear();
    std::swap(staged, *mStagedRuns);
}

void SVXMLText::FormatReadRun(int start, int end, const SVFontDesc& font, int kept)
{
    // The first characters of a text come in with the typing format, whose character style sheet
    // the first paragraph's sheet did not set (an empty paragraph has no characters to take it).
    if (start == 0 && mFirstCharactersTakeSheet) {
        const SVStyleSheetID sheet = mText.GetStyleSheetID(SVRangeSpec(0));
        if (sheet.GetParagraphStyleID() != 0 && sheet.GetStyleID() != sheet.GetParagraphStyleID())
            mText.SetStyleSheetID(SVStyleSheetID(sheet.GetParagraphStyleID(), 0, true), SVRangeSpec(0, end));
    }
    // Text appended at the end takes the format of the character before it: when that is what
    // the last run was given with the same format, the run already has its format.
    if (IsRunFormatApplied(font, start, end))
        return;
    // One reference captured: the function object needs no storage of its own.
    struct Change {
        SVGalleyText& text;
        const SVFontDesc& font;
        SVRangeSpec range;
    } change{mText, font, SVRangeSpec(start, end)};
    const auto format = [&change] { change.text.SetFontDesc(change.font, change.range, false); };
    if (mAppendedFormats)
        mAppendedFormats->FormatRun(start, font, format, kept);
    else
        format();
    NoteRunFormatApplied(font, end - 1);
}

void SVXMLText::GiveEmptyTextItsSheet()
{
    if (mText.GetTextSize() != 0)
        return;
    const SVStyleSheetID sheet = mText.GetStyleSheetID(SVRangeSpec(0));
    if (sheet.GetParagraphStyleID() != 0 && sheet.GetStyleID() != sheet.GetParagraphStyleID())
        mText.SetStyleSheetID(SVStyleSheetID(sheet.GetParagraphStyleID(), 0, true), SVRangeSpec(0, 0));
}

std::u16string_view SVXMLText::ConvertRunText(std::string_view utf8)
{
    StringToGalleyText(utf8, mRunText);
    return mRunText;
}

void SVXMLText::RegisterReader(const std::string& elementName, ReaderMaker maker)
{
    XMLTextReaderMakers()[elementName] = std::move(maker);
}

void SVXMLText::RegisterWriter(const std::string& holderName, WriterMaker maker)
{
    XMLTextWriterMakers()[holderName] = std::move(maker);
}

std::unique_ptr<SVXMLNodeReader> SVXMLText::CreateRegisteredReader(std::string_view name)
{
    const auto& makers = XMLTextReaderMakers();
    const auto found = makers.find(name);
    if (found == makers.end() || !found->second)
        return nullptr;
    return found->second(*this, mXML);
}

std::unique_ptr<SVXMLParagraphNodeWriter> SVXMLText::CreateRegisteredWriter(const std::string& holder,
                                                                             const SVGenericRange<int>& paragraph)
{
    const auto& makers = XMLTextWriterMakers();
    const auto found = makers.find(holder);
    if (found == makers.end() || !found->second)
        return nullptr;
    return found->second(*this, mXML, paragraph);
}

std::unique_ptr<SVXMLNodeReader> SVXMLText::CreateReader()
{
    const SVXMLElementName element(mXML);
    const std::string_view name = element.Get();
    // Only a run's text joins a held paragraph; any other child finds the paragraph in the text.
    if (name != "Text")
        FlushHeldParagraph();
    if (name == "Paragraph" || name == "ScriptNote")
        return std::make_unique<SVXMLTextParagraphNodeReader>(*this, mXML, mElements, mText);
    if (name == "Text")
        return std::make_unique<SVXMLTextNodeReader>(*this, mXML, mText);
    if (name == "Tabstops")
        return std::make_unique<SVXMLTabStopsNodeReader>(mText, *this, mXML);
    if (name == "DynamicLabel")
        return std::make_unique<SVXMLDynamicLabelNodeReader>(*this, mXML, mText);
    if (!name.empty()) {
        if (std::unique_ptr<SVXMLNodeReader> reader = CreateRegisteredReader(name))
            return reader;
    }
    return std::make_unique<SVNullXMLNodeReader>(*this, mXML);
}

std::unique_ptr<SVXMLParagraphNodeWriter> SVXMLText::CreateWriter(const SVGenericRange<int>& paragraph)
{
    if (std::unique_ptr<SVXMLParagraphNodeWriter> writer = CreateRegisteredWriter(mXML.GetNodeName(), paragraph))
        return writer;
    // Header, footer and watermark paragraphs hold fields; a title page's "Content" does not.
    if (SVXMLDynamicContentNodeWriter::IsDynamicContentHolder(mXML.GetNodeName()))
        return std::make_unique<SVXMLDynamicContentNodeWriter>(mText, paragraph, mXML, mElements, NextMadeID());
    return std::make_unique<SVXMLTextParagraphNodeWriter>(mText, paragraph, mXML, mElements, NextMadeID());
}

bool SVXMLText::WriteEmptyText()
{
    if (mText.GetTextSize() != 0)
        return false;
    const std::string holder = mXML.GetNodeName();
    const auto& makers = XMLTextWriterMakers();
    if (const auto found = makers.find(holder); found != makers.end() && found->second)
        return false;
    if (SVXMLDynamicContentNodeWriter::IsDynamicContentHolder(holder))
        return false;
    // The user data of a paragraph run is the paragraph writer's to write.
    if (const std::shared_ptr<SVAbstractParagraphDataMgr> manager = mText.GetParagraphDataMgr();
        manager && manager->FindParagraphRunAt(0))
        return false;
    // What SVXMLTextParagraphNodeWriter writes for the range [0, 0), in its order.
    const SVUUID made = NextMadeID();
    const SVXMLNewNode paragraph(mXML, "Paragraph");
    const SVParagraphFormats formats = mText.ReadParagraphFormats(0, 0);
    std::string typeName;
    if (mElements && !formats.sheet.IsNull())
        if (const SVElement* element = mElements->FindElement(formats.sheet))
            typeName = element->GetName();
    SVParagraphDesc desc = formats.desc;
    if (desc.IsIdentifierValid() && desc.GetIdentifier().is_nil())
        desc.SetIdentifierValid(false);
    SVXMLParagraphAttributes(mXML, typeName).Write(desc);
    const SVUUID id = desc.IsIdentifierValid() ? desc.GetIdentifier() : (made.is_nil() ? SVUUID::Generate() : made);
    mXML.SetAttribute("id", id.ToString());
    const std::vector<SVTabStop> stops = mText.GetTabStops(SVRangeSpec(0, 0));
    if (!stops.empty())
        SVXMLTabStopsNodeWriter(mXML, stops).Write();
    return true;
}

void SVXMLText::SetMadeIDBaseFromPlace(std::string_view holder)
{
    static const SVUUID kPlaces("3b8e6a1f-7c25-4d90-a4e2-81f0c6d5b937");
    const SVXMLNodeHandle current = mXML.GetCurrentNode();
    std::string place = mXML.GetNodeName() + "/" + std::string(holder);
    while (mXML.HasParent()) {
        mXML.MoveToParent();
        place = mXML.GetNodeName() + "/" + place;
    }
    mXML.SetCurrentNode(current);
    mMadeIDBase = SVDerivedUUID(kPlaces, place);
}

SVUUID SVXMLText::NextMadeID()
{
    if (mMadeIDBase.is_nil())
        return SVUUID::Nil();
    return SVDerivedUUID(mMadeIDBase, "paragraph " + std::to_string(mMadeIDs++));
}

void SVXMLText::ReadHolder()
{
    ReadAppending([this] { CreateReader()->ReadNode(); });
}

void SVXMLText::ReadParagraphChildren()
{
    ReadAppending([this] {
        if (!mXML.MoveToChild("Paragraph"))
            return;
        const SVScopeGuard back([this] { mXML.MoveToParent(); });
        do {
            CreateReader()->ReadNode();
        } while (mXML.MoveToNextSibling("Paragraph"));
    });
}

template <class Read>
void SVXMLText::ReadAppending(const Read& read)
{
    // Runs of an outer holder go in before anything of this one.
    FlushStagedRuns();
    // The batch ends after the read: the text is laid out once, when everything is in.
    const SVTextUpdateGuard batch(&mText, 0);
    mText.ReserveParagraphFormats(CountXMLTextParagraphs(mXML));
    const SVScopeGuard ownGrowth([this] { mText.ReserveParagraphFormats(0); });
    // The engine's records may change between reads; a format noted in another read says nothing.
    mAppliedRunFormat.reset();
    const bool outerAppending = mAppendingAtEnd;
    mAppendingAtEnd = (mText.GetTextSize() == 0 || mAppendingToText) && mText.CanAppendAtEnd();
    if (mAppendingAtEnd)
        mText.BeginAppendingAtEnd();
    std::unique_ptr<SVTextAppendedFormats> outerFormats = std::move(mAppendedFormats);
    if (mAppendingAtEnd && mReusingFormats) {
        mAppendedFormats = std::make_unique<SVTextAppendedFormats>(mText);
        mAppendedFormats->SetGivingFirstRunTyping(mGivingFirstRunTyping);
        if (mSharedAppendedFormats)
            mAppendedFormats->Adopt(*mSharedAppendedFormats);
    }
    const SVScopeGuard appended([this, outerAppending, &outerFormats] {
        // A paragraph or runs still waiting here were left by a read that threw: the text is
        // discarded.
        mParagraphHeld = false;
        if (mStagedRuns)
            mStagedRuns->runs.clear();
        if (mAppendingAtEnd)
            mText.FinishAppendingAtEnd();
        mAppendingAtEnd = outerAppending;
        mAppendedFormats = std::move(outerFormats);
    });
    read();
    FlushHeldParagraph();
    GiveEmptyTextItsSheet();
    if (mSharedAppendedFormats && mAppendedFormats)
        mAppendedFormats->KeepFor(*mSharedAppendedFormats);
}

void SVXMLText::ReadChild(std::string_view name)
{
    const SVXMLReadNode holder(mXML, name);
    if (!holder.Exists())
        return;
    ReadHolder();
}

void SVXMLText::ReadContent(std::string_view name, AttributeRequest& request)
{
    const SVXMLReadNode holder(mXML, name);
    for (auto& entry : request)
        entry.second = SVXMLReadIntOr(mXML.GetAttribute(entry.first));
    ReadHolder();
}

void SVXMLText::Write(std::string_view name, const AttributeRequest& request)
{
    // A text of its own place in the file (a header, the title page) that holds paragraphs
    // without identifiers writes the same made ones at every save.
    if (mMadeIDBase.is_nil())
        SetMadeIDBaseFromPlace(name);
    SVXMLNewNode holder(mXML, name);
    for (const auto& entry : request)
        holder.SetAttribute(entry.first, entry.second);
    SaveParagraphs();
}

void SVXMLText::SaveParagraphs()
{
    if (mWritingEmptyTextDirectly && WriteEmptyText())
        return;
    const SVGenericRange<int> whole(0, mText.GetTextSize());
    mText.VisitParagraphRanges(0, whole, [this](const SVGenericRange<int>& visited) {
        // The paragraph without its break (the last paragraph has none).
        SVGenericRange<int> paragraph = visited;
        if (paragraph.end > paragraph.start && mText.GetCharacterAt(paragraph.end - 1) == u'\r')
            --paragraph.end;
        paragraph.flag = false;
        CreateWriter(paragraph)->Write();
        return kVisitorContinue;
    });
    // A text that ends in a break has an empty last paragraph after it, which the visit does not
    // reach: without its element the break would be lost on reading.
    const int size = mText.GetTextSize();
    if (size > 0 && mText.GetCharacterAt(size - 1) == u'\r')
        CreateWriter(SVGenericRange<int>(size, size, false))->Write();
}
