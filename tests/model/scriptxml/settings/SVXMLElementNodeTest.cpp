/*
 * Lays the element settings of an XML tree over a list of script elements and checks the result.
 * Helpers build the template list and the tree; the reader takes both and changes the list in
 * place. The version on the root element selects rules for older files, so each tree names one. A
 * last test saves a list, loads it into an empty one and compares the two element by element.
 */
#include "model/scriptxml/settings/SVXMLElementNode.h"

#include "core/text/formats/SVParagraphSpec.h"
#include "model/elements/SVBuiltInElements.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLFactory.h"
#include "model/xml/SVXMLPageColors.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class SVXMLElementNodeTest : public ::testing::Test {
protected:
    void SetUp() override { GalleyEngineTestStartUp::Ensure(); }
};

// The built-in elements with shortcuts of the test's own: "1" on Scene Heading, "2" on Action.
SVElementList ElementNodeTemplate() {
    SVElementList list;
    SVScriptUtils::InitializeElementsListToDefaults(&list);
    // Both kinds of shortcut are cleared everywhere first, so the only ones in the list are the
    // two set below, and a collision in a test comes from that test's own text.
    for (int i = 0; i < list.GetCount(); ++i) {
        list.GetElement(i)->SetShortcut(std::string());
        list.GetElement(i)->SetWinShortcut(std::string());
    }
    list.GetSceneHeadingElement()->SetShortcut("1");
    list.GetActionElement()->SetShortcut("2");
    list.RebuildStyleIndex();
    return list;
}

// The settings go into the root element as they are and must be well-formed. The cursor is left on
// the root, from where the reader begins.
std::shared_ptr<SVXML> ElementNodeTree(const std::string& version, const std::string& settings) {
    std::shared_ptr<SVXML> xml = SVXMLFactory::GetInstance()->CreateXML();
    const std::string text = "<Scrivora DocumentType=\"Script\" Version=\"" + version + "\">" + settings + "</Scrivora>";
    EXPECT_TRUE(xml->ParseText(text)) << text;
    xml->SetCurrentNode(xml->GetRootNode());
    return xml;
}

std::vector<std::string> ElementNodeNames(const SVElementList& list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.GetCount(); ++i)
        names.push_back(list.GetElement(i)->GetName());
    return names;
}

// Throws instead of returning null, so a missing element ends the test with its name rather than
// with a bad access. The reference points into the list and is good only as long as the list
// lives; a temporary list lasts to the end of the full expression.
const SVElement& Named(const SVElementList& list, const std::string& name) {
    const SVElement* element = list.FindElement(name);
    if (!element)
        throw std::runtime_error("no element " + name);
    return *element;
}

TEST_F(SVXMLElementNodeTest, TheOverlayTable) {
    const SVElementList reference = ElementNodeTemplate();
    struct Case {
        const char* what;
        const char* version;
        std::string settings;
        std::function<void(const SVElementList&)> check;
    };
    // Space before is given in points but kept in whole lines of the element's font: 25 / 12 is a
    // little over 2, which gives 2 lines.
    const std::vector<Case> cases = {
        {"no element settings: the template in its order", "6", "",
         [&](const SVElementList& list) { EXPECT_EQ(ElementNodeNames(list), ElementNodeNames(reference)); }},
        {"space before 25 points of a 12-point font is 2 lines", "6",
         "<ElementSettings Type=\"Action\"><FontSpec Size=\"12\"/><ParagraphSpec SpaceBefore=\"25\"/></ElementSettings>",
         [](const SVElementList& list) { EXPECT_EQ(Named(list, "Action").GetParagraphSpec()->GetSpaceBefore(), 2); }},
        {"a shortcut taken by an element read before is ignored; a kept one that collides is emptied", "6",
         "<ElementSettings Type=\"Character\"><Behavior Shortcut=\"2\"/></ElementSettings>"
         "<ElementSettings Type=\"Dialogue\"><Behavior Shortcut=\"2\"/></ElementSettings>"
         "<ElementSettings Type=\"Action\"/>",
         [](const SVElementList& list) {
             // The elements of the file are taken in their order: Character claims "2" first, so
             // Dialogue is refused it and stays without one.
             EXPECT_EQ(Named(list, "Character").GetShortcut(), "2");
             EXPECT_EQ(Named(list, "Dialogue").GetShortcut(), "");
             // Action's own "2" is taken by Character now.
             EXPECT_EQ(Named(list, "Action").GetShortcut(), "");
             // Scene Heading, carried over, keeps its free "1".
             EXPECT_EQ(Named(list, "Scene Heading").GetShortcut(), "1");
         }},
        {"a missing Windows shortcut is the shortcut", "6",
         "<ElementSettings Type=\"Transition\"><Behavior Shortcut=\"7\"/></ElementSettings>",
         [](const SVElementList& list) { EXPECT_EQ(Named(list, "Transition").GetWinShortcut(), "7"); }},
        {"an element only the file has starts from Action", "6",
         "<ElementSettings Type=\"Montage\"><FontSpec Size=\"14\"/></ElementSettings>",
         [&](const SVElementList& list) {
             // A new element takes over Action's font name and indents but not its shortcut "2",
             // which would otherwise be used twice. The size of 14 comes from the file.
             const SVElement& montage = Named(list, "Montage");
             EXPECT_EQ(montage.GetFontSpec().GetSize(), 14);
             EXPECT_EQ(montage.GetFontSpec().GetName(), Named(reference, "Action").GetFontSpec().GetName());
             EXPECT_EQ(montage.GetReturnKey(), "Action");
             EXPECT_EQ(montage.GetShortcut(), "");
             EXPECT_EQ(montage.GetParagraphSpec()->GetLeftIndent(),
                       Named(reference, "Action").GetParagraphSpec()->GetLeftIndent());
         }},
        {"only the file's outline elements are kept", "6",
         "<ElementSettings Type=\"Outline 1\"/><ElementSettings Type=\"Outline 2\"/>",
         [](const SVElementList& list) {
             // Counts by class and not by name, so an outline element of the template that stayed
             // under another name would show too.
             int outlines = 0;
             for (int i = 0; i < list.GetCount(); ++i)
                 outlines += list.GetElement(i)->GetEffectiveClassType() == SVElement::kOutline ? 1 : 0;
             EXPECT_EQ(outlines, 2);
             EXPECT_EQ(list.FindElement(std::string("Outline 3")), nullptr);
         }},
        {"an outline element paginated as General is paginated as Outline", "6",
         "<ElementSettings Type=\"Outline 2\"><Behavior PaginateAs=\"General\"/></ElementSettings>",
         [](const SVElementList& list) {
             EXPECT_EQ(Named(list, "Outline 2").GetPaginateAs(), "Outline");
             EXPECT_EQ(Named(list, "Outline 2").GetEffectiveClassType(), SVElement::kOutline);
         }},
        {"version 5: Outline 4 without Note becomes the template's Note, Outline 1 level 7", "5",
         "<ElementSettings Type=\"Outline 4\"/><ElementSettings Type=\"Outline 1\"/>",
         [](const SVElementList& list) {
             // The element is gone under its old name and Note stands in the list instead; the
             // next case shows that version 6 leaves the same text alone.
             EXPECT_EQ(list.FindElement(std::string("Outline 4")), nullptr);
             EXPECT_NE(list.FindElement(std::string("Note")), nullptr);
             EXPECT_EQ(Named(list, "Outline 1").GetOutlineLevel(), 7);
         }},
        {"version 6: Outline 4 stays", "6", "<ElementSettings Type=\"Outline 4\"/>",
         [](const SVElementList& list) { EXPECT_NE(list.FindElement(std::string("Outline 4")), nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SVElementList list = ElementNodeTemplate();
        std::shared_ptr<SVXML> xml = ElementNodeTree(c.version, c.settings);
        SVXMLElementNodeReader(list, *xml).Read();
        c.check(list);
    }
}

TEST_F(SVXMLElementNodeTest, SpaceBeforeWithoutAFontSizeAboveZeroKeepsTheTemplates) {
    SVElementList list = ElementNodeTemplate();
    // Turning points into lines means dividing by the font size. With a size of 0, and none in the
    // file, there is nothing to divide by, so the value from the template has to stay.
    list.GetActionElement()->GetFontSpec().SetSize(0);
    const int before = list.GetActionElement()->GetParagraphSpec()->GetSpaceBefore();
    std::shared_ptr<SVXML> xml =
        ElementNodeTree("6", "<ElementSettings Type=\"Action\"><ParagraphSpec SpaceBefore=\"25\"/></ElementSettings>");
    SVXMLElementNodeReader(list, *xml).Read();
    EXPECT_EQ(Named(list, "Action").GetParagraphSpec()->GetSpaceBefore(), before);
}

TEST_F(SVXMLElementNodeTest, AnOlderNoteIsTheTemplatesOrTheFilesWhenTheTemplateHasNone) {
    for (const bool templateHasNote : {true, false}) {
        SCOPED_TRACE(templateHasNote);
        SVElementList list = ElementNodeTemplate();
        // Goes backwards, so removing an element doesn't shift one that is still to be looked at.
        if (!templateHasNote)
            for (int i = list.GetCount() - 1; i >= 0; --i)
                if (list.GetElement(i)->GetName() == "Note")
                    list.RemoveAt(i);
        // With a Note in the template, the file's size of 19 is ignored; without one, the file's
        // Note is taken and 19 comes through.
        const int expected = templateHasNote ? Named(ElementNodeTemplate(), "Note").GetFontSpec().GetSize() : 19;
        // If the template's size were 19 as well, the two outcomes could not be told apart.
        ASSERT_NE(Named(ElementNodeTemplate(), "Note").GetFontSpec().GetSize(), 19);
        std::shared_ptr<SVXML> xml =
            ElementNodeTree("5", "<ElementSettings Type=\"Note\"><FontSpec Size=\"19\"/></ElementSettings>");
        SVXMLElementNodeReader(list, *xml).Read();
        EXPECT_EQ(Named(list, "Note").GetFontSpec().GetSize(), expected);
    }
}

TEST_F(SVXMLElementNodeTest, WritingAndReadingBackGivesTheSameList) {
    SVXMLPageColors::Reset();
    SVElementList written = ElementNodeTemplate();
    SVParagraphSpec spec = *written.GetActionElement()->GetParagraphSpec();
    spec.SetSpaceBefore(2);
    written.GetActionElement()->SetParagraphSpec(spec);
    written.GetElement(3)->SetTabKey("Action");
    std::shared_ptr<SVXML> xml = SVXMLFactory::GetInstance()->CreateXML();
    xml->NewDocument("Scrivora");
    // The reader goes by the version, so the root needs one before the text is made; with 5, the
    // older rules would apply on the way back.
    xml->SetAttribute("Version", std::int32_t{6});
    SVXMLElementNodeWriter(written, *xml).Write();
    const std::string text = xml->WriteToString();
    // 2 lines of a 12-point font are written as 24 points.
    EXPECT_NE(text.find("SpaceBefore=\"24\""), std::string::npos) << text;

    // Starts empty, so no value can pass the comparison just because a template in the list
    // already had it.
    SVElementList read;
    std::shared_ptr<SVXML> back = SVXMLFactory::GetInstance()->CreateXML();
    ASSERT_TRUE(back->ParseText(text));
    back->SetCurrentNode(back->GetRootNode());
    SVXMLElementNodeReader(read, *back).Read();
    // Ends the test if the counts differ, as the loop uses one index for both lists.
    ASSERT_EQ(read.GetCount(), written.GetCount());
    // Compared by position, which checks the order as well. Only the properties named here are
    // covered; another one that is saved needs a line of its own.
    for (int i = 0; i < written.GetCount(); ++i) {
        SCOPED_TRACE(written.GetElement(i)->GetName());
        const SVElement& a = *written.GetElement(i);
        const SVElement& b = *read.GetElement(i);
        EXPECT_EQ(b.GetName(), a.GetName());
        EXPECT_EQ(b.GetFontSpec().GetName(), a.GetFontSpec().GetName());
        EXPECT_EQ(b.GetFontSpec().GetSize(), a.GetFontSpec().GetSize());
        EXPECT_EQ(b.GetFontSpec().GetStyle(), a.GetFontSpec().GetStyle());
        EXPECT_EQ(b.GetParagraphSpec()->GetLeftIndent(), a.GetParagraphSpec()->GetLeftIndent());
        EXPECT_EQ(b.GetParagraphSpec()->GetRightIndent(), a.GetParagraphSpec()->GetRightIndent());
        EXPECT_EQ(b.GetParagraphSpec()->GetSpaceBefore(), a.GetParagraphSpec()->GetSpaceBefore());
        EXPECT_EQ(b.GetParagraphSpec()->GetAlignment(), a.GetParagraphSpec()->GetAlignment());
        EXPECT_EQ(b.GetOutlineLevel(), a.GetOutlineLevel());
        EXPECT_EQ(b.GetShortcut(), a.GetShortcut());
        EXPECT_EQ(b.GetReturnKey(), a.GetReturnKey());
        EXPECT_EQ(b.GetTabKey(), a.GetTabKey());
        EXPECT_EQ(b.GetEffectiveClassType(), a.GetEffectiveClassType());
    }
}

} // namespace
