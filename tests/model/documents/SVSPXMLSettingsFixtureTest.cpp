#include "model/documents/DocumentsTestSupport.h"
#include "model/SaveReadRoads.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVSPDocument.h"
#include "model/documents/SVSPXMLDocument.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVSceneNumberMgr.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/embeds/SVEmbeddedHeaderObject.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/pagination/continueds/SVMoreContinued.h"
#include "model/pagination/headers/SVHeaderMgr.h"
#include "model/pagination/locks/SVLockedPageMgr.h"
#include "model/pagination/locks/SVPageRun.h"
#include "model/revisions/SVDeletionMgr.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/script/SVScript.h"
#include "model/script/lengths/SVScriptLengths.h"
#include "model/script/scenes/SVScene.h"
#include "model/scripttext/SVSPText.h"
#include "model/spelling/data/SVSpellCheckDocData.h"
#include "support/SVBuildTreePaths.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

// Random identifiers and save times set aside.
std::string SettingsWithoutIdentities(const std::string& text) {
    static const std::regex uuid("[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}");
    static const std::regex time("DateTime=\"[^\"]*\"");
    return std::regex_replace(std::regex_replace(text, uuid, "UUID"), time, "DateTime=\"T\"");
}

// The text of the document element's child of that name: from its start tag to its end.
std::string SettingsElement(const std::string& text, const std::string& name) {
    const std::size_t start = text.find("\n  <" + name);
    if (start == std::string::npos)
        return {};
    const std::size_t tagEnd = text.find('>', start);
    if (text[tagEnd - 1] == '/')
        return text.substr(start, tagEnd + 1 - start);
    const std::string close = "</" + name + ">";
    const std::size_t end = text.find(close, tagEnd);
    return end == std::string::npos ? std::string() : text.substr(start, end + close.size() - start);
}

// The field kinds of the text's header objects, in text order.
std::vector<int> SettingsFieldKinds(const SVGalleyText& text) {
    std::vector<int> kinds;
    memory_ref last = nullptr;
    for (int at = 0; at < text.GetTextSize(); ++at) {
        const memory_ref record = text.GetEmbedRecordAt(at);
        if (record && record != last && SVEmbeddedRef(record).GetKind() == kEmbeddedHeaderField)
            kinds.push_back(static_cast<int>(SVEmbeddedRef(record).GetFirstValue()));
        last = record;
    }
    return kinds;
}

struct SettingsDocument {
    SettingsDocument() : platform(std::make_unique<SVSPDocument>()) {}
    SVSPDocument& Document() const { return static_cast<SVSPDocument&>(*platform.GetDocument()); }
    void Load(const std::string& text) {
        std::unique_ptr<SVXMLDocument> xml = SVXMLDocumentFactory::GetInstance()->CreateFromString(text);
        ASSERT_NE(xml, nullptr);
        Document().LoadXMLDocument(*xml, "settings");
    }
    std::string Save() const { return SVSPXMLDocument(Document()).SaveToString(); }
    SVFakePlatformDocument platform;
};

// Each identifier numbered by its first appearance (the marks' markups are new in every save, in
// the same places) and save times set aside.
std::string SettingsNumberedIdentities(const std::string& text) {
    static const std::regex uuid("[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}");
    static const std::regex time("DateTime=\"[^\"]*\"");
    const std::string timeless = std::regex_replace(text, time, "DateTime=\"T\"");
    std::map<std::string, std::size_t> numbers;
    std::string out;
    std::size_t at = 0;
    for (auto it = std::sregex_iterator(timeless.begin(), timeless.end(), uuid); it != std::sregex_iterator(); ++it) {
        const std::size_t number = numbers.emplace(it->str(), numbers.size()).first->second;
        out.append(timeless, at, static_cast<std::size_t>(it->position()) - at);
        out += "#" + std::to_string(number);
        at = static_cast<std::size_t>(it->position() + it->length());
    }
    return out + timeless.substr(at);
}

// The script as text with each paragraph's element.
std::string SettingsScriptText(const SVSPText& text) {
    std::string described;
    for (int start = 0; start <= text.GetTextSize();) {
        const SVElement* element = text.GetElementPtrAt(SVRangeSpec(start));
        const SVGenericRange<int> paragraph = text.GetParagraphRange(start);
        described += (element ? element->GetName() : std::string("?")) + "|" +
                     text.GetText(SVRangeSpec(paragraph.start, paragraph.end), 0, 0, 0, 0) + "\n";
        if (paragraph.end <= start || paragraph.end >= text.GetTextSize())
            break;
        start = paragraph.end;
    }
    return described;
}

class SVSPXMLSettingsFixtureTest : public GalleyEngineFixture {};

TEST_F(SVSPXMLSettingsFixtureTest, AHandWrittenScriptWithEverySettingLoadsAndSavesBackAlike) {
    const std::string fixture = ReadDocumentBytes(DocumentFixturePath("script-v6-settings.svx"));
    ASSERT_FALSE(fixture.empty());
    SettingsDocument first;
    first.Load(fixture);
    SVSPDocument& document = first.Document();
    SVSPText& text = *document.GetScriptText();
    ASSERT_EQ(text.GetTextSize(), 141);

    SVHeaderMgr& headers = text.GetHeaderMgr();
    EXPECT_EQ(headers.GetStartingPage(), 4);
    EXPECT_EQ(SettingsFieldKinds(headers.GetHeaderTextRef()),
              (std::vector<int>{SVEmbeddedHeaderObject::kSceneNumber, SVEmbeddedHeaderObject::kPageNumber}));
    EXPECT_EQ(SettingsFieldKinds(headers.GetFooterTextRef()),
              std::vector<int>{SVEmbeddedHeaderObject::kCollatedRevisions});
    const SVRTText& titlePage = document.GetTitlePage();
    EXPECT_EQ(titlePage.GetText(SVRangeSpec(0, titlePage.GetTextSize()), 0, 0, 0, 0),
              "THE LAST KEEPER\rwritten by A. Writer");
    const std::vector<SVPageRun>& pages = text.GetLockedPageMgr().GetRuns();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[1].GetLabel(), "5A");
    EXPECT_EQ(pages[2].GetStart(), 96);
    EXPECT_FALSE(text.GetSceneNumberMgr().GetShowNumbersOnRight());
    EXPECT_EQ(text.GetRevisionMgr().GetStoredActiveRevisionIndex(), 1);
    EXPECT_EQ(document.GetScript()->GetDeletionMgr()->GetRuns().size(), 1u);
    EXPECT_FALSE(text.GetMoreContinued()->GetAutomaticCharacterContinueds());
    EXPECT_EQ(text.GetSpellCheckDocData().GetIgnoredWords().count("Gulls"), 1u);
    EXPECT_EQ(document.GetScript()->GetTargetScriptLength(), 110);
    EXPECT_TRUE(text.GetShowStructureLines());

    // The settings nodes come back as the file gave them, and a second load and save gives each
    // settings node again as the first save wrote it.
    const std::string saved = first.Save();
    for (const char* node : {"SpellCheckIgnoreLists", "MoresAndContinueds", "LockedPages", "Revisions", "DeletedText",
                             "TargetScriptLength", "Outlines"}) {
        SCOPED_TRACE(node);
        const std::string expected = SettingsElement(fixture, node);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(SettingsElement(saved, node), expected);
    }
    SettingsDocument second;
    second.Load(saved);
    const std::string again = second.Save();
    for (const char* node : {"HeaderAndFooter", "Watermarking", "SpellCheckIgnoreLists", "TitlePage",
                             "MoresAndContinueds", "LockedPages", "SceneNumberOptions", "Revisions", "DeletedText",
                             "TargetScriptLength", "Outlines"}) {
        SCOPED_TRACE(node);
        const std::string expected = SettingsWithoutIdentities(SettingsElement(saved, node));
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(SettingsWithoutIdentities(SettingsElement(again, node)), expected);
    }
}

// A hand-written screenplay with a title page, a page-numbered header, locked pages, scene
// numbers, a dual dialogue and an omitted scene loads to what it holds; its locked pages and scene
// number options save back as written, and a second load keeps both objects where they were.
TEST_F(SVSPXMLSettingsFixtureTest, AScriptWithDualDialogueAndOmittedSceneLoadsAndSavesBackAlike) {
    const std::string fixture = ReadDocumentBytes(DocumentFixturePath("script-v6-embedded.svx"));
    ASSERT_FALSE(fixture.empty());
    SettingsDocument first;
    first.Load(fixture);
    SVSPDocument& document = first.Document();
    SVSPText& text = *document.GetScriptText();
    EXPECT_EQ(text.GetEmbeddedRef(61).GetKind(), kEmbeddedDualDialogue);
    EXPECT_EQ(text.GetEmbeddedRef(71).GetKind(), kEmbeddedOmittedScene);
    EXPECT_EQ(SettingsFieldKinds(text.GetHeaderMgr().GetHeaderTextRef()),
              std::vector<int>{SVEmbeddedHeaderObject::kPageNumber});
    const SVRTText& titlePage = document.GetTitlePage();
    EXPECT_EQ(titlePage.GetText(SVRangeSpec(0, titlePage.GetTextSize()), 0, 0, 0, 0), "THE UP TRAIN");
    const std::vector<SVPageRun>& pages = text.GetLockedPageMgr().GetRuns();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1].GetLabel(), "1A");
    EXPECT_TRUE(text.GetSceneNumberMgr().GetShowNumbersOnRight());

    const std::string saved = first.Save();
    for (const char* node : {"LockedPages", "SceneNumberOptions"}) {
        SCOPED_TRACE(node);
        const std::string expected = SettingsElement(fixture, node);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(SettingsElement(saved, node), expected);
    }
    const std::size_t dual = saved.find("<DualDialogue>");
    ASSERT_NE(dual, std::string::npos);
    EXPECT_NE(saved.find("<Text>ALBERT</Text>", dual), std::string::npos);
    EXPECT_NE(saved.find("<OmittedScene>"), std::string::npos);
    SettingsDocument second;
    second.Load(saved);
    SVSPText& again = *second.Document().GetScriptText();
    EXPECT_EQ(again.GetTextSize(), text.GetTextSize());
    EXPECT_EQ(again.GetEmbeddedRef(61).GetKind(), kEmbeddedDualDialogue);
    EXPECT_EQ(again.GetEmbeddedRef(71).GetKind(), kEmbeddedOmittedScene);
    // The second save is the first, whole, once identities and save times are set aside.
    EXPECT_EQ(SettingsWithoutIdentities(second.Save()), SettingsWithoutIdentities(saved));
}

// A hand-written screenplay with styled words, a colour, a size, a background, an empty
// paragraph, characters to escape and a wrapped paragraph saves to the bytes pinned for it (random
// identifiers and save times set aside), and reading those back saves them again.
TEST_F(SVSPXMLSettingsFixtureTest, AStyledScriptSavesTheBytesPinnedForIt) {
    const std::string expected = ReadDocumentBytes(DocumentFixturePath("script-v6-styled-written.svx"));
    ASSERT_FALSE(expected.empty());
    SettingsDocument first;
    first.Load(ReadDocumentBytes(DocumentFixturePath("script-v6-styled.svx")));
    const std::string saved = first.Save();
    EXPECT_EQ(SettingsWithoutIdentities(saved), expected);
    SettingsDocument second;
    second.Load(saved);
    EXPECT_EQ(SettingsWithoutIdentities(second.Save()), expected);
}

TEST_F(SVSPXMLSettingsFixtureTest, TheSavesOnePassReadsGiveWhatTheirOldRoadsGaveOnEveryFixture) {
    // Each paragraph's formats and each scene's and paragraph's line heights of the hand-written
    // scripts, read once as the save reads them and again the way it read them before.
    for (const char* name : {"script-v6-settings.svx", "script-v6-embedded.svx", "script-v6-styled.svx",
                             "script-v6-foreign.svx", "script-v5.svx"}) {
        SettingsDocument document;
        document.Load(ReadDocumentBytes(DocumentFixturePath(name)));
        SVSPText& text = *document.Document().GetScriptText();
        const int size = text.GetTextSize();
        for (int start = 0; start <= size;) {
            const SVGenericRange<int> paragraph = text.GetParagraphRange(start);
            const int end = paragraph.end > paragraph.start && text.GetCharacterAt(paragraph.end - 1) == u'\r'
                                ? paragraph.end - 1
                                : paragraph.end;
            save_roads::ExpectFormatsOfTheThreeReads(text, paragraph.start, end);
            const SVGenericRange<int> lines{paragraph.start, paragraph.end};
            EXPECT_EQ(SVScriptUtils::SumLineHeights(lines, text), save_roads::LineByLineHeights(lines, text))
                << name << " " << start;
            const SVGenericRange<int> scene = SVScene(&text, paragraph.start).GetRange();
            if (scene.start == paragraph.start) {
                EXPECT_EQ(SVScriptUtils::SumLineHeights(scene, text), save_roads::LineByLineHeights(scene, text))
                    << name << " scene " << start;
            }
            if (paragraph.end <= start)
                break;
            start = paragraph.end;
        }
    }
}

// Every script the program ships and every hand-written one: loaded, saved, loaded again and saved
// again, the two loads give the same script and the two saves the same bytes.
TEST_F(SVSPXMLSettingsFixtureTest, EveryShippedAndHandWrittenScriptSavesWhatItsReadBackSavesAgain) {
    const std::string resources = sv::buildtree::SourceResources();
    for (const std::string& path :
         {resources + "/Samples/Sample Script.svx", resources + "/Data/Templates/Script/Screenplay.svxt",
          DocumentFixturePath("script-v5.svx"), DocumentFixturePath("script-v6-embedded.svx"),
          DocumentFixturePath("script-v6-foreign.svx"), DocumentFixturePath("script-v6-settings.svx"),
          DocumentFixturePath("script-v6-styled.svx"), DocumentFixturePath("script-v6-styled-written.svx"),
          DocumentFixturePath("script-v7-newer.svx")}) {
        SCOPED_TRACE(path);
        const std::string bytes = ReadDocumentBytes(path);
        ASSERT_FALSE(bytes.empty());
        SettingsDocument first;
        first.Load(bytes);
        const std::string saved = first.Save();
        SettingsDocument second;
        second.Load(saved);
        EXPECT_EQ(SettingsScriptText(*second.Document().GetScriptText()),
                  SettingsScriptText(*first.Document().GetScriptText()));
        const std::string again = second.Save();
        EXPECT_EQ(SettingsNumberedIdentities(again), SettingsNumberedIdentities(saved));
    }
}

} // namespace
