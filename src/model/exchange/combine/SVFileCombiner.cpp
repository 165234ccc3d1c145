#include "model/exchange/combine/SVFileCombiner.h"

#include "core/kernel/SVException.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/strings/SVNumberFormat.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/formats/SVTabStop.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/cast/SVCharacterTraits.h"
#include "model/documents/SVGalleyDocument.h"
#include "model/documents/SVSPDocument.h"
#include "model/documents/SVSPXMLDocument.h"
#include "model/documents/SVXMLDocumentFactory.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/script/SVScript.h"
#include "model/scriptxml/characters/SVXMLCharactersNode.h"
#include "model/scripttext/SVSPText.h"
#include "model/xml/SVXML.h"

#include <utility>

namespace range = sv::textinterface::range;

namespace {

constexpr char kActiveDocumentChanged[] = "Active Document Changed";

// Empties a text before the base is read into it, so the copy holds the base's text alone.
void EmptyText(SVGalleyText& text)
{
    const int size = text.GetTextSize();
    if (size > 0)
        text.RemoveText(SVRangeSpec(0, size));
}

// The other script's "Characters" joins the script: the cursor goes to the tree's root, where the
// node lives, and back.
void MergeCharacters(SVXMLDocument& file, SVScript& script)
{
    SVXML& xml = file.GetXML();
    const SVXMLNodeHandle before = xml.GetCurrentNode();
    xml.SetCurrentNode(xml.GetRootNode());
    if (file.GetVersion() < 6)
        sv::xml::v5::SVXMLCharactersNode(xml, script).Merge();
    else
        sv::xml::v6::SVXMLCharactersNode(xml, script).Merge();
    xml.SetCurrentNode(before);
}

// Holds a script off adopting the board ids of the files read into it, for its life.
class BoardIdsKept {
public:
    explicit BoardIdsKept(SVScript& script) : mScript(script) { mScript.SetAdoptsBoardIds(false); }
    ~BoardIdsKept() { mScript.SetAdoptsBoardIds(true); }
    BoardIdsKept(const BoardIdsKept&) = delete;
    BoardIdsKept& operator=(const BoardIdsKept&) = delete;

private:
    SVScript& mScript;
};

} // namespace

SVFileCombiner::SVFileCombiner() = default;

SVFileCombiner::~SVFileCombiner() = default;

void SVFileCombiner::SetBase(const SVFileSpec& base)
{
    mBase = base;
    mOpened.clear();
}

void SVFileCombiner::AddFile(const SVFileSpec& file)
{
    mFiles.push_back(file);
    mOpened.clear();
}

std::string SVFileCombiner::OpenOne(const SVFileSpec& spec, bool base, OpenedFile& opened)
{
    if (spec.IsEmpty() || !spec.Exists())
        return "the file does not exist";
    SVXMLDocumentFactory* factory = SVXMLDocumentFactory::GetInstance().get();
    std::unique_ptr<SVXMLDocument> xml = factory ? factory->CreateFromFile(spec.GetPath()) : nullptr;
    if (!xml || !dynamic_cast<SVTextXMLDocument*>(xml.get()))
        return "it is not a document Scrivora can read";
    if (base && !dynamic_cast<SVSPXMLDocument*>(xml.get()))
        return "it is not a script";
    opened.spec = spec;
    opened.xml = std::move(xml);
    return {};
}

std::optional<SVFileSpec> SVFileCombiner::Open()
{
    mOpened.clear();
    std::vector<OpenedFile> opened(mFiles.size() + 1);
    for (std::size_t i = 0; i < opened.size(); ++i) {
        const SVFileSpec& spec = i == 0 ? mBase : mFiles[i - 1];
        if (!OpenOne(spec, i == 0, opened[i]).empty())
            return spec;
    }
    mOpened = std::move(opened);
    return std::nullopt;
}

void SVFileCombiner::CombineInto(SVDocument* target)
{
    if (!target)
        return;
    if (mOpened.size() != mFiles.size() + 1) {
        std::vector<OpenedFile> opened(mFiles.size() + 1);
        for (std::size_t i = 0; i < opened.size(); ++i) {
            const SVFileSpec& spec = i == 0 ? mBase : mFiles[i - 1];
            if (const std::string why = OpenOne(spec, i == 0, opened[i]); !why.empty())
                throw SVException("\"" + spec.GetName() + "\" cannot be combined: " + why + ".", 0);
        }
        mOpened = std::move(opened);
    }
    // Each tree is read once: the opened files go with this combination.
    std::vector<OpenedFile> files = std::move(mOpened);
    mOpened.clear();

    auto* galley = dynamic_cast<SVGalleyDocument*>(target);
    auto* scriptDocument = dynamic_cast<SVSPDocument*>(target);
    const std::shared_ptr<SVSPText> scriptText = scriptDocument ? scriptDocument->GetScriptText() : nullptr;
    SVScript* script = scriptDocument ? scriptDocument->GetScript() : nullptr;
    if (!galley || !scriptText || !script)
        throw SVException("The combined copy is not a script document.", 0);
    SVRTText* titlePage = &scriptDocument->GetTitlePage();
    std::vector<SVDocumentReference> references;
    // The copy's boards keep their own ids: the files' ids stay with the files.
    const BoardIdsKept keptIds(*script);

    // The copy starts as the base: its text, title page, traits and settings.
    if (SVCharacterTraits* traits = script->GetCharacterTraits())
        traits->Clear();
    EmptyText(*scriptText);
    EmptyText(*titlePage);
    galley->LoadXMLDocument(*files.front().xml, files.front().spec.GetName());

    // The contents list follows the base's title page, on a page of its own (its first line
    // alone asks for the new page); without a title page it is the title page.
    {
        const int end = titlePage->GetTextSize();
        titlePage->SetSelection(SVRangeSpec(end), false);
        if (end > 0) {
            titlePage->InsertText("\r", SVRangeSpec(end, end), false, false);
            titlePage->SetSelection(SVRangeSpec(end + 1), false);
            titlePage->SetParagraphDesc(SVParagraphDesc::OnlyNewPage(true), SVRangeSpec(end + 1));
        }
    }
    AddContentsEntry(titlePage, *scriptText, files.front().spec, 0);

    int end = scriptText->GetTextSize();
    for (std::size_t i = 1; i < files.size(); ++i) {
        auto& xml = static_cast<SVTextXMLDocument&>(*files[i].xml);
        xml.SetDocument(target);
        if (!target->GetReferences().empty())
            references.push_back(target->GetCurrentReference());
        scriptText->SetSelection(SVRangeSpec(scriptText->GetTextSize()), false);
        xml.AppendContent();
        // The appended file's first paragraph starts a page.
        const int first = end + 1;
        scriptText->SetParagraphDesc(SVParagraphDesc::OnlyNewPage(true), SVRangeSpec(first, first + 1));
        AddContentsEntry(titlePage, *scriptText, files[i].spec, end + 2);
        end = scriptText->GetTextSize();
        if (dynamic_cast<SVSPXMLDocument*>(&xml))
            MergeCharacters(xml, *script);
        files[i].xml.reset();
    }
    if (!target->GetReferences().empty())
        references.push_back(target->GetCurrentReference());
    target->SwapReferences(references);
    script->ForceBuildSceneList();

    scriptText->SetSelection(SVRangeSpec(0), false);
    target->SetModified(true);
    galley->RefreshText();
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    centre.PostNotification(kActiveDocumentChanged);
    centre.PostNotification(SVSPDocument::kScriptChanged, script);
}

void SVFileCombiner::AddContentsEntry(SVRTText* titlePage, SVSPText& script, const SVFileSpec& file, int position)
{
    if (!titlePage)
        return;
    SVRTText& text = *titlePage;
    // The page table answers for the layout as it stands: the appended text is laid out first.
    script.CountPages(0);
    const int page = script.GetPageIndexAt(SVPositionSpec(position), 0);

    int at = text.GetRange(range::SELECTION).end;
    text.SetTabStop(SVTabStop(kContentsTabPosition, SVTabStop::kRight, true), SVRangeSpec(at));
    text.SetParagraphDesc(SVParagraphDesc::OnlyRightIndent(kContentsRightIndent), SVRangeSpec(at));

    const SVFontDesc kept = text.GetFontDesc(SVRangeSpec(at));
    SVFontDesc dotted = kept;
    dotted.SetStyle(SVFontSpec::kDottedUnderline);
    dotted.SetValidStyles(SVFontDesc::kAllStyles);

    // Each insertion goes at the selection's end, which then follows it.
    const auto insert = [&text, &at](const std::string& chars) {
        const int before = text.GetTextSize();
        text.InsertText(chars, SVRangeSpec(at, at), false, false);
        const int start = at;
        at += text.GetTextSize() - before;
        text.SetSelection(SVRangeSpec(at), false);
        return SVGenericRange<int>(start, at);
    };
    insert(ContentsName(file.GetName()));
    const SVGenericRange<int> tab = insert("\t");
    text.SetFontDesc(dotted, SVRangeSpec(tab.start, tab.end), false);
    const SVGenericRange<int> number = insert(sv::FormatInt(page + 1) + "\r");
    text.SetFontDesc(kept, SVRangeSpec(number.start, number.end), false);
    // The next line takes this one's format but for the new page, which only the first asks.
    text.SetParagraphDesc(SVParagraphDesc::OnlyNewPage(false), SVRangeSpec(at));
}

std::string SVFileCombiner::ContentsName(const std::string& fileName)
{
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string::npos || dot == 0)
        return fileName;
    return fileName.substr(0, dot);
}
