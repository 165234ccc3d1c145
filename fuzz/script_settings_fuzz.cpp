// Arbitrary bytes parsed as an XML tree and read as the settings nodes of a script document into
// a script of a few paragraphs: header and footer with their fields, title page, watermark,
// spell-check ignore lists, MORE and CONT'D, locked pages, revisions, deleted text, scene number
// options, target length and outlines, the characters data (traits, table settings, filter sets),
// the cast-list order and the character highlights. What was read must keep inside the text and
// the bounds the nodes promise, and must write and read back into a second script.
#include "core/kernel/SVException.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVBuiltInElements.h"
#include "model/elements/SVElementList.h"
#include "model/elements/SVSceneNumberMgr.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/pagination/headers/SVWatermarkSettings.h"
#include "model/pagination/locks/SVLockedPageMgr.h"
#include "model/pagination/locks/SVPageRun.h"
#include "model/revisions/SVDeletionMgr.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/script/SVScript.h"
#include "model/cast/SVCharacterTraits.h"
#include "model/script/SVScriptUtils.h"
#include "model/script/filters/SVFilterSetManagerBase.h"
#include "model/scriptxml/characters/SVXMLCastListNode.h"
#include "model/scriptxml/characters/SVXMLCharacterHighlightingNode.h"
#include "model/scriptxml/characters/SVXMLCharactersNode.h"
#include "model/scriptxml/characters/SVXMLFilterSetsNode.h"
#include "model/scripttext/SVSPText.h"
#include "model/scriptxml/revisions/SVXMLDeletedTextNode.h"
#include "model/scriptxml/revisions/SVXMLRevisionsNode.h"
#include "model/scriptxml/settings/SVXMLLockedPages.h"
#include "model/scriptxml/settings/SVXMLMoresAndContinuedsNode.h"
#include "model/scriptxml/settings/SVXMLOutlinesNode.h"
#include "model/scriptxml/settings/SVXMLSceneNumberOptionsNode.h"
#include "model/scriptxml/settings/SVXMLTargetScriptLengthNode.h"
#include "model/spelling/data/SVSpellCheckDocData.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLFactory.h"
#include "model/xml/nodes/SVXMLHeaderAndFooterNode.h"
#include "model/xml/nodes/SVXMLSpellCheckIgnoreListsNode.h"
#include "model/xml/nodes/SVXMLTitlePageNode.h"
#include "model/xml/nodes/SVXMLWatermarkingNode.h"
#include "model/xml/paragraphs/SVXMLText.h"

#include "fuzz_model_support.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Each instance is one complete target for the settings: a script with its text, and a title page
// text kept beside it because the script is not asked for one. The fuzz entry builds one instance
// per reading, so nothing carries over from the first reading to the second.
struct FuzzScript {
    std::unique_ptr<SVScript> script = std::make_unique<SVScript>();
    SVRTText titlePage{nullptr, 0, nullptr};

    FuzzScript() {
        // The order counts: the element list is filled first, then handed to the text, and only
        // then are paragraphs inserted, so that they go into a text that already has its elements.
        SVScriptUtils::InitializeElementsListToDefaults(&script->GetElementList());
        SVSPText& text = *script->GetText();
        text.ApplyElements(script->GetElementList());
        // Each \r ends a paragraph, which gives four paragraphs and 40 characters in the inserted
        // string. A short text keeps the boundary between valid and invalid positions within easy
        // reach of small numbers in the input.
        text.InsertText("INT. HOUSE - DAY\rJohn waits.\rJOHN\rHello.", SVRangeSpec(0), false, false);
    }
};

// Runs the node readers one after another over the same tree. An SVException from one of them
// passes through to the caller and leaves the target partly filled, so such a target must not be
// checked or written.
void ReadSettings(SVXML& xml, FuzzScript& target) {
    SVScript& script = *target.script;
    SVSPText& text = *script.GetText();
    // Taken once, before any reader runs, and given to the three readers that are passed a limit
    // for their positions: ignored ranges, locked pages and deleted text.
    const int size = text.GetTextSize();
    // The readers share the one cursor inside xml, so it is put on the root before the first of
    // them looks for its node.
    xml.SetCurrentNode(xml.GetRootNode());
    SVXMLHeaderAndFooterNode(xml, text.GetHeaderMgr()).Read();
    SVXMLWatermarkingNode(xml, *text.GetWatermarkSettings()).Read();
    SVXMLSpellCheckIgnoreListsNode(xml, text.GetSpellCheckDocData()).Read(size);
    SVXMLTitlePageNode(xml, target.titlePage).Read();
    SVXMLMoresAndContinuedsNode(xml, text).Read();
    ReadLockedPages(xml, text.GetLockedPageMgr(), size);
    SVXMLRevisionsNode(xml, text.GetRevisionMgr()).Read();
    SVXMLDeletedTextNode(xml, *script.GetDeletionMgr()).Read(size);
    SVXMLSceneNumberOptionsNode(xml, text.GetSceneNumberMgr()).Read();
    SVXMLTargetScriptLengthNode(xml, script).Read();
    SVXMLText owner(xml, text, nullptr);
    SVXMLOutlinesReader(owner, xml, &text).ReadNode();
    SVXMLCastListNode(xml, script).Read();
    SVXMLCharacterHighlightingNode(xml, script).Read();
    sv::xml::v6::SVXMLCharactersNode characters(xml, script);
    // A false result is not a refusal of the input: the characters data is set to its defaults and
    // the run goes on.
    if (!characters.Read())
        characters.SetDefaults();
}

// Counterpart of ReadSettings, with one writer for each of its readers. A node added to one
// function belongs in the other too, otherwise its data is lost on the way to the second script
// and a comparison of it would abort.
std::string WriteSettings(FuzzScript& source) {
    SVScript& script = *source.script;
    SVSPText& text = *script.GetText();
    auto xml = SVAbstractSingleton<SVXMLFactory>::GetInstance()->CreateXML();
    xml->NewDocument("Scrivora");
    xml->SetAttribute("Version", std::int32_t{6});
    SVXMLHeaderAndFooterNode(*xml, text.GetHeaderMgr()).Write();
    SVXMLWatermarkingNode(*xml, *text.GetWatermarkSettings()).Write();
    SVXMLSpellCheckIgnoreListsNode(*xml, text.GetSpellCheckDocData()).Write();
    SVXMLTitlePageNode(*xml, source.titlePage).Write();
    SVXMLMoresAndContinuedsNode(*xml, text).Write();
    WriteLockedPages(*xml, text.GetLockedPageMgr());
    SVXMLRevisionsNode(*xml, text.GetRevisionMgr()).Write();
    SVXMLDeletedTextNode(*xml, *script.GetDeletionMgr()).Write();
    SVXMLSceneNumberOptionsNode(*xml, text.GetSceneNumberMgr()).Write();
    SVXMLTargetScriptLengthNode(*xml, script).Write();
    SVXMLOutlinesWriter(*xml, &text).Write();
    SVXMLCastListNode(*xml, script).Write();
    SVXMLCharacterHighlightingNode(*xml, script).Write();
    sv::xml::v6::SVXMLCharactersNode(*xml, script).Write();
    return xml->WriteToString();
}

// The promises of the readers: everything inside the text, lengths and counts in their bounds.
void CheckBounds(FuzzScript& target) {
    SVScript& script = *target.script;
    SVSPText& text = *script.GetText();
    const int size = text.GetTextSize();
    // Starting from 0 lets one comparison test both the lower bound and the order. Starts of 0,
    // 12, 12 pass, since equal starts are allowed; 12 followed by 5 aborts.
    int previous = 0;
    for (const SVPageRun& run : text.GetLockedPageMgr().GetRuns()) {
        if (run.GetStart() < previous || run.GetStart() > size)
            std::abort();
        previous = run.GetStart();
    }
    // The end is exclusive and a range may not be empty: in a text of 40 characters, 10 to 40
    // passes, while 10 to 10 and 10 to 41 abort. Overlap between ranges is not tested.
    for (const SVGenericRange<int>& range : text.GetSpellCheckDocData().GetIgnoredRanges())
        if (range.start < 0 || range.end > size || range.start >= range.end)
            std::abort();
    // A position equal to the size is accepted, as text may have been deleted at the very end.
    for (const SVDeletionRun& run : script.GetDeletionMgr()->GetRuns())
        if (run.GetPosition() < 0 || run.GetPosition() > size)
            std::abort();
    const int length = script.GetTargetScriptLength();
    if (length < 1 || length > 10000)
        std::abort();
    const int opacity = text.GetWatermarkSettings()->GetOpacity();
    if (opacity < 0 || opacity > 100)
        std::abort();
    if (text.GetWatermarkSettings()->GetText()->GetTextSize() > SVXMLWatermarkingNode::kMaxTextLength)
        std::abort();
    // A script without this manager has nothing to check here, so a null result is passed over.
    if (const SVFilterSetManagerBase* sets = script.GetFilterSetManager("InclusivityAnalysis")) {
        for (const SVFilterSet& set : sets->GetAll()) {
            if (set.empty())
                std::abort();
            for (const SVFilter& filter : set) {
                // The count includes the outer filter, which is why the limit has one added: a
                // filter with two nested below it has depth 3, and kMaxFilterDepth nested ones are
                // still accepted.
                int depth = 1;
                for (const SVFilter* at = filter.GetSubFilter().get(); at; at = at->GetSubFilter().get())
                    ++depth;
                if (depth > SVXMLFilterSetsNode::kMaxFilterDepth + 1)
                    std::abort();
            }
        }
    }
    const SVSceneNumberMgr& numbers = text.GetSceneNumberMgr();
    if (numbers.GetLeftOffset() < 0 || numbers.GetLeftOffset() > 1000000 || numbers.GetRightOffset() < 0 ||
        numbers.GetRightOffset() > 1000000)
        std::abort();
}

// A missing manager counts as 0, so it compares equal to a manager that holds no sets.
std::size_t SetCount(const SVScript& script) {
    const SVFilterSetManagerBase* sets = script.GetFilterSetManager("InclusivityAnalysis");
    return sets ? sets->GetAll().size() : 0;
}

} // namespace

// libFuzzer calls this once before the first input, so the engine is running before any FuzzScript
// is built.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_start_engine();
    return 0;
}

// Takes one input through a full round trip: parse, read, check, write, then parse, read and check
// the result and compare both scripts. Input that cannot be parsed or is refused ends quietly with
// 0; a broken promise aborts, which libFuzzer records as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The limit is 1048576 bytes, and an input of exactly that size is still run.
    if (size > (std::size_t{1} << 20))
        return 0;
    auto xml = SVAbstractSingleton<SVXMLFactory>::GetInstance()->CreateXML();
    if (!xml->Parse(fuzz_bytes(data, size)))
        return 0;
    FuzzScript first;
    // Only this first reading may be refused, because its tree comes from arbitrary bytes.
    try {
        ReadSettings(*xml, first);
    } catch (const SVException&) {
        return 0;
    }
    CheckBounds(first);
    const std::string saved = WriteSettings(first);
    auto again = SVAbstractSingleton<SVXMLFactory>::GetInstance()->CreateXML();
    SVMemObject block;
    block.Write(saved.data(), static_cast<int>(saved.size()));
    // This text was produced by WriteSettings, so a parse failure is an error of the writers and
    // aborts.
    if (!again->Parse(block))
        std::abort();
    FuzzScript second;
    // Deliberately outside a try block: an SVException here means the readers refuse what the
    // writers produced, and left uncaught it ends the process as a finding.
    ReadSettings(*again, second);
    CheckBounds(second);
    // Filter sets are compared by number only. Nodes not named here, such as header and footer or
    // revisions, are exercised by being written and read again, without a comparison of their
    // values.
    if (second.script->GetTargetScriptLength() != first.script->GetTargetScriptLength() ||
        second.script->GetText()->GetLockedPageMgr().GetRuns() != first.script->GetText()->GetLockedPageMgr().GetRuns() ||
        second.script->GetCustomCastOrder() != first.script->GetCustomCastOrder() ||
        second.script->GetCastListSortOption() != first.script->GetCastListSortOption() ||
        second.script->GetCharacterTraits()->GetTraits() != first.script->GetCharacterTraits()->GetTraits() ||
        SetCount(*second.script) != SetCount(*first.script))
        std::abort();
    return 0;
}
