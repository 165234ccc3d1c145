/*
 * Checks how the outline display settings and the target script length are read from and written
 * to script XML. The tables read one small fragment per row into a new script; the round trips
 * write one script, read the result into another and search the saved text. A missing Outlines
 * element leaves the settings alone, whereas one without attributes resets them to shown
 * paragraphs and no structure lines.
 */
#include "../../xml/XMLSnippets.h"

#include "model/ScriptBuilder.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scriptxml/settings/SVXMLOutlinesNode.h"
#include "model/scriptxml/settings/SVXMLTargetScriptLengthNode.h"
#include "model/xml/paragraphs/SVXMLText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace xmlsnippets;

// The outline reader takes a text reader as its owner, built here over the same tree and script;
// as a local it outlives the ReadNode call.
void ReadOutlines(SVXML& xml, SVSPText& text) {
    SVXMLText owner(xml, text, nullptr);
    SVXMLOutlinesReader(owner, xml, &text).ReadNode();
}

TEST(SVXMLOutlinesNode, ParagraphsAndStructureLinesReadFromEitherForm) {
    struct Case {
        const char* attributes;
        bool shown;
        bool structureLines;
    };
    // Paragraphs decides when both forms are present, so "Show" beats Hidden="Yes"; Hidden counts
    // when it stands alone. The words match exactly: "hide" still shows the paragraphs and "show"
    // leaves the structure lines off.
    const Case cases[] = {
        {"Paragraphs=\"Hide\"", false, false},
        {"Paragraphs=\"Show\" StructureLines=\"Show\"", true, true},
        {"Paragraphs=\"hide\" StructureLines=\"show\"", true, false},
        {"Paragraphs=\"\"", true, false},
        {"Paragraphs=\"Show\" Hidden=\"Yes\"", true, false},
        {"Hidden=\"Yes\"", false, false},
        {"Hidden=\"maybe\" StructureLines=\"Show\"", true, true},
        {"", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        ScriptBuilder script(std::vector<ScriptRow>{{"SH", "INT. HOUSE - DAY"}});
        SVSPText& text = script.Text();
        // Both settings start opposite to what the row expects, so a reader that left one alone
        // would fail.
        text.SetShouldDisplayHiddenText(c.shown ? SVGalleyHiddenText::kHide : SVGalleyHiddenText::kShow);
        text.SetShowStructureLines(!c.structureLines);
        auto xml = ReadSnippet(6, std::string("<Outlines ") + c.attributes + "/>");
        // The reader has to leave the tree's current node where it found it, so that a later
        // reader can start from the same place.
        const SVXMLNodeHandle root = xml->GetCurrentNode();
        ReadOutlines(*xml, text);
        EXPECT_EQ(xml->GetCurrentNode(), root);
        EXPECT_EQ(text.ShouldDisplayHiddenText(), c.shown);
        EXPECT_EQ(text.GetShowStructureLines(), c.structureLines);
    }

    // Without "Outlines" both settings stay; a save writes both and the file restores both.
    ScriptBuilder script(std::vector<ScriptRow>{{"SH", "INT. HOUSE - DAY"}});
    SVSPText& text = script.Text();
    // Hidden paragraphs with structure lines are the reverse of what an element without attributes
    // gives, which tells a kept setting from a reset one.
    text.SetShouldDisplayHiddenText(SVGalleyHiddenText::kHide);
    text.SetShowStructureLines(true);
    ReadOutlines(*ReadSnippet(6, ""), text);
    EXPECT_FALSE(text.ShouldDisplayHiddenText());
    EXPECT_TRUE(text.GetShowStructureLines());
    ScriptBuilder other(std::vector<ScriptRow>{{"SH", "INT. HOUSE - DAY"}});
    const std::string saved = RoundTrip([&](SVXML& xml) { SVXMLOutlinesWriter(xml, &text).Write(); },
                                        [&](SVXML& xml) { ReadOutlines(xml, other.Text()); });
    EXPECT_NE(saved.find("<Outlines Paragraphs=\"Hide\" StructureLines=\"Show\""), std::string::npos) << saved;
    EXPECT_FALSE(other.Text().ShouldDisplayHiddenText());
    EXPECT_TRUE(other.Text().GetShowStructureLines());
    EXPECT_NE(Written([](SVXML& xml) { SVXMLOutlinesWriter(xml, nullptr).Write(); }).find("<Outlines />"),
              std::string::npos);
}

TEST(SVXMLTargetScriptLengthNode, LengthsWithinTheBoundsReachTheScript) {
    ScriptBuilder script(std::vector<ScriptRow>{{"SH", "INT. HOUSE - DAY"}});
    SVScript& target = script.Script();
    // 95 differs from 120, the length expected where nothing usable is read, so a failed read
    // cannot pass for a good one.
    target.SetTargetScriptLength(95);
    ScriptBuilder other(std::vector<ScriptRow>{{"SH", "INT. HOUSE - DAY"}});
    const std::string saved =
        RoundTrip([&](SVXML& xml) { SVXMLTargetScriptLengthNode(xml, target).Write(); },
                  [&](SVXML& xml) { SVXMLTargetScriptLengthNode(xml, other.Script()).Read(); });
    EXPECT_NE(saved.find("<TargetScriptLength>95</TargetScriptLength>"), std::string::npos) << saved;
    EXPECT_EQ(other.Script().GetTargetScriptLength(), 95);

    struct Case {
        const char* fragment;
        int length;
    };
    // 1 and 10000 are the inclusive ends of the range; an empty element or a word gives 120, as a
    // missing element does.
    const Case cases[] = {
        {"", 120},
        {"<TargetScriptLength/>", 120},
        {"<TargetScriptLength>1</TargetScriptLength>", 1},
        {"<TargetScriptLength>10000</TargetScriptLength>", 10000},
        {"<TargetScriptLength>abc</TargetScriptLength>", 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fragment);
        ScriptBuilder fresh(std::vector<ScriptRow>{{"SH", "INT. HOUSE - DAY"}});
        SVXMLTargetScriptLengthNode(*ReadSnippet(6, c.fragment), fresh.Script()).Read();
        EXPECT_EQ(fresh.Script().GetTargetScriptLength(), c.length);
    }
}

} // namespace
