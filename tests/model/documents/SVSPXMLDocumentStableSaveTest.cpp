// A script saved again without an edit, or saved, reopened and saved, gives the same bytes.
#include "model/scriptxml/characters/CharactersTestSupport.h"

#include "core/text/formats/SVAttributedString.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/script/scenes/SVScene.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using characterstest::CharactersDocument;
using characterstest::WithoutSaveTime;

// No header, footer or watermark of its own (the defaults, made without identifiers), two
// speaking characters and no arc beats.
constexpr char kScript[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<Scrivora DocumentType="Script" Template="No" Version="6">
  <Content>
    <Paragraph Type="Scene Heading"><Text>INT. HALL - NIGHT</Text></Paragraph>
    <Paragraph Type="Action"><Text>He runs wte fast.</Text></Paragraph>
    <Paragraph Type="Character"><Text>JOHN</Text></Paragraph>
    <Paragraph Type="Dialogue"><Text>Hi.</Text></Paragraph>
    <Paragraph Type="Character"><Text>MARY</Text></Paragraph>
    <Paragraph Type="Dialogue"><Text>Yo.</Text></Paragraph>
  </Content>
</Scrivora>
)";

// What a save derives comes out the same at every save: the scene's cast (built again from the
// text, so a speaking character without a beat is not stored, whether or not something built
// the cast before), the paragraphs of the texts that keep no identifiers (header, footer,
// watermark, arc beats) and the tracked-change markups; the spelling checker's marks are not
// stored at all, nor do they cut the run they lie in.
TEST(SVSPXMLDocumentStableSaveTest, SavingAgainAndAfterReopeningGivesTheSameBytes) {
    CharactersDocument document;
    document.Load(kScript);
    SVSPText& text = *document.Document().GetScriptText();
    const SVScene scene(&text, 0);
    scene.AddCastMember("BOB", SVAttributedString(std::string()), false);
    const std::string all = text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
    const int typo = static_cast<int>(all.find("wte"));
    text.SetFontDesc(SVFontDesc::OnlyAdornmentStyle(-1), SVRangeSpec(typo, typo + 3), false);

    const std::string saved = WithoutSaveTime(document.Save());
    EXPECT_NE(saved.find("<Header>"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<Text>He runs wte fast.</Text>"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("AdornmentStyle=\"-1\""), std::string::npos);
    EXPECT_NE(saved.find("<CharacterArcBeat Name=\"BOB\""), std::string::npos) << "added as not speaking: kept";
    EXPECT_EQ(saved.find("<CharacterArcBeat Name=\"JOHN\""), std::string::npos) << "derived from the text";

    // The cast is built now (the first save built it), and the marks are still in the text.
    EXPECT_EQ(WithoutSaveTime(document.Save()), saved);

    CharactersDocument reopened;
    reopened.Load(saved);
    EXPECT_EQ(WithoutSaveTime(reopened.Save()), saved);
    EXPECT_EQ(WithoutSaveTime(reopened.Save()), saved);
}

// A scene typed since the script last looked at its text is in the scene list the save works
// from: the script hears of the save as its own and brings the list and the casts up to date.
TEST(SVSPXMLDocumentStableSaveTest, ASaveBringsTheSceneListUpToDateFirst) {
    CharactersDocument document;
    document.Load(kScript);
    SVSPText& text = *document.Document().GetScriptText();
    SVScript& script = document.Script();
    ASSERT_EQ(script.GetSceneCount(), 1);
    const std::string all = text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
    const int headingEnd = static_cast<int>(all.find('\r'));
    text.InsertText("\rINT. KITCHEN - DAY", SVRangeSpec(headingEnd), false, false);
    ASSERT_TRUE(script.IsSceneListStale());

    const std::string saved = document.Save();
    EXPECT_FALSE(script.IsSceneListStale());
    EXPECT_EQ(script.GetSceneCount(), 2);
    EXPECT_NE(saved.find("<Text>INT. KITCHEN - DAY</Text>"), std::string::npos) << saved;
}

} // namespace
