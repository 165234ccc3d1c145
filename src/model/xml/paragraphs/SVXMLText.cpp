#include "model/xml/paragraphs/SVXMLText.h"

#include "core/kernel/SVScopeGuard.h"
#include "core/services/display/SVTextUpdateGuard.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVTextAppendedFormats.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/xml/SVXML.h"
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
            if (xml.GetNodeType() == SVXML::kElementNode && xml.GetNodeName() == "Paragraph")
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
    if (mParagraphHeld)
        AppendHeldParagraph({});
}

void SVXMLText::RegisterReader(const std::string& elementName, ReaderMaker maker)
{
    XMLTextReaderMakers()[elementName] = std::move(maker);
}

void SVXMLText::RegisterWriter(const std::string& holderName, WriterMaker maker)
{
    XMLTextWriterMakers()[holderName] = std::move(maker);
}

std::unique_ptr<SVXMLNodeReader> SVXMLText::CreateRegisteredReader(const std::string& name)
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
    const std::string element = mXML.GetNodeType() == SVXML::kElementNode ? mXML.GetNodeName() : std::string();
    const std::string_view name(element);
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
        if (std::unique_ptr<SVXMLNodeReader> reader = CreateRegisteredReader(element))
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
        return std::make_unique<SVXMLDynamicContentNodeWriter>(mText, paragraph, mXML, mElements);
    return std::make_unique<SVXMLTextParagraphNodeWriter>(mText, paragraph, mXML, mElements);
}

void SVXMLText::ReadHolder()
{
    // The batch ends after the read: the text is laid out once, when everything is in.
    const SVTextUpdateGuard batch(&mText, 0);
    mText.ReserveParagraphFormats(CountXMLTextParagraphs(mXML));
    const SVScopeGuard ownGrowth([this] { mText.ReserveParagraphFormats(0); });
    // The engine's records may change between reads; a format noted in another read says nothing.
    mAppliedRunFormat.reset();
    const bool outerAppending = mAppendingAtEnd;
    mAppendingAtEnd = mText.GetTextSize() == 0 && mText.CanAppendAtEnd();
    if (mAppendingAtEnd)
        mText.BeginAppendingAtEnd();
    std::unique_ptr<SVTextAppendedFormats> outerFormats = std::move(mAppendedFormats);
    if (mAppendingAtEnd && mReusingFormats)
        mAppendedFormats = std::make_unique<SVTextAppendedFormats>(mText);
    const SVScopeGuard appended([this, outerAppending, &outerFormats] {
        // A paragraph still held here was left by a read that threw: the text is discarded.
        mParagraphHeld = false;
        if (mAppendingAtEnd)
            mText.FinishAppendingAtEnd();
        mAppendingAtEnd = outerAppending;
        mAppendedFormats = std::move(outerFormats);
    });
    CreateReader()->ReadNode();
    FlushHeldParagraph();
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
    SVXMLNewNode holder(mXML, name);
    for (const auto& entry : request)
        holder.SetAttribute(entry.first, entry.second);
    SaveParagraphs();
}

void SVXMLText::SaveParagraphs()
{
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
