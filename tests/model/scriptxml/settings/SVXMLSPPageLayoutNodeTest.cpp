/*
 * Checks two script settings of the page layout element: whether dialogue and action break at
 * sentences, and which element the automatic cast list uses. The first test parses small layouts
 * into a tree and reads them into a script; the second writes a script's layout and searches the
 * text. Reading accepts a custom cast list element, while writing puts out fixed cast list values
 * whatever the script holds.
 */
#include "model/scriptxml/settings/SVXMLSPPageLayoutNode.h"

#include "model/ScriptBuilder.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::shared_ptr<SVXML> SPLayoutTree(const std::string& inner) {
    std::shared_ptr<SVXML> xml = SVXMLFactory::GetInstance()->CreateXML();
    // EXPECT and not ASSERT, because a fatal check cannot be used in a function that returns a
    // value; after a failed parse the helper goes on.
    EXPECT_TRUE(xml->ParseText("<Scrivora DocumentType=\"Script\" Version=\"6\">" + inner + "</Scrivora>"));
    xml->SetCurrentNode(xml->GetRootNode());
    return xml;
}

TEST(SVXMLSPPageLayoutNodeTest, TheSentenceRuleAndTheCastListElementRead) {
    struct Case {
        const char* layout;
        bool breakAtSentences;
        const char* castListElement;
    };
    const Case cases[] = {
        {"", true, "Cast List"},
        {"<PageLayout BreakDialogueAndActionAtSentences=\"No\"/>", false, "Cast List"},
        {"<PageLayout BreakDialogueAndActionAtSentences=\"maybe\"/>", true, "Cast List"},
        {"<PageLayout><AutoCastList CastListElement=\"Montage\"/></PageLayout>", true, "Cast List"},
        {"<PageLayout><AutoCastList CastListElement=\"Roll Call\"/></PageLayout>", true, "Roll Call"},
        {"<PageLayout><AutoCastList CastListElement=\"roll call\"/></PageLayout>", true, "Cast List"},
        // A standard element's name stands for the script's Cast List element.
        {"<PageLayout><AutoCastList CastListElement=\"Action\"/></PageLayout>", true, "Cast List"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        ScriptBuilder script(std::vector<ScriptRow>{{"A", "Text."}});
        // Adding the custom element lets "Roll Call" be accepted, while "Montage" is refused as
        // unknown. Letter case counts, so "roll call" gives "Cast List".
        script.Script().GetElementList().Append(SVElement("Roll Call"));
        SVSPText& text = script.Text();
        // Starts as the opposite of the expected value, so the read has to set it, even for the
        // empty layout, which gives true.
        text.SetBreakDialogueAndActionAtSentences(!c.breakAtSentences);
        text.SetAutoCastListElement("Cast List");
        std::shared_ptr<SVXML> xml = SPLayoutTree(c.layout);
        SVXMLSPPageLayoutNode(*xml, text).Read();
        EXPECT_EQ(text.GetBreakDialogueAndActionAtSentences(), c.breakAtSentences);
        EXPECT_EQ(text.GetAutoCastListElement(), c.castListElement);
    }
}

TEST(SVXMLSPPageLayoutNodeTest, WritingAddsTheSentenceRuleAndTheFixedCastListValues) {
    ScriptBuilder script(std::vector<ScriptRow>{{"A", "Text."}});
    script.Text().SetBreakDialogueAndActionAtSentences(false);
    // The script's own choice must not reach the file; the check below expects "Cast List" there.
    script.Text().SetAutoCastListElement("Roll Call");
    std::shared_ptr<SVXML> xml = SVXMLFactory::GetInstance()->CreateXML();
    xml->NewDocument("Scrivora");
    SVXMLSPPageLayoutNode(*xml, script.Text()).Write();
    const std::string text = xml->WriteToString();
    EXPECT_NE(text.find("BreakDialogueAndActionAtSentences=\"No\""), std::string::npos) << text;
    EXPECT_NE(text.find("<AutoCastList AddParentheses=\"Yes\" AutomaticallyGenerate=\"Yes\" CastListElement=\"Cast List\""),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("<PageSize"), std::string::npos);
}

} // namespace
