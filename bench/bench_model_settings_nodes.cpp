// The settings nodes of a script document of 120 Letter pages (the screenplay of
// BenchScriptScreenplay.h) with everything they store filled in as a production draft has it:
// element settings and page layout, a header with page and scene number fields and a footer, a
// title page of six paragraphs, MORE and CONT'D marks, 120 locked pages (every tenth followed by
// an A page), scene number options, two revision sets with 100 deletion points, 50 ignored ranges
// and 50 ignored words, a watermark with a date field, the target length and the outline
// settings. The document is checked to read back into a second script with the same nodes before
// anything is timed. BM_SettingsNodesWrite times writing every node under a fresh root (target
// 3 ms); BM_SettingsNodesRead times reading them all from the parsed tree into a new script in a
// document's load order: the element settings, page layout and header and footer before the
// script has its characters, the others after (target 3 ms; giving the characters is not timed).
#include "BenchScriptScreenplay.h"

#include "core/text/colors/SVColor.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVSceneNumberMgr.h"
#include "model/galleytext/embeds/SVEmbeddedHeaderObject.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/pagination/continueds/SVMoreContinued.h"
#include "model/pagination/headers/SVWatermarkSettings.h"
#include "model/pagination/locks/SVLockedPageMgr.h"
#include "model/pagination/locks/SVPageRun.h"
#include "model/revisions/SVDeletionMgr.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/revisions/SVRevisionObject.h"
#include "model/scriptxml/revisions/SVXMLDeletedTextNode.h"
#include "model/scriptxml/revisions/SVXMLRevisionsNode.h"
#include "model/scriptxml/settings/SVXMLElementNode.h"
#include "model/scriptxml/settings/SVXMLLockedPages.h"
#include "model/scriptxml/settings/SVXMLMoresAndContinuedsNode.h"
#include "model/scriptxml/settings/SVXMLOutlinesNode.h"
#include "model/scriptxml/settings/SVXMLSPPageLayoutNode.h"
#include "model/scriptxml/settings/SVXMLSceneNumberOptionsNode.h"
#include "model/scriptxml/settings/SVXMLTargetScriptLengthNode.h"
#include "model/spelling/data/SVSpellCheckDocData.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLFactory.h"
#include "model/xml/SVXMLPageColors.h"
#include "model/xml/nodes/SVXMLHeaderAndFooterNode.h"
#include "model/xml/nodes/SVXMLSpellCheckIgnoreListsNode.h"
#include "model/xml/nodes/SVXMLTextStateNode.h"
#include "model/xml/nodes/SVXMLTitlePageNode.h"
#include "model/xml/nodes/SVXMLWatermarkingNode.h"
#include "model/xml/paragraphs/SVXMLText.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

void AppendField(SVGalleyText& text, int kind) {
    text.InsertEmbeddedRef(SVEmbeddedHeaderObject(SVEmbeddedHeaderObject::GetFieldLabel(kind), kind),
                           SVPositionSpec(text.GetTextSize()), false);
}

// Every node of the settings, written under the current node of the tree.
void WriteSettings(SVXML& xml, SVScript& script, SVRTText& titlePage) {
    SVSPText& text = *script.GetText();
    SVXMLPageColors::Reset();
    SVXMLSPPageLayoutNode(xml, text).Write();
    SVXMLElementNodeWriter(script.GetElementList(), xml).Write();
    SVXMLHeaderAndFooterNode(xml, text.GetHeaderMgr()).Write();
    SVXMLWatermarkingNode(xml, *text.GetWatermarkSettings()).Write();
    SVXMLSpellCheckIgnoreListsNode(xml, text.GetSpellCheckDocData()).Write();
    SVXMLTextStateNode(xml, text).Write();
    SVXMLTitlePageNode(xml, titlePage).Write();
    SVXMLMoresAndContinuedsNode(xml, text).Write();
    WriteLockedPages(xml, text.GetLockedPageMgr());
    SVXMLRevisionsNode(xml, text.GetRevisionMgr()).Write();
    SVXMLDeletedTextNode(xml, *script.GetDeletionMgr()).Write();
    SVXMLSceneNumberOptionsNode(xml, text.GetSceneNumberMgr()).Write();
    SVXMLTargetScriptLengthNode(xml, script).Write();
    SVXMLOutlinesWriter(xml, &text).Write();
}

// The nodes a document reads before its paragraphs, read from the children of the current node
// into a script with no characters yet: the element settings, the page layout and the header and
// footer.
void ReadSettingsBeforeText(SVXML& xml, SVScript& script) {
    SVSPText& text = *script.GetText();
    SVXMLElementNodeReader(script.GetElementList(), xml).Read();
    text.ApplyElements(script.GetElementList());
    SVXMLSPPageLayoutNode(xml, text).Read();
    SVXMLHeaderAndFooterNode(xml, text.GetHeaderMgr()).Read();
}

// The nodes a document reads after its paragraphs.
void ReadSettingsAfterText(SVXML& xml, SVScript& script, SVRTText& titlePage) {
    SVSPText& text = *script.GetText();
    const int size = text.GetTextSize();
    SVXMLWatermarkingNode(xml, *text.GetWatermarkSettings()).Read();
    SVXMLSpellCheckIgnoreListsNode(xml, text.GetSpellCheckDocData()).Read(size);
    SVXMLTextStateNode(xml, text).Read();
    SVXMLTitlePageNode(xml, titlePage).Read();
    SVXMLMoresAndContinuedsNode(xml, text).Read();
    ReadLockedPages(xml, text.GetLockedPageMgr(), size);
    SVXMLRevisionsNode(xml, text.GetRevisionMgr()).Read();
    SVXMLDeletedTextNode(xml, *script.GetDeletionMgr()).Read(size);
    SVXMLSceneNumberOptionsNode(xml, text.GetSceneNumberMgr()).Read();
    SVXMLTargetScriptLengthNode(xml, script).Read();
    SVXMLText owner(xml, text, nullptr);
    SVXMLOutlinesReader(owner, xml, &text).ReadNode();
}

std::string WrittenSettings(SVScript& script, SVRTText& titlePage) {
    auto xml = SVXMLFactory::GetInstance()->CreateXML();
    xml->NewDocument("Scrivora");
    xml->SetAttribute("DocumentType", "Script");
    xml->SetAttribute("Version", std::int32_t{6});
    WriteSettings(*xml, script, titlePage);
    return xml->WriteToString();
}

struct SettingsBench {
    // The screenplay outlives the other texts: it shuts the engine down when it goes.
    bench_script::screenplay play;
    // The script's characters, which a script the nodes are read into gets between the nodes a
    // document reads before its paragraphs and those it reads after them.
    std::string characters;
    // The script the soundness check read the nodes into.
    std::unique_ptr<SVScript> other;
    std::unique_ptr<SVRTText> titlePage;
    std::unique_ptr<SVRTText> otherTitlePage;
    std::string saved;
    int lockedPages = 0;
    bool sound = false;

    SettingsBench() {
        SVScript& script = *play.script;
        SVSPText& text = play.Text();
        characters = text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
        other = MakeBenchScript();
        titlePage = std::make_unique<SVRTText>(nullptr, 0, nullptr);
        otherTitlePage = std::make_unique<SVRTText>(nullptr, 0, nullptr);
        titlePage->InsertText("THE LONG NIGHT\r\rWritten by\r\rA. Writer\r\rDraft of the second week",
                              SVRangeSpec(0), false, false);

        SVHeaderMgr& headers = text.GetHeaderMgr();
        SVGalleyText& header = headers.GetHeaderTextCopy();
        header.InsertText("Scene ", SVRangeSpec(header.GetTextSize()), false, false);
        AppendField(header, SVEmbeddedHeaderObject::kSceneNumber);
        header.InsertText("  ", SVRangeSpec(header.GetTextSize()), false, false);
        AppendField(header, SVEmbeddedHeaderObject::kPageNumber);
        headers.SetHeaderText(header);
        SVGalleyText& footer = headers.GetFooterTextCopy();
        AppendField(footer, SVEmbeddedHeaderObject::kActiveRevision);
        headers.SetFooterText(footer);
        headers.SetFooterVisible(true);

        SVMoreContinued marks = SVMoreContinued::DocumentDefaults();
        marks.SetSceneBottom(true);
        marks.SetSceneTop(true);
        text.SetMoreContinued(marks);

        // One locked page every 20 paragraphs (120 pages), every tenth followed by an A page.
        std::vector<SVPageRun> runs;
        for (int page = 0; page < 120; ++page) {
            const int start = play.paragraphStarts[static_cast<std::size_t>(page * 20)];
            runs.emplace_back(start, page, 0, std::to_string(page + 1));
            if (page % 10 == 9) {
                SVPageRun inserted(play.paragraphStarts[static_cast<std::size_t>(page * 20 + 10)], 0, 1,
                                   std::to_string(page + 1) + "A");
                inserted.SetRevision(2);
                runs.push_back(inserted);
            }
        }
        text.GetLockedPageMgr().SetLockedPages(runs);
        lockedPages = static_cast<int>(text.GetLockedPageMgr().GetRuns().size());

        SVRevisionMgr& revisions = text.GetRevisionMgr();
        SVRevisionObject blue;
        blue.SetID(1);
        blue.SetName("Blue");
        blue.SetPageColor(SVRevisionObject::GetPageColorAt(1));
        SVRevisionObject pink;
        pink.SetID(2);
        pink.SetName("Pink");
        pink.SetPageColor(SVRevisionObject::GetPageColorAt(2));
        pink.SetColor(SVColor(0xEBEB, 0x6262, 0x7B7B));
        revisions.GetRevisions() = {blue, pink};
        revisions.SetActiveRevisionIndex(1);
        revisions.SetRevisionMode(true);
        for (int i = 0; i < 100; ++i)
            script.GetDeletionMgr()->AddDeletion(1 + i % 2, play.paragraphStarts[static_cast<std::size_t>(i * 24)] + 3);

        SVSpellCheckDocData& spelling = text.GetSpellCheckDocData();
        for (int i = 0; i < 50; ++i) {
            const int start = play.paragraphStarts[static_cast<std::size_t>(i * 48)];
            spelling.AddIgnoredRange({start, start + 4});
            spelling.GetIgnoredWords().insert("Zorblax" + std::to_string(i));
        }

        SVWatermarkSettings& watermark = *text.GetWatermarkSettings();
        watermark.SetPlainText("CONFIDENTIAL ");
        AppendField(*watermark.GetText(), SVEmbeddedHeaderObject::kDate);
        watermark.SetDistribution({"Producer", "Director", "Studio"});

        text.GetSceneNumberMgr().SetNumberScheme(SVSceneNumberMgr::kLetterThenNumber);
        script.SetTargetScriptLength(118);

        saved = WrittenSettings(script, *titlePage);
        // The nodes read back into the second script as they were written.
        auto xml = SVXMLFactory::GetInstance()->CreateXML();
        if (xml->ParseText(saved)) {
            xml->SetCurrentNode(xml->GetRootNode());
            ReadSettingsBeforeText(*xml, *other);
            FillText(*other);
            ReadSettingsAfterText(*xml, *other, *otherTitlePage);
            sound = other->GetText()->GetTextSize() == text.GetTextSize() &&
                    WrittenSettings(*other, *otherTitlePage) == saved &&
                    other->GetText()->GetLockedPageMgr().GetRuns().size() == static_cast<std::size_t>(lockedPages);
        }
    }
    void FillText(SVScript& script) const {
        script.GetText()->InsertText(characters, SVRangeSpec(0), false, false);
    }
    ~SettingsBench() {
        titlePage.reset();
        otherTitlePage.reset();
        other.reset();
    }
    SettingsBench(const SettingsBench&) = delete;
    SettingsBench& operator=(const SettingsBench&) = delete;
};

void BM_SettingsNodesWrite(benchmark::State& state) {
    SettingsBench bench;
    if (!bench.sound) {
        state.SkipWithError("the settings do not read back as they were written");
        return;
    }
    for (auto _ : state) {
        auto xml = SVXMLFactory::GetInstance()->CreateXML();
        xml->NewDocument("Scrivora");
        WriteSettings(*xml, *bench.play.script, *bench.titlePage);
        benchmark::DoNotOptimize(xml.get());
    }
    state.counters["bytes"] = double(bench.saved.size());
    state.counters["lockedPages"] = double(bench.lockedPages);
}
BENCHMARK(BM_SettingsNodesWrite)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_SettingsNodesRead(benchmark::State& state) {
    SettingsBench bench;
    if (!bench.sound) {
        state.SkipWithError("the settings do not read back as they were written");
        return;
    }
    auto xml = SVXMLFactory::GetInstance()->CreateXML();
    if (!xml->ParseText(bench.saved)) {
        state.SkipWithError("the settings do not parse");
        return;
    }
    int lockedPages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<SVScript> script = MakeBenchScript();
        auto titlePage = std::make_unique<SVRTText>(nullptr, 0, nullptr);
        xml->SetCurrentNode(xml->GetRootNode());
        state.ResumeTiming();
        ReadSettingsBeforeText(*xml, *script);
        state.PauseTiming();
        bench.FillText(*script);
        state.ResumeTiming();
        ReadSettingsAfterText(*xml, *script, *titlePage);
        state.PauseTiming();
        lockedPages = static_cast<int>(script->GetText()->GetLockedPageMgr().GetRuns().size());
        titlePage.reset();
        script.reset();
        state.ResumeTiming();
    }
    state.counters["bytes"] = double(bench.saved.size());
    state.counters["lockedPages"] = double(lockedPages);
}
BENCHMARK(BM_SettingsNodesRead)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true)->Iterations(20);

} // namespace
