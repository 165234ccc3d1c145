// The settings nodes and the images node of a script document on their real paths.
//
// BM_ImagesNode10x500KB: ten pictures of 500 KB each (bytes as a photograph gives them) in the
// image store, written as "Images" into a fresh tree (argument 0) and read back from a parsed
// tree into empty entries (argument 1); each is checked to come back before it is timed. Wall
// time; target 15 ms.
//
// BM_SettingsNodesRealisticWithoutRevisions: settings nodes of a 120-page script written into a
// fresh tree (argument 0) and read from a parsed one (argument 1): the 30 elements, 200 script
// notes with one-paragraph bodies, 20 macros, 40 actors with a cast of 40, the Cuewise lists and
// four navigator tables; no revision sets and no deletions.
//
// BM_SettingsNodesRealistic: the same with the realistic fixture's 2 revision sets and 100
// deletions, whose nodes ("Revisions", "DeletedText") are written and read with the others.
// Target 6 ms each way.
#include "BenchScriptSetUp.h"

#include "core/kernel/SVUUID.h"
#include "core/services/documents/SVWriter.h"
#include "core/services/loop/SVMainThread.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/cast/SVCharacter.h"
#include "model/documents/SVRTDocument.h"
#include "model/documents/SVSPDocument.h"
#include "model/galleytext/embeds/SVEmbeddedImage.h"
#include "model/galleytext/embeds/SVImageBase.h"
#include "model/galleytext/embeds/SVLinkedDataRegistry.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/notes/SVScriptNote.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/revisions/SVDeletionMgr.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/revisions/SVRevisionObject.h"
#include "model/scripttext/streamdata/SVSPTextData.h"
#include "model/scriptxml/navigator/SVXMLNavigatorNode.h"
#include "model/scriptxml/navigator/SVXMLScenesNavigatorNode.h"
#include "model/scriptxml/notes/SVXMLScriptNoteNode.h"
#include "model/scriptxml/revisions/SVXMLDeletedTextNode.h"
#include "model/scriptxml/revisions/SVXMLRevisionsNode.h"
#include "model/scriptxml/settings/SVXMLElementNode.h"
#include "model/scriptxml/textdata/SVXMLActorsNode.h"
#include "model/scriptxml/textdata/SVXMLCastNode.h"
#include "model/scriptxml/textdata/SVXMLCuewiseNode.h"
#include "model/scriptxml/textdata/SVXMLMacrosNode.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLFactory.h"
#include "model/xml/nodes/SVXMLImagesNode.h"
#include "model/xml/paragraphs/SVXMLWrittenPictureIds.h"

#include <benchmark/benchmark.h>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Times the writers and readers of script document nodes on XML trees held in memory, with no file
// involved. Before its timed loop each benchmark saves its data once, reads the result back and
// skips with an error if the check fails, so a reported time stands for a round trip that worked.
// Argument 0 then writes into a new tree on each pass, while argument 1 reads a newly parsed tree
// into new targets, both prepared with the clock stopped. The two settings benchmarks share one
// body and one flag, which must be the same for filling, writing and reading.
std::unique_ptr<SVXML> NodesBenchTree() {
    auto xml = SVXMLFactory::GetInstance()->CreateXML();
    xml->NewDocument("Scrivora");
    xml->SetAttribute("Version", "6");
    return xml;
}

// Gives null when the text does not parse. Otherwise the root is made the current node before the
// tree is handed over, so that the node readers start from there.
std::unique_ptr<SVXML> NodesBenchParse(const std::string& text) {
    auto xml = SVXMLFactory::GetInstance()->CreateXML();
    if (!xml->ParseText(text))
        return nullptr;
    xml->SetCurrentNode(xml->GetRootNode());
    return xml;
}

// The result is null both when nothing is found under the ID and when the entry found is not an
// SVImageBase, so one null test covers both.
std::shared_ptr<SVImageBase> NodesBenchEntry(const SVUUID& id) {
    return std::dynamic_pointer_cast<SVImageBase>(SVLinkedDataRegistry::GetInstance().Find(id));
}

void BM_ImagesNode10x500KB(benchmark::State& state) {
    sv::SetMainThread();
    const std::unique_ptr<SVScript> engine = MakeBenchScript();
    SVRTDocument document;
    // The fixed seed gives the same pictures in every run, which keeps the times comparable.
    // Random bytes also have no repetition that a compressor could use.
    std::mt19937 random(500);
    std::vector<SVUUID> ids;
    std::vector<std::vector<std::uint8_t>> images;
    for (int i = 0; i < 10; ++i) {
        std::vector<std::uint8_t> bytes(500 * 1000);
        for (std::uint8_t& b : bytes)
            b = static_cast<std::uint8_t>(random());
        // The picture lasts for one turn of the loop only. What is kept is its data ID, for the
        // writing, and its bytes, for the check.
        const SVEmbeddedImage picture(SVUUID::Generate(), bytes, "photo.jpg", SVGenericDimension<int>(100, 100));
        ids.push_back(picture.GetDataId());
        // Moving has to wait until the picture has been built from the bytes, since the vector's
        // content cannot be relied on afterwards.
        images.push_back(std::move(bytes));
    }
    // The node is given only a tree and the document, so the IDs of the pictures to write are
    // announced separately before each Write. With argument 0 the timed work therefore covers
    // making the tree and announcing ten IDs as well as the writing itself.
    const auto write = [&] {
        auto xml = NodesBenchTree();
        for (const SVUUID& id : ids)
            sv::xml::AddWrittenPictureId(id);
        SVXMLImagesNode(*xml, document).Write();
        return xml;
    };
    // Turning the tree into text happens once, here, and is no part of the timed writing.
    const std::string saved = write()->WriteToString();
    // The file read into empty entries of new identities, as another process opens it.
    const auto prepare = [&](std::vector<SVUUID>& fresh) {
        std::string text = saved;
        fresh.clear();
        for (const SVUUID& id : ids) {
            const SVUUID other = SVUUID::Generate();
            // This entry is made from an ID and a size without bytes, so any bytes found under
            // that ID after Read have come from the tree.
            const SVEmbeddedImage empty(other, SVGenericDimension<int>(100, 100));
            const std::string from = id.ToString();
            // Only the first occurrence of the ID is exchanged. If the saved text lacks the ID,
            // find gives npos and replace throws std::out_of_range, so a picture that was not
            // written stops the run here.
            text.replace(text.find(from), from.size(), other.ToString());
            fresh.push_back(other);
        }
        return NodesBenchParse(text);
    };
    std::vector<SVUUID> fresh;
    {
        auto tree = prepare(fresh);
        SVXMLImagesNode(*tree, document).Read();
        // The new IDs were added in the order of the old ones, so fresh[i] has to hold the bytes
        // of images[i].
        for (std::size_t i = 0; i < fresh.size(); ++i) {
            const auto entry = NodesBenchEntry(fresh[i]);
            std::vector<std::uint8_t> expected = images[i];
            if (!entry || entry->GetBytes() != expected) {
                state.SkipWithError("the images do not come back");
                return;
            }
        }
    }
    for (auto _ : state) {
        if (state.range(0) == 0) {
            benchmark::DoNotOptimize(write());
        } else {
            // Each pass needs new empty entries, because those of the pass before already hold
            // their bytes. Exchanging the IDs and parsing about ten pictures' worth of text stay
            // outside the measured time.
            state.PauseTiming();
            auto tree = prepare(fresh);
            state.ResumeTiming();
            SVXMLImagesNode(*tree, document).Read();
        }
    }
}
// Real time also counts work done on other threads and time spent waiting, which the default, the
// CPU time of the main thread, leaves out.
BENCHMARK(BM_ImagesNode10x500KB)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The script text's settings of a realistic 120-page script.
void FillRealisticSettings(SVSPText& text) {
    std::vector<SVMacroObject> macros = SVSPDocument::DefaultMacros();
    // Actors and cast are references into the text's own data, so what is added to them is in
    // place at once. The macros are a separate vector and take effect only through SetMacros.
    std::vector<SVActor>& actors = text.GetTextData().GetActors();
    std::vector<SVCharacter>& cast = text.GetCuewiseLists().Characters();
    // Actor and character are tied by name: for i = 7 the actor "Actor 7" has the voice
    // "espk1007", and "CHARACTER 7" names "Actor 7" as its actor.
    for (int i = 0; i < 40; ++i) {
        SVVoiceSpec voice;
        voice.SetMacVoice("espk" + std::to_string(1000 + i));
        actors.emplace_back("Actor " + std::to_string(i), voice);
        SVCharacter member("CHARACTER " + std::to_string(i));
        member.SetActor("Actor " + std::to_string(i));
        member.SetService("cloud");
        member.AddVoice("cloud", "Voice " + std::to_string(i));
        cast.push_back(member);
    }
    text.SetMacros(std::move(macros));
    SVScriptNoteMgr& notes = *text.GetScriptNoteMgr();
    const SVScriptNote::Time stamp = boost::posix_time::time_from_string("2024-03-05 14:07:09");
    const int size = text.GetTextSize();
    for (int i = 0; i < 200; ++i) {
        auto note = notes.NewScriptNote(-1);
        note->GetBody()->InsertString("A remark about this line, kept short.", SVRangeSpec(0, 0));
        // Multiplying before dividing spreads the notes evenly without losing the remainder of
        // size / 200, and the 64-bit product cannot overflow. With 415,800 characters the notes
        // stand 2,079 apart, the last at 413,721, so at + 1 stays within the text.
        const int at = static_cast<int>(static_cast<long long>(size) * i / 200);
        notes.RegisterScriptNote(note, {at, at + 1, false}, SVUUID::Generate(), "Note " + std::to_string(i),
                                 SVColor(65535, 0, 0), "Plot", SVWriter("Ann", SVColor::NoColor(), "ann-id"), stamp,
                                 stamp, false, SVUUID::Nil());
    }
}

// The revision sets and deletions of the realistic fixture: two sets (the default one and a second
// of its own ID, mark and colour), 100 deletion points spread over the text in the second set.
void FillRealisticRevisions(SVScript& script) {
    SVRevisionMgr& revisions = script.GetText()->GetRevisionMgr();
    // The default set has to be added first, because the second one starts as a copy of front(),
    // which is undefined on an empty list.
    revisions.AddDefaultRevision();
    SVRevisionObject second = revisions.GetRevisions().front();
    // The copy needs an ID of its own, as the deletions below name their set by ID.
    second.SetID(second.GetID() + 1);
    second.SetMark("**");
    second.SetColor(SVColor(0, 0, 65535));
    revisions.GetRevisions().push_back(second);
    const std::int32_t set = second.GetID();
    const int size = script.GetText()->GetTextSize();
    // In 415,800 characters the points lie 4,158 apart. They must not coincide, since the check
    // after reading expects 100 separate runs.
    for (int i = 0; i < 100; ++i)
        script.GetDeletionMgr()->AddDeletion(set, static_cast<std::int32_t>(static_cast<long long>(size) * i / 100));
}

void WriteRealisticSettings(SVXML& xml, SVScript& script, bool revisions) {
    SVSPText& text = *script.GetText();
    SVXMLElementNodeWriter(script.GetElementList(), xml).Write();
    if (revisions) {
        SVXMLRevisionsNode(xml, text.GetRevisionMgr()).Write();
        SVXMLDeletedTextNode(xml, *script.GetDeletionMgr()).Write();
    }
    SVXMLCuewiseNode(xml, text.GetCuewiseLists()).Write();
    // The same node class fills the vector it is given when it reads, so it gets a local copy here
    // and not the script's own list. Making the copy is part of the timed writing.
    std::vector<SVMacroObject> macros = text.GetMacros();
    SVXMLMacrosNode(xml, macros, text.GetElementList()).Write();
    SVXMLActorsNode(xml, text).Write();
    SVXMLCastNode(xml, text).Write();
    sv::xml::navigator::ScenesNode::Create(xml, script, 6)->Write();
    sv::xml::v6::SVXMLScriptNoteNode(xml, text).Write();
    SVXMLNavigatorNode(xml, &script).WriteNode();
}

void ReadRealisticSettings(SVXML& xml, SVScript& script, bool revisions) {
    SVSPText& text = *script.GetText();
    // The elements are read into a local list that is not handed back to the script. The macro
    // node below is given the text's own element list.
    SVElementList elements = script.GetElementList();
    SVXMLElementNodeReader(elements, xml).Read();
    if (revisions) {
        SVXMLRevisionsNode(xml, text.GetRevisionMgr()).Read();
        // The deletions are read against the size of the text, so the caller must have inserted
        // the text before it calls this function.
        SVXMLDeletedTextNode(xml, *script.GetDeletionMgr()).Read(text.GetTextSize());
    }
    SVXMLCuewiseNode(xml, text.GetCuewiseLists()).Read();
    std::vector<SVMacroObject> macros;
    SVXMLMacrosNode(xml, macros, text.GetElementList()).Read();
    // Reading filled only the local vector, so the macros reach the text through this call.
    text.SetMacros(std::move(macros));
    SVXMLActorsNode(xml, text).Read();
    SVXMLCastNode(xml, text).Read();
    sv::xml::navigator::ScenesNode::Create(xml, script, 6)->Read();
    sv::xml::v6::SVXMLScriptNoteNode(xml, text).Read();
    SVXMLNavigatorNode(xml, &script).ReadNode();
}

void RunSettingsNodes(benchmark::State& state, bool revisions) {
    sv::SetMainThread();
    std::unique_ptr<SVScript> script = MakeBenchScript();
    SVSPText& text = *script->GetText();
    std::string page;
    // The string holds 55 lines of 63 characters, paragraph mark included, which makes 3,465. The
    // 120 copies inserted below add 415,800 characters.
    for (int i = 0; i < 55; ++i)
        page += "A line of action that runs across the page and then some more.\r";
    for (int p = 0; p < 120; ++p)
        text.InsertString(page, SVRangeSpec(text.GetTextSize(), text.GetTextSize()));
    // The text has to be in place first, because notes and deletions get their positions as
    // fractions of its size. In an empty text they would all fall on 0.
    FillRealisticSettings(text);
    if (revisions)
        FillRealisticRevisions(*script);
    // Each record goes in under a new UUID, so the two table keys, used in turn, give four tables
    // and none replaces another.
    for (int t = 0; t < 4; ++t) {
        SVTableSettings record;
        record.mTableKey = t % 2 ? "NavDynTags" : "NavDynScenes";
        record.mColumns = {{"Order", 65, ""}, {"Page", 60, ""}, {"Script", 250, ""}};
        script->SetTableSettings(SVUUID::Generate(), record);
    }
    auto first = NodesBenchTree();
    WriteRealisticSettings(*first, *script, revisions);
    const std::string saved = first->WriteToString();
    {
        // The check reads into a second script, so that the counts do not come from the one that
        // was written. It gets the same text before the settings, whose positions refer to it.
        std::unique_ptr<SVScript> check = MakeBenchScript();
        check->GetText()->InsertString(text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0), SVRangeSpec(0, 0));
        auto tree = NodesBenchParse(saved);
        ReadRealisticSettings(*tree, *check, revisions);
        // The number of runs has to match the flag: without revisions no deletion may turn up.
        const std::size_t deletions = revisions ? 100 : 0;
        if (check->GetText()->GetScriptNoteMgr()->GetNoteCount() != 200 ||
            check->GetText()->GetTextData().GetActors().size() != 40 || check->GetText()->GetMacros().size() != 20 ||
            check->GetDeletionMgr()->GetRuns().size() != deletions ||
            check->GetText()->GetRevisionMgr().GetRevisionCount() != text.GetRevisionMgr().GetRevisionCount()) {
            state.SkipWithError("the settings do not come back");
            return;
        }
    }
    for (auto _ : state) {
        if (state.range(0) == 0) {
            auto xml = NodesBenchTree();
            WriteRealisticSettings(*xml, *script, revisions);
            benchmark::DoNotOptimize(xml);
        } else {
            state.PauseTiming();
            // A new script for each pass keeps the settings read in the pass before from adding to
            // the work. Its text is again 120 copies of the page, so that the saved positions fit.
            std::unique_ptr<SVScript> target = MakeBenchScript();
            target->GetText()->InsertString(page, SVRangeSpec(0, 0));
            for (int p = 1; p < 120; ++p)
                target->GetText()->InsertString(page, SVRangeSpec(target->GetText()->GetTextSize(),
                                                                  target->GetText()->GetTextSize()));
            auto tree = NodesBenchParse(saved);
            state.ResumeTiming();
            ReadRealisticSettings(*tree, *target, revisions);
            // Script and tree are released while the clock is stopped. Left to the closing brace,
            // their destruction would count as reading time.
            state.PauseTiming();
            target.reset();
            tree.reset();
            state.ResumeTiming();
        }
    }
}
void BM_SettingsNodesRealisticWithoutRevisions(benchmark::State& state) {
    RunSettingsNodes(state, false);
}
BENCHMARK(BM_SettingsNodesRealisticWithoutRevisions)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Both settings benchmarks differ only in the flag, so the gap between their times is the cost of
// the revision sets and deletions.
void BM_SettingsNodesRealistic(benchmark::State& state) {
    RunSettingsNodes(state, true);
}
BENCHMARK(BM_SettingsNodesRealistic)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
