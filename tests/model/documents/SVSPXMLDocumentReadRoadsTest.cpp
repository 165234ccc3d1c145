// A script read from its file against what its paragraphs' elements and the plain reading road
// give: the character style sheets of the read text, and every engine format of the text after a
// read through the road that reuses formats and through the one that makes each anew; and the
// embedded objects read back from a save against the objects made in memory.
#include "model/documents/DocumentsTestSupport.h"

#include "core/kernel/SVVisitorStatus.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/memory/gal_frame.h"
#include "model/LongScreenplay.h"
#include "model/TrackedChangeBuilder.h"
#include "model/documents/SVSPDocument.h"
#include "model/documents/SVSPXMLDocument.h"
#include "model/elements/SVElement.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/revisions/SVDeletionMgr.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/script/SVScript.h"
#include "model/script/scenes/SVScene.h"
#include "model/scriptxml/paragraphs/SVSPXMLText.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/dualdialogue/SVDualDialogueMeasureCache.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"
#include "model/scripttext/omitted/SVEmbeddedOmittedScene.h"
#include "model/xml/SVPugiXMLFactory.h"
#include "model/xml/paragraphs/SVXMLText.h"
#include "model/xml/SVXML.h"
#include "support/SVBuildTreePaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

class SVSPXMLDocumentReadRoadsTest : public GalleyEngineFixture {};

// A script document owned by a recording platform document.
struct ReadRoadsScript {
    ReadRoadsScript() : platform(std::make_unique<SVSPDocument>()) {}
    SVSPDocument& Document() const { return static_cast<SVSPDocument&>(*platform.GetDocument()); }
    SVSPText& Text() const { return *Document().GetScript()->GetText(); }
    void Load(const std::string& bytes) {
        std::unique_ptr<SVXMLDocument> xml = SVXMLDocumentFactory::GetInstance()->CreateFromString(bytes);
        ASSERT_NE(xml, nullptr);
        Document().LoadXMLDocument(*xml, "test");
    }
    // Loads through the paragraph list that formats every paragraph and run anew.
    void LoadByThePlainRoad(const std::string& bytes) {
        LoadSetUp(bytes, [](SVSPXMLText& text) { text.SetReusingFormats(false); });
    }
    // Loads through the paragraph list that appends each run alone.
    void LoadRunByRun(const std::string& bytes) {
        LoadSetUp(bytes, [](SVSPXMLText& text) { text.SetStagingRuns(false); });
    }
    // Loads through the paragraph list whose runs each make their own font.
    void LoadWithOwnRunFonts(const std::string& bytes) {
        LoadSetUp(bytes, [](SVSPXMLText& text) { text.SetSharingRunFonts(false); });
    }
    // Loads through the paragraph list whose objects' reads each keep their own formats alone.
    void LoadWithObjectFormatsAlone(const std::string& bytes) {
        LoadSetUp(bytes, [](SVSPXMLText& text) { text.SetSharingObjectFormats(false); });
    }
    // Loads through the paragraph list whose texts' first runs go the editing road wherever the
    // format change leaves a typing format other than the run's.
    void LoadWithoutFirstRunTyping(const std::string& bytes) {
        LoadSetUp(bytes, [](SVSPXMLText& text) { text.SetGivingFirstRunTyping(false); });
    }
    // Loads through the paragraph list whose objects' reads each make their own temporary script.
    void LoadWithScriptPerObject(const std::string& bytes) {
        LoadSetUp(bytes, [](SVSPXMLText& text) { text.SetKeepingObjectScripts(false); });
    }
    // Loads through the paragraph list whose objects' lists each find their runs' fonts anew.
    void LoadWithRunFontsPerObject(const std::string& bytes) {
        LoadSetUp(bytes, [](SVSPXMLText& text) { text.SetSharingObjectRunFonts(false); });
    }
    // Loads through the paragraph list `setUp` changes before the read.
    void LoadSetUp(const std::string& bytes, const std::function<void(SVSPXMLText&)>& setUp);
    std::string Save() const { return SVSPXMLDocument(Document()).SaveToString(); }
    SVFakePlatformDocument platform;
};

// A script file whose paragraph list is set up by the test before the read.
class SetUpXMLDocument : public SVSPXMLDocument {
public:
    SetUpXMLDocument(std::shared_ptr<SVXML> tree, std::function<void(SVSPXMLText&)> setUp)
        : SVSPXMLDocument(std::move(tree)), mSetUp(std::move(setUp)) {}
    std::unique_ptr<SVXMLText> CreateXMLText() override {
        std::unique_ptr<SVXMLText> text = SVSPXMLDocument::CreateXMLText();
        mSetUp(dynamic_cast<SVSPXMLText&>(*text));
        return text;
    }

private:
    std::function<void(SVSPXMLText&)> mSetUp;
};

void ReadRoadsScript::LoadSetUp(const std::string& bytes, const std::function<void(SVSPXMLText&)>& setUp) {
    std::shared_ptr<SVXML> tree = SVPugiXMLFactory().CreateXML();
    ASSERT_TRUE(tree->ParseText(bytes));
    SetUpXMLDocument xml(tree, setUp);
    Document().LoadXMLDocument(xml, "test");
}

// Paragraphs a read gives formats in more than one way: scene headings with cast lists followed
// by action (the action's format replaces the heading's), by an empty paragraph and by another
// heading; paragraphs equal to the one before, with an indent of their own, with tab stops and
// after them, without an identity; cues and speeches that come again, empty, with a paragraph end
// in their text or with more than one run; and an Action element whose sheet differs from the
// built-in one.
const char* const kReadRoadsEdgeCases = R"(<?xml version="1.0" encoding="UTF-8"?>
<Scrivora DocumentType="Script" Template="No" Version="6">
  <Content>
    <Paragraph Type="Scene Heading" id="44444444-5555-4666-8777-888888888801">
      <SceneProperties Page="1" Length="1/8" Title="">
        <SceneArcBeats>
          <CharacterArcBeat Name="ANNA">Arrives.</CharacterArcBeat>
        </SceneArcBeats>
      </SceneProperties>
      <Text>INT. HALL - DAY</Text>
    </Paragraph>
    <Paragraph Type="Action" id="44444444-5555-4666-8777-888888888802">
      <Text>Anna waits.</Text>
    </Paragraph>
    <Paragraph Type="Action" id="44444444-5555-4666-8777-888888888803">
      <Text>She waits.</Text>
    </Paragraph>
    <Paragraph Type="Action" LeftIndent="2.00" id="44444444-5555-4666-8777-888888888804">
      <Text>Indented.</Text>
    </Paragraph>
    <Paragraph Type="Action" LeftIndent="2.00" id="44444444-5555-4666-8777-888888888805">
      <Text>Indented again.</Text>
    </Paragraph>
    <Paragraph Type="Action" id="44444444-5555-4666-8777-888888888806">
      <Tabstops>
        <Tabstop Position="3.00" Type="Right" />
      </Tabstops>
      <Text>A&#9;tab.</Text>
    </Paragraph>
    <Paragraph Type="Action" id="44444444-5555-4666-8777-888888888807">
      <Text>After the tab.</Text>
    </Paragraph>
    <Paragraph Type="Scene Heading" id="44444444-5555-4666-8777-888888888808">
      <SceneProperties Page="1" Length="1/8" Title="">
        <SceneArcBeats>
          <CharacterArcBeat Name="ANNA">Leaves.</CharacterArcBeat>
          <CharacterArcBeat Name="BEN">Stays.</CharacterArcBeat>
        </SceneArcBeats>
      </SceneProperties>
      <Text>EXT. YARD - DAY</Text>
    </Paragraph>
    <Paragraph Type="Action" id="44444444-5555-4666-8777-888888888809" />
    <Paragraph Type="Scene Heading" id="44444444-5555-4666-8777-888888888810">
      <SceneProperties Page="1" Length="1/8" Title="">
        <SceneArcBeats>
          <CharacterArcBeat Name="BEN">Climbs.</CharacterArcBeat>
        </SceneArcBeats>
      </SceneProperties>
      <Text>INT. HALL - NIGHT</Text>
    </Paragraph>
    <Paragraph Type="Scene Heading" id="44444444-5555-4666-8777-888888888811">
      <Text>INT. STAIRS - NIGHT</Text>
    </Paragraph>
    <Paragraph Type="Action" id="44444444-5555-4666-8777-888888888812">
      <Text>Ben climbs.</Text>
    </Paragraph>
    <Paragraph Type="Character" id="44444444-5555-4666-8777-888888888813">
      <Text>BEN</Text>
    </Paragraph>
    <Paragraph Type="Dialogue" id="44444444-5555-4666-8777-888888888814">
      <Text>Up.</Text>
    </Paragraph>
    <Paragraph Type="Character" id="44444444-5555-4666-8777-888888888816">
      <Text>ANNA</Text>
    </Paragraph>
    <Paragraph Type="Dialogue" id="44444444-5555-4666-8777-888888888817">
      <Text>Down&#13;and out.</Text>
    </Paragraph>
    <Paragraph Type="Character" id="44444444-5555-4666-8777-888888888818">
      <Text>BEN</Text>
    </Paragraph>
    <Paragraph Type="Dialogue" id="44444444-5555-4666-8777-888888888819" />
    <Paragraph Type="Dialogue" id="44444444-5555-4666-8777-888888888820">
      <Text Style="Bold">Again</Text>
      <Text>, then.</Text>
    </Paragraph>
    <Paragraph Type="Character" id="44444444-5555-4666-8777-888888888821">
      <Text>ANNA</Text>
    </Paragraph>
    <Paragraph Type="Dialogue" id="44444444-5555-4666-8777-888888888822">
      <Text>Fine.</Text>
    </Paragraph>
    <Paragraph Type="Scene Heading" id="44444444-5555-4666-8777-888888888815">
      <Text>EXT. ROOF - NIGHT</Text>
    </Paragraph>
    <Paragraph Type="Action" LeftIndent="2.00">
      <Text>Without an identity, indented, after a heading.</Text>
    </Paragraph>
    <Paragraph Type="Action">
      <Text>Without an identity.</Text>
    </Paragraph>
  </Content>
  <ElementSettings Type="Action">
    <FontSpec Font="Courier Scrivora" Size="12" Style="" RevisionID="0" AdornmentStyle="0" />
    <ParagraphSpec Type="Action" Alignment="Left" Spacing="1" SpaceBefore="24" Leading="Regular" LeftIndent="1.75" RightIndent="7.50" FirstIndent="0.00" StartsNewPage="No" />
    <Behavior PaginateAs="Action" Shortcut="2" WinShortcut="2" ReturnKey="Action" TabKey="" />
    <Outline Level="1" CanHide="No" />
  </ElementSettings>
</Scrivora>
)";

// Paragraphs of many runs: formats that come again, go back to the plain format and follow one
// another without it; runs of one character, with a paragraph end, empty, or parted by a comment
// or white space; runs before and after a scene heading's properties, in the heading after an
// empty paragraph, in the paragraph after a heading and in one with a number; marks of size,
// colour and background.
const char* const kReadRoadsManyRuns = R"(<?xml version="1.0" encoding="UTF-8"?>
<Scrivora DocumentType="Script" Template="No" Version="6">
  <Content>
    <Paragraph Type="Action" id="55555555-5555-4666-8777-888888888801">
      <Text>Plain </Text>
      <Text Style="Bold">bold</Text>
      <Text> plain </Text>
      <Text Style="Bold">bold</Text>
      <Text Style="Italic">italic</Text>
      <Text Style="Bold+Underline">both</Text>
      <Text> end.</Text>
    </Paragraph>
    <Paragraph Type="Scene Heading" id="55555555-5555-4666-8777-888888888802">
      <Text>INT. </Text>
      <SceneProperties Page="1" Length="1/8" Title="" />
      <Text Style="Underline">CELLAR</Text>
      <Text> - DAY</Text>
    </Paragraph>
    <Paragraph Type="Action" id="55555555-5555-4666-8777-888888888803">
      <Text Style="Underline">Dark</Text>
      <Text>.</Text>
      <Text> Very</Text>
      <Text Size="18">big</Text>
      <Text Size="18"> and big</Text>
      <Text Color="#FFFF00000000">red</Text>
      <Text Background="#FFFFFFFF0000">lit</Text>
      <Text>.</Text>
    </Paragraph>
    <Paragraph Type="Character" id="55555555-5555-4666-8777-888888888804">
      <Text>AN</Text>
      <Text>NA</Text>
    </Paragraph>
    <Paragraph Type="Dialogue" id="55555555-5555-4666-8777-888888888805">
      <Text>One</Text>
      <!-- a comment between runs -->
      <Text Style="Italic">two</Text>
      <Text></Text>
      <Text>three&#13;four</Text>
      <Text Style="Italic">five</Text>
      <Text>six</Text>
    </Paragraph>
    <Paragraph Type="Action" id="55555555-5555-4666-8777-888888888806" />
    <Paragraph Type="Scene Heading" Number="12" id="55555555-5555-4666-8777-888888888807">
      <Text>EXT. </Text>
      <Text Style="Bold">GARDEN</Text>
      <Text> - NIGHT</Text>
    </Paragraph>
    <Paragraph Type="Action" id="55555555-5555-4666-8777-888888888808">
      <Text>After </Text>
      <Text Style="Bold">the</Text>
      <Text> heading.</Text>
    </Paragraph>
    <Paragraph Type="Parenthetical" Number="3" id="55555555-5555-4666-8777-888888888809">
      <Text>(</Text>
      <Text Style="Italic">quietly</Text>
      <Text>)</Text>
    </Paragraph>
    <Paragraph Type="Action">
      <Text Style="Bold">Without</Text>
      <Text> an identity, </Text>
      <Text Style="Bold">twice</Text>
      <Text>.</Text>
    </Paragraph>
    <Paragraph Type="Action" id="55555555-5555-4666-8777-888888888810">
      <Text>Last </Text>
      <Text Style="Bold">run</Text>
    </Paragraph>
  </Content>
</Scrivora>
)";

// Embedded objects among the paragraphs: a dual dialogue as the first paragraph, two in a row, an
// omitted scene and a dual dialogue in a paragraph with text before and after it, styled runs
// and an empty paragraph right after an object, and an omitted scene as the last paragraph.
const char* const kReadRoadsObjects = R"(<?xml version="1.0" encoding="UTF-8"?>
<Scrivora DocumentType="Script" Template="No" Version="6">
  <Content>
    <Paragraph Type="General" id="77777777-5555-4666-8777-888888888801">
      <DualDialogue>
        <Paragraph Type="Character" id="77777777-5555-4666-8777-888888888901"><Text>ANNA</Text></Paragraph>
        <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888888902"><Text>First.</Text></Paragraph>
        <Paragraph Type="Character" id="77777777-5555-4666-8777-888888888903"><Text>BEN</Text></Paragraph>
        <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888888904"><Text Style="Italic">Me</Text><Text> too.</Text></Paragraph>
      </DualDialogue>
    </Paragraph>
    <Paragraph Type="Action" id="77777777-5555-4666-8777-888888888802">
      <Text Style="Bold">Loud</Text>
      <Text> and then </Text>
      <Text Style="Underline">quiet</Text>
      <Text>.</Text>
    </Paragraph>
    <Paragraph Type="General" id="77777777-5555-4666-8777-888888888803">
      <DualDialogue>
        <Paragraph Type="Character" id="77777777-5555-4666-8777-888888888905"><Text>ANNA</Text></Paragraph>
        <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888888906"><Text>Again.</Text></Paragraph>
        <Paragraph Type="Character" id="77777777-5555-4666-8777-888888888907"><Text>BEN</Text></Paragraph>
        <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888888908"><Text>Again.</Text></Paragraph>
      </DualDialogue>
    </Paragraph>
    <Paragraph Type="General" id="77777777-5555-4666-8777-888888888804">
      <DualDialogue>
        <Paragraph Type="Character" id="77777777-5555-4666-8777-888888888909"><Text>CARL</Text></Paragraph>
        <Paragraph Type="Parenthetical" id="77777777-5555-4666-8777-888888888910"><Text>(low)</Text></Paragraph>
        <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888888911"><Text>In a row.</Text></Paragraph>
        <Paragraph Type="Character" id="77777777-5555-4666-8777-888888888912"><Text>DORA</Text></Paragraph>
        <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888888913"><Text>In a row.</Text></Paragraph>
      </DualDialogue>
    </Paragraph>
    <Paragraph Type="Action" id="77777777-5555-4666-8777-888888888805" />
    <Paragraph Type="Scene Heading" Number="2" id="77777777-5555-4666-8777-888888888806">
      <Text>OMITTED</Text>
      <OmittedScene>
        <Paragraph Type="Scene Heading" id="77777777-5555-4666-8777-888888888914"><Text>EXT. FIELD - DAY</Text></Paragraph>
        <Paragraph Type="Action" id="77777777-5555-4666-8777-888888888915"><Text Style="Bold">Wind</Text><Text>.</Text></Paragraph>
      </OmittedScene>
    </Paragraph>
    <Paragraph Type="Character" id="77777777-5555-4666-8777-888888888807">
      <Text Style="Underline">ANNA</Text>
    </Paragraph>
    <Paragraph Type="Action" id="77777777-5555-4666-8777-888888888808">
      <Text>Before </Text>
      <DualDialogue>
        <Paragraph Type="Character" id="77777777-5555-4666-8777-888888888916"><Text>EVE</Text></Paragraph>
        <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888888917"><Text>Inside.</Text></Paragraph>
        <Paragraph Type="Character" id="77777777-5555-4666-8777-888888888918"><Text>FRED</Text></Paragraph>
        <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888888919"><Text>Inside.</Text></Paragraph>
      </DualDialogue>
      <Text Style="Bold">after</Text>
      <Text> it.</Text>
    </Paragraph>
    <Paragraph Type="Action" id="77777777-5555-4666-8777-888888888809">
      <Text>Plain after text after an object.</Text>
    </Paragraph>
    <Paragraph Type="Scene Heading" Number="3" id="77777777-5555-4666-8777-888888888810">
      <OmittedScene>
        <Paragraph Type="Scene Heading" id="77777777-5555-4666-8777-888888888920"><Text>INT. BARN - NIGHT</Text></Paragraph>
      </OmittedScene>
    </Paragraph>
  </Content>
</Scrivora>
)";

// Embedded objects that begin in more than one way, each twice, so that the second reads from
// what the first kept: a first run styled, of one character, in two runs, of a size of its own, a
// first paragraph empty, with an indent of its own, of another element; omitted scenes that begin
// with a heading, with action in two runs and with a heading of a size of its own.
const char* const kReadRoadsObjectStarts = R"(<?xml version="1.0" encoding="UTF-8"?>
<Scrivora DocumentType="Script" Template="No" Version="6">
  <Content>
    <Paragraph Type="Action" id="77777777-5555-4666-8777-888888869999"><Text>Before the objects.</Text></Paragraph>
    <Paragraph Type="General" id="77777777-5555-4666-8777-888888870001">
      <DualDialogue>
        <Paragraph Type="Character" id="77777777-5555-4666-8777-888888870002"><Text>ANNA</Text></Paragraph>
        <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888870003"><Text>Yes.</Text></Paragraph>
        <Paragraph Type="Character" id="77777777-5555-4666-8777-888888870004"><Text>BEN</Text></Paragraph>
        <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888870005"><Text>No.</Text></Paragraph>
      </DualDialogue>
    </Paragraph>
    <Paragraph Type="General" id="77777777-5555-4666-8777-888888870006">
      <DualDialogue>
        <Paragraph Type="Character" id="77777777-5555-4666-8777-888888870007"><Text>ANNA</Text></Paragraph>
        <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888870008"><Text>Yes.</Text></Paragraph>
        <Paragraph Type="Character" id="77777777-5555-4666-8777-888888870009"><Text>BEN</Text></Paragraph>
        <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888870010"><Text>No.</Text></Paragraph>
      </DualDialogue>
    </Paragraph>
    <Paragraph Type="General" id="77777777-5555-4666-8777-888888870011">
      <DualDialogue>
        <Paragraph Type="Character" id="77777777-5555-4666-8777-888888870012"><Text Style="Bold">ANNA</Text></Paragraph>
        <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888870013"><Text>Yes.</Text></Paragraph>
        <Paragraph Type="Character" id="77777777-5555-4666-8777-888888870014"><Text>BEN</Text></Paragraph>
        <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888870015"><Text>No.</Text></Paragraph>
      </DualDialogue>
    </Paragraph>
    <Paragraph Type="General" id="77777777-5555-4666-8777-888888870016">
      <DualDialogue>
        <Paragraph Type="Character" id="77777777-5555-4666-8777-888888870017"><Text Style="Bold">ANNA</Text></Paragraph>
        <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888870018"><Text>Yes.</Text></Paragraph>
        <Paragraph Type="Character" id="77777777-5555-4666-8777-888888870019"><Text>BEN</Text></Paragraph>
        <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888870020"><Text>No.</Text></Paragraph>
      </DualDialogue>
    </Paragraph>
    <Paragraph Type="General" id="77777777-5555-4666-8777-888888870021">
      <DualDialogue>
        <Paragraph Type="Character" id="77777777-5555-4666-8777-888888870022"><Text>A</Text></Paragraph>
        <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888870023"><Text>Yes.</Text></Paragraph>
        <Paragraph Type="Character" id="77777777-5555-4666-8777-888888870024"><Text>BEN</Text></Paragraph>
        <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888870025"><Text>No.</Text></Paragraph>
      </DualDialogue>
    </Paragraph>
    <Paragraph Type="General" id="77777777-5555-4666-8777-888888870026">
      <DualDialogue>
        <Paragraph Type="Character" id="77777777-5555-4666-8777-888888870027"><Text>A</Text></Paragraph>
        <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888870028"><Text>Yes.</Text></Paragraph>
        <Paragraph Type="Character" id="77777777-5555-4666-8777-888888870029"><Text>BEN</Text></Paragraph>
        <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888870030"><Text>No.</Text></Paragraph>
      </DualDialogue>
    </Paragraph>
    <Paragraph Type="General" id="77777777-5555-4666-8777-888888870031">
      <DualDialogue>
        <Paragraph Type="Character" id="77777777-5555-4666-8777-888888870032" />
        <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888870033"><Text>Yes.</Text></Paragraph>
        <Paragraph Type="Character" id="77777777-5555-4666-8777-888888870034"><Text>BEN</Text></Paragraph>
        <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888870035"><Text>No.</Text></Paragraph>
      </DualDialogue>
    </Paragraph>
    <Paragraph Type="General" id="77777777-5555-4666-8777-888888870036">
      <DualDialogue>
        <Paragraph Type="Character" id="77777777-5555-4666-8777-888888870037" />
        <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888870038"><Text>Yes.</Text></Paragraph>
        <Paragraph Type="Character" id="77777777-5555-4666-8777-888888870039"><Text>BEN</Text></Paragraph>
        <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888870040"><Text>No.</Text></Paragraph>
      </DualDialogue>
    </Paragraph>
    <Paragraph Type="General" id="77777777-5555-4666-8777-888888870041">
      <DualDialogue>
        <Paragraph Type="Character" id="77777777-5555-4666-8777-888888870042"><Text Style="Underline">AN</Text><Text>NA</Text></Paragraph>
        <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888870043"><Text>Yes.</Text></Paragraph>
        <Paragraph Type="Character" id="77777777-5555-4666-8777-888888870044"><Text>BEN</Text></Paragraph>
        <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888870045"><Text>No.</Text></Paragraph>
      </DualDialogue>
    </Paragraph>
    <Paragraph Type="General" id="77777777-5555-4666-8777-888888870046">
      <DualDialogue>
        <Paragraph Type="Character" id="77777777-5555-4666-8777-888888870047"><Text Style="Underline">AN</Text><Text>NA</Text></Paragraph>
        <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888870048"><Text>Yes.</Text></Paragraph>
        <Paragraph Type="Character" id="77777777-5555-4666-8777-888888870049"><Text>BEN</Text></Paragraph>
        <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888870050"><Text>No.</Text></Paragraph>
      </DualDialogue>
    </Paragraph>
    <Paragraph Type="General" id="77777777-5555-4666-8777-888888870051">
      <DualDialogue>
        <Paragraph Type="Character" id="77777777-5555-4666-8777-888888870052"><Text Size="24">ANNA</Text></Paragraph>
        <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888870053"><Text>Yes.</Text></Paragraph>
        <Paragraph Type="Character" id="77777777-5555-4666-8777-888888870054"><Text>BEN</Text></Paragraph>
        <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888870055"><Text>No.</Text></Paragraph>
      </DualDialogue>
    </Paragraph>
    <Paragraph Type="General" id="77777777-5555-4666-8777-888888870056">
      <DualDialogue>
        <Paragraph Type="Character" id="77777777-5555-4666-8777-888888870057"><Text Size="24">ANNA</Text></Paragraph>
        <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888870058"><Text>Yes.</Text></Paragraph>
        <Paragraph Type="Character" id="77777777-5555-4666-8777-888888870059"><Text>BEN</Text></Paragraph>
        <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888870060"><Text>No.</Text></Paragraph>
      </DualDialogue>
    </Paragraph>
    <Paragraph Type="General" id="77777777-5555-4666-8777-888888870061">
      <DualDialogue>
        <Paragraph Type="Character" LeftIndent="3.00" id="77777777-5555-4666-8777-888888870062"><Text>ANNA</Text></Paragraph>
        <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888870063"><Text>Yes.</Text></Paragraph>
        <Paragraph Type="Character" id="77777777-5555-4666-8777-888888870064"><Text>BEN</Text></Paragraph>
        <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888870065"><Text>No.</Text></Paragraph>
      </DualDialogue>
    </Paragraph>
    <Paragraph Type="General" id="77777777-5555-4666-8777-888888870066">
      <DualDialogue>
        <Paragraph Type="Character" LeftIndent="3.00" id="77777777-5555-4666-8777-888888870067"><Text>ANNA</Text></Paragraph>
        <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888870068"><Text>Yes.</Text></Paragraph>
        <Paragraph Type="Character" id="77777777-5555-4666-8777-888888870069"><Text>BEN</Text></Paragraph>
        <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888870070"><Text>No.</Text></Paragraph>
      </DualDialogue>
    </Paragraph>
    <Paragraph Type="General" id="77777777-5555-4666-8777-888888870071">
      <DualDialogue>
        <Paragraph Type="Parenthetical" id="77777777-5555-4666-8777-888888870072"><Text>(low)</Text></Paragraph>
        <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888870073"><Text>Yes.</Text></Paragraph>
        <Paragraph Type="Character" id="77777777-5555-4666-8777-888888870074"><Text>BEN</Text></Paragraph>
        <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888870075"><Text>No.</Text></Paragraph>
      </DualDialogue>
    </Paragraph>
    <Paragraph Type="General" id="77777777-5555-4666-8777-888888870076">
      <DualDialogue>
        <Paragraph Type="Parenthetical" id="77777777-5555-4666-8777-888888870077"><Text>(low)</Text></Paragraph>
        <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888870078"><Text>Yes.</Text></Paragraph>
        <Paragraph Type="Character" id="77777777-5555-4666-8777-888888870079"><Text>BEN</Text></Paragraph>
        <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888870080"><Text>No.</Text></Paragraph>
      </DualDialogue>
    </Paragraph>
    <Paragraph Type="General" id="77777777-5555-4666-8777-888888870081">
      <DualDialogue>
        <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888870082"><Text>Plain first.</Text></Paragraph>
        <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888870083"><Text>Yes.</Text></Paragraph>
        <Paragraph Type="Character" id="77777777-5555-4666-8777-888888870084"><Text>BEN</Text></Paragraph>
        <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888870085"><Text>No.</Text></Paragraph>
      </DualDialogue>
    </Paragraph>
    <Paragraph Type="General" id="77777777-5555-4666-8777-888888870086">
      <DualDialogue>
        <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888870087"><Text>Plain first.</Text></Paragraph>
        <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888870088"><Text>Yes.</Text></Paragraph>
        <Paragraph Type="Character" id="77777777-5555-4666-8777-888888870089"><Text>BEN</Text></Paragraph>
        <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888870090"><Text>No.</Text></Paragraph>
      </DualDialogue>
    </Paragraph>
    <Paragraph Type="Scene Heading" id="77777777-5555-4666-8777-888888870091">
      <OmittedScene>
        <Paragraph Type="Scene Heading" id="77777777-5555-4666-8777-888888870092"><Text>EXT. FIELD - DAY</Text></Paragraph>
        <Paragraph Type="Action" id="77777777-5555-4666-8777-888888870093"><Text>Wind.</Text></Paragraph>
      </OmittedScene>
    </Paragraph>
    <Paragraph Type="Scene Heading" id="77777777-5555-4666-8777-888888870094">
      <OmittedScene>
        <Paragraph Type="Scene Heading" id="77777777-5555-4666-8777-888888870095"><Text>EXT. FIELD - DAY</Text></Paragraph>
        <Paragraph Type="Action" id="77777777-5555-4666-8777-888888870096"><Text>Wind.</Text></Paragraph>
      </OmittedScene>
    </Paragraph>
    <Paragraph Type="Scene Heading" id="77777777-5555-4666-8777-888888870097">
      <OmittedScene>
        <Paragraph Type="Action" id="77777777-5555-4666-8777-888888870098"><Text Style="Italic">Quiet</Text><Text> field.</Text></Paragraph>
      </OmittedScene>
    </Paragraph>
    <Paragraph Type="Scene Heading" id="77777777-5555-4666-8777-888888870099">
      <OmittedScene>
        <Paragraph Type="Action" id="77777777-5555-4666-8777-888888870100"><Text Style="Italic">Quiet</Text><Text> field.</Text></Paragraph>
      </OmittedScene>
    </Paragraph>
    <Paragraph Type="Scene Heading" id="77777777-5555-4666-8777-888888870101">
      <OmittedScene>
        <Paragraph Type="Scene Heading" id="77777777-5555-4666-8777-888888870102"><Text Size="24">INT. BARN</Text></Paragraph>
      </OmittedScene>
    </Paragraph>
    <Paragraph Type="Scene Heading" id="77777777-5555-4666-8777-888888870103">
      <OmittedScene>
        <Paragraph Type="Scene Heading" id="77777777-5555-4666-8777-888888870104"><Text Size="24">INT. BARN</Text></Paragraph>
      </OmittedScene>
    </Paragraph>
  </Content>
</Scrivora>
)";

// The long screenplay with 70 embedded objects: every other scene of the first hundred gets a
// second speaker after its speech and the two speeches become a dual dialogue, then every fourth
// scene from the 110th on, twenty of them, is omitted. From the back, so that the offsets before
// each change stay as they were.
void AddReadRoadsObjects(LongScreenplay& play) {
    SVSPText& text = play.Text();
    SVScript& script = play.Builder().Script();
    const std::vector<int>& starts = play.ParagraphStarts();
    text.BeginUpdate();
    for (int scene = 98; scene >= 0; scene -= 2) {
        const std::size_t cue = static_cast<std::size_t>(4 * scene + 2);
        const int speechEnd = starts[cue + 2] - 1;
        text.InsertText("\rJOHN\rNot now.", SVRangeSpec(speechEnd), false, false);
        text.ApplyElement(play.Builder().Element("C"), SVRangeSpec(speechEnd + 1, speechEnd + 5), true, false, false);
        text.ApplyElement(play.Builder().Element("D"), SVRangeSpec(speechEnd + 6, speechEnd + 14), true, false, false);
        ASSERT_EQ(text.InsertDualDialogue(SVPositionSpec(starts[cue]), true, 0, false), starts[cue]);
    }
    script.ForceBuildSceneList();
    for (int k = 19; k >= 0; --k)
        script.GetScene(110 + 4 * k).Omit();
    text.EndUpdate(0);
}

// The files the tests read: the script fixtures, the sample script, the edge cases above and the
// saved 120-page screenplay, as it is and with 70 embedded objects.
// The written fixture holds its identifiers set aside: its tag categories get identifiers of their
// own, one per category, since each read would give them new random ones (and another order).
std::string ReadRoadsWithCategoryIdentifiers(const std::string& text) {
    const std::string placeholder = "<TagCategory Id=\"UUID\"";
    std::string out = text;
    int number = 0;
    for (std::size_t at = out.find(placeholder); at != std::string::npos; at = out.find(placeholder, at)) {
        char id[40];
        std::snprintf(id, sizeof id, "00000000-0000-4000-8000-%012d", ++number);
        out.replace(at, placeholder.size(), std::string("<TagCategory Id=\"") + id + "\"");
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> MakeReadRoadsScriptFiles() {
    std::vector<std::pair<std::string, std::string>> files;
    for (const char* name : {"script-v5.svx", "script-v6-embedded.svx", "script-v6-foreign.svx", "script-v6-settings.svx",
                             "script-v6-styled.svx", "script-v6-styled-written.svx"})
        files.emplace_back(name, ReadRoadsWithCategoryIdentifiers(ReadDocumentBytes(DocumentFixturePath(name))));
    files.emplace_back("sample", ReadDocumentBytes(sv::buildtree::SourceResources() + "/Samples/Sample Script.svx"));
    files.emplace_back("edge cases", kReadRoadsEdgeCases);
    files.emplace_back("many runs", kReadRoadsManyRuns);
    LongScreenplay play;
    ReadRoadsScript source;
    source.Document().SetScript(play.Builder().ReleaseScript());
    files.emplace_back("120 pages", source.Save());
    LongScreenplay withObjects;
    AddReadRoadsObjects(withObjects);
    ReadRoadsScript objectSource;
    objectSource.Document().SetScript(withObjects.Builder().ReleaseScript());
    files.emplace_back("120 pages, 70 objects", objectSource.Save());
    return files;
}

// The files, made once: the two long screenplays take a while to build and save.
const std::vector<std::pair<std::string, std::string>>& ReadRoadsScriptFiles() {
    static const std::vector<std::pair<std::string, std::string>> files = MakeReadRoadsScriptFiles();
    return files;
}

// The files and the embedded-object cases, for the tests that compare two reading roads. (The
// plain text after a styled run after an object in the object's own paragraph reads without its
// element's character sheet, on the plain road as on the others, so the object cases are not
// among the files whose text carries its element's sheet.)
std::vector<std::pair<std::string, std::string>> ReadRoadsFilesWithObjectCases() {
    std::vector<std::pair<std::string, std::string>> files = ReadRoadsScriptFiles();
    files.emplace_back("objects", kReadRoadsObjects);
    files.emplace_back("object starts", kReadRoadsObjectStarts);
    return files;
}

// Each character of every paragraph's text (breaks aside) with a character sheet other than its
// element's: "offset: sheet / element's sheet".
std::vector<std::string> ReadRoadsCharactersOffSheet(SVSPText& text) {
    std::vector<std::string> off;
    const gal_locked<galley_rec> doc(text.GetGalleyRef());
    const std::int64_t runs = gal_get_memory_size(doc->style_runs);
    for (std::int64_t i = 0; i + 1 < runs; ++i) {
        const auto* run = static_cast<const style_run*>(gal_get_memory_record(doc->style_runs, i, false));
        const auto* next = static_cast<const style_run*>(gal_get_memory_record(doc->style_runs, i + 1, false));
        const auto* format = static_cast<const style_info*>(gal_get_memory_record(doc->styles, run->index, false));
        if (format->embed_object != 0)
            continue;
        for (std::int64_t at = run->offset; at < next->offset && at < doc->text_size; ++at) {
            if (text.GetCharacterAt(static_cast<int>(at)) == u'\r')
                continue;
            const SVElement* element = text.GetElementPtrAt(SVRangeSpec(static_cast<int>(at)));
            const std::int64_t expected = element ? element->GetParagraphSpec()->GetStyleSheetID().GetStyleID() : 0;
            if (std::llabs(format->style_sheet_id) != expected)
                off.push_back(std::to_string(at) + ": " + std::to_string(format->style_sheet_id) + " / " +
                              std::to_string(expected));
            break;
        }
    }
    return off;
}

TEST_F(SVSPXMLDocumentReadRoadsTest, ReadTextCarriesTheCharacterSheetOfItsOwnParagraphsElement) {
    for (const auto& [name, bytes] : ReadRoadsScriptFiles()) {
        ReadRoadsScript read;
        read.Load(bytes);
        const std::vector<std::string> off = ReadRoadsCharactersOffSheet(read.Text());
        EXPECT_TRUE(off.empty()) << name << ": " << off.size() << " runs, first " << (off.empty() ? "" : off.front());
    }
}

// Random identifiers and save times set aside.
std::string ReadRoadsWithoutIdentities(const std::string& text) {
    static const std::regex uuid("[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}");
    static const std::regex time("DateTime=\"[^\"]*\"");
    return std::regex_replace(std::regex_replace(text, uuid, "UUID"), time, "DateTime=\"T\"");
}

// The text's engine formats, one line per paragraph-format run and per character-format run:
// its offset and the format's bytes (the part a format is compared by), with the paragraph
// identity given as the number of the first run that carries it (a file without identities gets
// new random ones at each read) and an object's record as whether there is one; then each
// object's record, the text, the scenes and the registered identities.
std::vector<std::string> ReadRoadsEngineFormats(SVSPText& text, SVScript& script) {
    std::vector<std::string> lines;
    std::map<std::string, int> identities;
    {
        const gal_locked<galley_rec> doc(text.GetGalleyRef());
        const std::int64_t parRuns = gal_get_memory_size(doc->par_runs);
        for (std::int64_t i = 0; i + 1 < parRuns; ++i) {
            const auto* run = static_cast<const style_run*>(gal_get_memory_record(doc->par_runs, i, false));
            par_info format = *static_cast<const par_info*>(gal_get_memory_record(doc->pars, run->index, false));
            const std::string identity(reinterpret_cast<const char*>(format.par_values8), sizeof(format.par_values8));
            const int first = identities.emplace(identity, static_cast<int>(i)).first->second;
            std::memset(format.par_values8, 0, sizeof(format.par_values8));
            lines.push_back("P " + std::to_string(run->offset) + " #" + std::to_string(first) + " " +
                            std::string(reinterpret_cast<const char*>(&format), offsetof(par_info, par_maintenance)));
        }
        const std::int64_t styleRuns = gal_get_memory_size(doc->style_runs);
        for (std::int64_t i = 0; i + 1 < styleRuns; ++i) {
            const auto* run = static_cast<const style_run*>(gal_get_memory_record(doc->style_runs, i, false));
            style_info format = *static_cast<const style_info*>(gal_get_memory_record(doc->styles, run->index, false));
            // An object's record is a block of each document's own.
            format.embed_object = format.embed_object != 0;
            lines.push_back("S " + std::to_string(run->offset) + " " +
                            std::string(reinterpret_cast<const char*>(&format), offsetof(style_info, maintenance)));
        }
    }
    // Each embedded object's record: its offset, kind, size and the bytes of its data with the
    // textual identities set aside (each read has its own owner and random identities).
    static const std::regex identity("[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}");
    text.VisitEmbeddedRefs(0, SVGenericRange<int>(0, text.GetTextSize()), [&](SVEmbeddedRef& object, int offset) {
        const memory_ref record = text.GetEmbedRecordAt(offset);
        if (!record) {
            lines.push_back("O " + std::to_string(offset) + " without a record");
            return;
        }
        std::string data;
        const auto* held = static_cast<const gal_embed_rec*>(gal_lock_memory(record));
        const std::string size = std::to_string(held->width) + "x" + std::to_string(held->height) + "+" +
                                 std::to_string(held->descent);
        if (held->data) {
            const auto* bytes = static_cast<const char*>(gal_lock_memory(held->data));
            data.assign(bytes, static_cast<std::size_t>(gal_get_byte_size(held->data)));
            gal_unlock_memory(held->data);
        }
        gal_unlock_memory(record);
        lines.push_back("O " + std::to_string(offset) + " kind " + std::to_string(object.GetKind()) + " " + size + " " +
                        std::regex_replace(data, identity, "UUID"));
    });
    lines.push_back(text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0));
    for (auto scene = script.ScenesBegin(); scene != script.ScenesEnd(); ++scene)
        lines.push_back("scene " + std::to_string(scene->GetRange().start) + "-" + std::to_string(scene->GetRange().end));
    int registered = 0;
    int start = 0;
    while (start <= text.GetTextSize()) {
        registered += text.IsParagraphIDRegistered(text.GetParagraphDesc(SVRangeSpec(start)).GetIdentifier());
        const int next = text.GetText(SVRangeSpec(start, text.GetTextSize()), 0, 0, 0, 0).find('\r');
        if (next < 0)
            break;
        start += next + 1;
    }
    lines.push_back("registered " + std::to_string(registered));
    return lines;
}

// The caret and the typing format after a read: the selection's offsets and the bytes of the
// format text typed there would take.
std::vector<std::string> ReadRoadsCaret(SVSPText& text) {
    const gal_locked<galley_rec> doc(text.GetGalleyRef());
    const auto* points = static_cast<const t_select*>(gal_get_memory_record(doc->selection, 0, false));
    std::vector<std::string> lines{"caret " + std::to_string(points[0].offset) + "-" + std::to_string(points[1].offset) +
                                   " ranges " + std::to_string(doc->select_count)};
    if (doc->insert_style != gal_no_style && doc->insert_style < gal_get_memory_size(doc->styles)) {
        const auto* typing = static_cast<const style_info*>(gal_get_memory_record(doc->styles, doc->insert_style, false));
        lines.push_back("typing " + std::to_string(doc->insert_style) + " " +
                        std::string(reinterpret_cast<const char*>(typing), offsetof(style_info, maintenance)));
    } else {
        lines.push_back("typing none");
    }
    return lines;
}

std::vector<std::string> ReadRoadsDecodedObjects(SVSPText& text);

// The lines two reads of one file are compared by: the engine formats and, as asked, the decoded
// objects and the caret with its typing format.
enum ReadRoadsParts { kReadRoadsWithObjects = 1, kReadRoadsWithCaret = 2 };

std::vector<std::string> ReadRoadsLines(ReadRoadsScript& read, int parts) {
    std::vector<std::string> lines = ReadRoadsEngineFormats(read.Text(), *read.Document().GetScript());
    if (parts & kReadRoadsWithObjects) {
        for (std::string& line : ReadRoadsDecodedObjects(read.Text()))
            lines.push_back(std::move(line));
    }
    if (parts & kReadRoadsWithCaret) {
        for (std::string& line : ReadRoadsCaret(read.Text()))
            lines.push_back(std::move(line));
    }
    return lines;
}

// Two roads to one answer: every file of the object cases (only those holding objects, where
// asked) read as a document reads it and through `other` gives the same lines and the same save.
void ExpectReadRoadsAgree(void (ReadRoadsScript::*other)(const std::string&), int parts, bool objectsOnly) {
    for (const auto& [name, bytes] : ReadRoadsFilesWithObjectCases()) {
        if (objectsOnly && bytes.find("<DualDialogue") == std::string::npos &&
            bytes.find("<OmittedScene") == std::string::npos)
            continue;
        ReadRoadsScript fast;
        fast.Load(bytes);
        ReadRoadsScript slow;
        (slow.*other)(bytes);
        EXPECT_EQ(FirstLineDifference(ReadRoadsLines(fast, parts), ReadRoadsLines(slow, parts)), "") << name;
        EXPECT_EQ(ReadRoadsWithoutIdentities(fast.Save()), ReadRoadsWithoutIdentities(slow.Save())) << name;
    }
}

TEST_F(SVSPXMLDocumentReadRoadsTest, RunsThatGoInTogetherGiveWhatRunsAppendedOneByOneGive) {
    ExpectReadRoadsAgree(&ReadRoadsScript::LoadRunByRun, kReadRoadsWithCaret, false);
}

TEST_F(SVSPXMLDocumentReadRoadsTest, RunsThatShareTheirElementsFontGiveWhatRunsWithFontsOfTheirOwnGive) {
    ExpectReadRoadsAgree(&ReadRoadsScript::LoadWithOwnRunFonts, kReadRoadsWithCaret, false);
}

TEST_F(SVSPXMLDocumentReadRoadsTest, AReadThatReusesFormatsGivesWhatThePlainRoadGives) {
    for (const auto& [name, bytes] : ReadRoadsFilesWithObjectCases()) {
        ReadRoadsScript fast;
        fast.Load(bytes);
        ReadRoadsScript plain;
        plain.LoadByThePlainRoad(bytes);
        const std::vector<std::string> fastFormats = ReadRoadsEngineFormats(fast.Text(), *fast.Document().GetScript());
        const std::vector<std::string> plainFormats = ReadRoadsEngineFormats(plain.Text(), *plain.Document().GetScript());
        ASSERT_EQ(fastFormats.size(), plainFormats.size()) << name;
        for (std::size_t i = 0; i < fastFormats.size(); ++i) {
            const std::string& a = fastFormats[i];
            const std::string& b = plainFormats[i];
            if (a == b)
                continue;
            std::size_t at = 0;
            while (at < a.size() && at < b.size() && a[at] == b[at])
                ++at;
            FAIL() << name << ", line " << i << " (" << a.substr(0, a.find(' ', 2)) << "), first difference at byte " << at;
        }
        EXPECT_EQ(ReadRoadsWithoutIdentities(fast.Save()), ReadRoadsWithoutIdentities(plain.Save())) << name;
    }
}

// A text's characters before `end` and their engine formats: one line per paragraph-format run
// and per character-format run that starts there, its offset, its character sheet and the
// format's bytes, an object's record as whether there is one.
std::vector<std::string> ReadRoadsTextParts(const SVGalleyText& text, std::int64_t end) {
    std::vector<std::string> lines;
    const gal_locked<galley_rec> doc(text.GetGalleyRef());
    const std::int64_t parRuns = gal_get_memory_size(doc->par_runs);
    for (std::int64_t i = 0; i + 1 < parRuns; ++i) {
        const auto* run = static_cast<const style_run*>(gal_get_memory_record(doc->par_runs, i, false));
        if (run->offset >= end)
            break;
        // The identity set aside: a column made in memory holds the identities its paragraphs
        // had in the owner, which the owner's writer does not give twice.
        par_info format = *static_cast<const par_info*>(gal_get_memory_record(doc->pars, run->index, false));
        std::memset(format.par_values8, 0, sizeof(format.par_values8));
        lines.push_back("P " + std::to_string(run->offset) + " " +
                        std::string(reinterpret_cast<const char*>(&format), offsetof(par_info, par_maintenance)));
    }
    const std::int64_t styleRuns = gal_get_memory_size(doc->style_runs);
    for (std::int64_t i = 0; i + 1 < styleRuns; ++i) {
        const auto* run = static_cast<const style_run*>(gal_get_memory_record(doc->style_runs, i, false));
        if (run->offset >= end)
            break;
        style_info format = *static_cast<const style_info*>(gal_get_memory_record(doc->styles, run->index, false));
        format.embed_object = format.embed_object != 0;
        lines.push_back("S " + std::to_string(run->offset) + " sheet " + std::to_string(format.style_sheet_id) + " " +
                        std::string(reinterpret_cast<const char*>(&format), offsetof(style_info, maintenance)));
    }
    lines.push_back(text.GetText(SVRangeSpec(0, static_cast<int>(end)), 0, 0, 0, 0));
    return lines;
}

// Every embedded object of the script text, in text order, as decoded from its record: its kind
// and bounds; a dual dialogue's flags and height and, for each column, the column text's
// characters and formats, its deletion points, ignored ranges, speaking character and notes; an
// omitted scene's text's characters and formats, with the records of the objects it holds
// (their identities set aside). Left out is what the object's making adds after the paragraphs
// it is made of, which the file does not hold: the sheet a column keeps for the paragraph after
// its block and the break that closes an omitted scene's text.
std::vector<std::string> ReadRoadsDecodedObjects(SVSPText& text) {
    static const std::regex identity("[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}");
    std::vector<std::pair<int, int>> objects;
    text.VisitEmbeddedRefs(0, SVGenericRange<int>(0, text.GetTextSize()),
                           [&](SVEmbeddedRef& object, int offset) { objects.emplace_back(offset, object.GetKind()); });
    std::vector<std::string> lines;
    const auto add = [&lines](std::vector<std::string> more) {
        for (std::string& line : more)
            lines.push_back(std::move(line));
    };
    for (const auto& [offset, kind] : objects) {
        const memory_ref record = text.GetEmbedRecordAt(offset);
        if (!record) {
            lines.push_back("object " + std::to_string(offset) + " without a record");
            continue;
        }
        std::string bytes;
        const auto* locked = static_cast<const gal_embed_rec*>(gal_lock_memory(record));
        lines.push_back("object " + std::to_string(offset) + " kind " + std::to_string(kind) + " type " +
                        std::to_string(locked->type_flags) + " " + std::to_string(locked->width) + "x" +
                        std::to_string(locked->height) + " descent " + std::to_string(locked->descent));
        if (locked->data) {
            const auto* data = static_cast<const char*>(gal_lock_memory(locked->data));
            bytes.assign(data, static_cast<std::size_t>(gal_get_byte_size(locked->data)));
            gal_unlock_memory(locked->data);
        }
        gal_unlock_memory(record);
        if (kind == kEmbeddedDualDialogue) {
            const std::unique_ptr<SVEmbeddedDualDialogue> object = SVEmbeddedDualDialogue::At(text, offset);
            if (!object) {
                lines.push_back("unreadable");
                continue;
            }
            lines.push_back("continued " + std::to_string(object->IsLeftContinued()) + " " +
                            std::to_string(object->IsRightContinued()) + " height " +
                            std::to_string(object->GetHeight()));
            object->VisitColumns([&](SVSPScrapText& scrap, SVGalleyText* column, SVEmbeddedDualDialoguePartition side) {
                lines.push_back(side == kDualDialogueLeft ? "left" : "right");
                if (column)
                    add(ReadRoadsTextParts(*column, column->GetTextSize()));
                std::string marks = "deletions";
                for (const SVDeletionRun& run : scrap.GetDeletions().GetRuns())
                    marks += " " + std::to_string(run.GetRevisionID()) + "@" + std::to_string(run.GetPosition());
                marks += " ignored";
                for (const SVGenericRange<int>& range : scrap.GetIgnoredRanges())
                    marks += " " + std::to_string(range.start) + "-" + std::to_string(range.end);
                lines.push_back(marks + " speaker " + scrap.GetSpeakingCharacter() + " notes " +
                                std::to_string(scrap.GetScriptNotes().size()));
                return kVisitorContinue;
            });
        } else if (kind == kEmbeddedOmittedScene) {
            SVEmbeddedOmittedScene scene;
            SVMemObject stored;
            stored.Write(bytes.data(), static_cast<int>(bytes.size()));
            stored.SetPosition(0);
            SVIStream(stored).ReadObject(scene);
            const SVGalleyText& held = scene.GetText();
            add(ReadRoadsTextParts(held, held.GetTextSize() - 1));
            held.VisitEmbeddedRefs(0, SVGenericRange<int>(0, held.GetTextSize()), [&](SVEmbeddedRef&, int at) {
                const memory_ref inner = held.GetEmbedRecordAt(at);
                std::string innerBytes;
                if (inner) {
                    const auto* innerRecord = static_cast<const gal_embed_rec*>(gal_lock_memory(inner));
                    if (innerRecord->data) {
                        const auto* data = static_cast<const char*>(gal_lock_memory(innerRecord->data));
                        innerBytes.assign(data, static_cast<std::size_t>(gal_get_byte_size(innerRecord->data)));
                        gal_unlock_memory(innerRecord->data);
                    }
                    gal_unlock_memory(inner);
                }
                lines.push_back("held " + std::to_string(at) + " " + std::regex_replace(innerBytes, identity, "UUID"));
            });
        }
    }
    return lines;
}

// Two roads to one answer: the dual dialogues and omitted scenes a writer makes (the long
// screenplay's 50 dual dialogues over typed cues and speeches and its 20 omitted scenes), saved
// and read back, decode from their records as the objects made: every character keeps the
// character sheet of its own paragraph's element, as it had when the object was made. So do the
// objects of the embedded fixture read once, saved and read again.
TEST_F(SVSPXMLDocumentReadRoadsTest, ObjectsReadBackFromTheirSaveAreTheObjectsTheyWereMadeAs) {
    std::vector<std::pair<std::string, std::unique_ptr<ReadRoadsScript>>> sources;
    {
        LongScreenplay play;
        AddReadRoadsObjects(play);
        auto source = std::make_unique<ReadRoadsScript>();
        source->Document().SetScript(play.Builder().ReleaseScript());
        sources.emplace_back("120 pages, 70 objects", std::move(source));
    }
    sources.emplace_back("script-v6-embedded.svx", std::make_unique<ReadRoadsScript>());
    sources.back().second->Load(ReadDocumentBytes(DocumentFixturePath("script-v6-embedded.svx")));
    for (const auto& [name, source] : sources) {
        const std::vector<std::string> made = ReadRoadsDecodedObjects(source->Text());
        ASSERT_GT(made.size(), 20u) << name;
        ReadRoadsScript read;
        read.Load(source->Save());
        EXPECT_EQ(FirstLineDifference(made, ReadRoadsDecodedObjects(read.Text())), "") << name;
    }
}

// Two roads to one answer: the objects' reads that start from the formats the reads of the
// objects before them kept give every text, object record and save what reads that keep their
// own formats alone give, over the files and the object cases (objects nested in objects among
// them) and the screenplay with 70 objects.
TEST_F(SVSPXMLDocumentReadRoadsTest, ObjectsReadFromFormatsKeptBeforeGiveWhatObjectsReadAloneGive) {
    ExpectReadRoadsAgree(&ReadRoadsScript::LoadWithObjectFormatsAlone, kReadRoadsWithObjects, true);
}

// Two roads to one answer: the objects read one after another over one temporary script, emptied
// for each, give every text, object record and save that objects read each over a new script
// give, over the files, the object cases (objects nested in objects, tracked deletions, notes and
// ignored ranges among them) and the screenplay with 70 objects.
TEST_F(SVSPXMLDocumentReadRoadsTest, ObjectsReadOverOneEmptiedScriptGiveWhatObjectsReadOverNewScriptsGive) {
    ExpectReadRoadsAgree(&ReadRoadsScript::LoadWithScriptPerObject, kReadRoadsWithObjects | kReadRoadsWithCaret, true);
}

// Two roads to one answer: the objects whose texts' first runs take a run kept from an earlier
// object's first run, given the typing format that run's format change left, give every text,
// object record, caret and save that objects whose first runs each go the editing road give, over
// the files and the object cases (objects nested in objects and objects starting with styled runs
// among them) and the screenplay with 70 objects.
TEST_F(SVSPXMLDocumentReadRoadsTest, FirstRunsGivenTheKeptTypingFormatGiveWhatFirstRunsFormattedAnewGive) {
    ExpectReadRoadsAgree(&ReadRoadsScript::LoadWithoutFirstRunTyping, kReadRoadsWithObjects | kReadRoadsWithCaret, true);
}

// Two roads to one answer: the objects whose runs take the fonts found for the runs of the
// objects read before them give every text, object record, caret and save that objects whose
// lists each find their runs' fonts anew give, over the files, the object cases (objects nested
// in objects among them) and the screenplay with 70 objects.
TEST_F(SVSPXMLDocumentReadRoadsTest, ObjectsRunsTakingFontsFoundBeforeGiveWhatRunsFindingTheirOwnGive) {
    ExpectReadRoadsAgree(&ReadRoadsScript::LoadWithRunFontsPerObject, kReadRoadsWithObjects | kReadRoadsWithCaret, true);
}

// Dual dialogues of small columns: one line each, a speech that wraps over several lines, a
// parenthetical right after its cue and one between two speeches that wraps only when indented,
// and a cue with its CONT'D.
const char* const kReadRoadsSmallColumns = R"(<?xml version="1.0" encoding="UTF-8"?>
<Scrivora DocumentType="Script" Template="No" Version="6">
  <Content>
    <Paragraph Type="General" id="77777777-5555-4666-8777-888888888701">
      <DualDialogue>
        <Paragraph Type="Character" id="77777777-5555-4666-8777-888888888601"><Text>ANNA</Text></Paragraph>
        <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888888602"><Text>No.</Text></Paragraph>
        <Paragraph Type="Character" id="77777777-5555-4666-8777-888888888603"><Text>BEN (CONT'D)</Text></Paragraph>
        <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888888604"><Text>I have been waiting here for you since the rain began, and it has not stopped once, not for a minute, not since noon.</Text></Paragraph>
      </DualDialogue>
    </Paragraph>
    <Paragraph Type="General" id="77777777-5555-4666-8777-888888888702">
      <DualDialogue>
        <Paragraph Type="Character" id="77777777-5555-4666-8777-888888888611"><Text>CARL</Text></Paragraph>
        <Paragraph Type="Parenthetical" id="77777777-5555-4666-8777-888888888605"><Text>(to himself, quietly, as if nobody else were in the room)</Text></Paragraph>
        <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888888606"><Text>Again.</Text></Paragraph>
        <Paragraph Type="Character" id="77777777-5555-4666-8777-888888888607"><Text>DORA</Text></Paragraph>
        <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888888608"><Text>Well?</Text></Paragraph>
        <Paragraph Type="Parenthetical" id="77777777-5555-4666-8777-888888888609"><Text>(slowly, without looking up)</Text></Paragraph>
        <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888888610"><Text Style="Bold">Well</Text><Text>, then.</Text></Paragraph>
      </DualDialogue>
    </Paragraph>
  </Content>
</Scrivora>
)";

// A column's height as the editing road gives it: a copy laid out in its own formats, given the
// column's formats paragraph by paragraph and laid out wholly again.
int ColdColumnHeight(const SVGalleyText& column, int columnWidth, const SVSPText& owner) {
    if (column.GetTextSize() == 0)
        return 0;
    SVGalleyText cold(column);
    cold.SetPageRect(SVGenericRect<int>(0, 0, columnWidth, 0));
    SVEmbeddedDualDialogue::ApplyColumnFormat(cold, &owner);
    cold.Relayout(SVDocumentRangeSpec());
    return std::max(0, cold.GetTextRect(SVRangeSpec(0, cold.GetTextSize()), false, false).height);
}

// Two roads to one answer: every dual dialogue read from a file (the fixtures, the object cases,
// small columns and the long screenplay's 50) is stored at the height of its taller column as
// the editing road lays the columns out, and so is each column measured alone, as read and with
// tracked insertions and deletions of two writers set into it.
TEST_F(SVSPXMLDocumentReadRoadsTest, DualDialoguesAreMeasuredAsTheirColumnsLaidOutColdAre) {
    std::vector<std::pair<std::string, std::string>> files = ReadRoadsFilesWithObjectCases();
    files.emplace_back("small columns", kReadRoadsSmallColumns);
    int measured = 0;
    for (const auto& [name, bytes] : files) {
        if (bytes.find("<DualDialogue") == std::string::npos)
            continue;
        ReadRoadsScript read;
        read.Load(bytes);
        SVSPText& text = read.Text();
        std::vector<int> offsets;
        text.VisitEmbeddedRefs(0, SVGenericRange<int>(0, text.GetTextSize()), [&](SVEmbeddedRef& object, int offset) {
            if (object.GetKind() == kEmbeddedDualDialogue)
                offsets.push_back(offset);
        });
        for (const int offset : offsets) {
            SCOPED_TRACE(name + " at " + std::to_string(offset));
            const memory_ref record = text.GetEmbedRecordAt(offset);
            ASSERT_NE(record, nullptr);
            const std::int64_t stored = static_cast<const gal_embed_rec*>(gal_lock_memory(record))->height;
            gal_unlock_memory(record);
            const std::unique_ptr<SVEmbeddedDualDialogue> object = SVEmbeddedDualDialogue::At(text, offset);
            ASSERT_NE(object, nullptr);
            const int width = object->GetColumnWidth();
            int taller = 0;
            for (const SVEmbeddedDualDialoguePartition side : {kDualDialogueLeft, kDualDialogueRight})
                taller = std::max(taller, ColdColumnHeight(*object->GetColumnText(side), width, text));
            EXPECT_GT(taller, 0);
            EXPECT_EQ(stored, taller);
            EXPECT_EQ(object->GetHeight(), taller);
            for (const SVEmbeddedDualDialoguePartition side : {kDualDialogueLeft, kDualDialogueRight}) {
                for (const bool tracked : {false, true}) {
                    const std::shared_ptr<SVSPScrapText> scrap = object->GetColumnScrap(side);
                    SVGalleyText& column = *scrap->GetText();
                    const int size = column.GetTextSize();
                    if (tracked && size > 4) {
                        TrackedChangeBuilder::Insert(column, 1, size / 2, TrackedChangeBuilder::kAnn);
                        TrackedChangeBuilder::Delete(column, size / 2, size - 1, TrackedChangeBuilder::kMe);
                    }
                    const SVEmbeddedDualDialogue alone(&text, scrap, nullptr);
                    EXPECT_EQ(alone.GetHeight(), ColdColumnHeight(column, width, text)) << side << " " << tracked;
                    ++measured;
                }
            }
        }
    }
    EXPECT_GT(measured, 200);
}

// Two roads to one answer: a file read while the process-wide measure cache is about to drop its
// heights (the drop then falls among the read's own objects) gives every object record and save
// of the file read over an empty cache.
// The refit the revision settings ask for while reading spares the objects the read made, and
// only those: a dual dialogue read back from its record and written again does not hold the
// same bytes (a script scrap's stream version leaves its elements' outline fields unread), so
// what was read before must not decide which objects are rewritten.
TEST_F(SVSPXMLDocumentReadRoadsTest, ObjectsReadAreTheSameWhateverTheMeasureCacheKeptBefore) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& [name, bytes] : ReadRoadsScriptFiles())
        if (bytes.find("<DualDialogue") != std::string::npos)
            files.emplace_back(name, bytes);
    files.emplace_back("small columns", kReadRoadsSmallColumns);
    ASSERT_GE(files.size(), 3u);
    const auto readLines = [](const std::string& bytes, std::string* save) {
        ReadRoadsScript read;
        read.Load(bytes);
        if (save)
            *save = ReadRoadsWithoutIdentities(read.Save());
        return ReadRoadsLines(read, kReadRoadsWithObjects);
    };
    for (const auto& [name, bytes] : files) {
        SVDualDialogueMeasureCache::Clear();
        std::string coldSave;
        const std::vector<std::string> cold = readLines(bytes, &coldSave);
        // Room for this many more heights before the cache drops them all.
        for (const int room : {3, 20, 60}) {
            SVDualDialogueMeasureCache::Clear();
            SVDualDialogueMeasureCache::Key filler;
            filler.partition = SVDualDialogueMeasureCache::kWholeObject + 1;
            for (int i = 0; i < SVDualDialogueMeasureCache::kKeptHeights - room; ++i) {
                filler.record = 0xF11100000000ull + static_cast<std::uint64_t>(i);
                SVDualDialogueMeasureCache::StoreHeight(filler, 1);
            }
            std::string save;
            EXPECT_EQ(FirstLineDifference(readLines(bytes, &save), cold), "") << name << ", room " << room;
            EXPECT_EQ(save, coldSave) << name << ", room " << room;
        }
    }
    SVDualDialogueMeasureCache::Clear();
}

} // namespace
