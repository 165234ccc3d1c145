/*
 * Checks how a script document's split layout, card settings and window state travel to and from
 * XML. The fixture joins a real script document to a fake platform document whose window holds a
 * test split view; Read parses nodes into these objects and Write turns their current state back
 * into text. Both run the split state node before the window state node. The tests then look at
 * the split view, the card settings and the window, which they share through references in the
 * fixture.
 */
#include "model/windows/SVXMLSplitStateNode.h"

#include "model/documents/SVSPDocument.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/windows/SVSPWindow.h"
#include "model/windows/SVSplitViewState.h"
#include "model/xml/SVPugiXML.h"
#include "model/xml/nodes/SVXMLWindowStateNode.h"
#include "support/fakes/SVFakePlatformDocument.h"
#include "support/fakes/SVTestSplitView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A script window over a split view of test panels that applies a valid layout and falls back
// to one script panel in page view otherwise.
class TestScriptWindow : public SVFakeWindow, public SVSPWindow {
public:
    SVSPDocument* GetSPDocument() const override { return nullptr; }
    SVSplitView* GetSplitView() const override { return &split; }
    // The split mode is set before the panels, and the second panel is touched only when there is
    // a split. The fallback is judged on the state passed in, because the applied one has already
    // been replaced by the default.
    void SetSplitViewState(const SVSplitViewState& state) override {
        const SVSplitViewState applied = state.IsValid() ? state : SVSplitViewState::MakeDefault(0);
        split.SetSplitMode(applied.GetSplitMode());
        split.SetPanelType(1, applied.GetFirstType(), applied.GetFirstMode());
        if (applied.GetSplitMode() != 0)
            split.SetPanelType(2, applied.GetSecondType(), applied.GetSecondMode());
        split.divider = applied.GetDividerPosition();
        fellBack = !state.IsValid();
    }
    // The maximized flag takes precedence over the fake window's own state, so a maximized window
    // is reported as such when it is written.
    std::int32_t GetShowState() const override { return maximized ? SVWindowState::kMaximized : SVFakeWindow::GetShowState(); }
    void SetShowState(std::int32_t state) override {
        maximized = state == SVWindowState::kMaximized;
        SVFakeWindow::SetShowState(state);
    }

    // Mutable because the const GetSplitView hands out a pointer through which the view can be
    // changed.
    mutable SVTestSplitView split;
    // Tells a test whether the last state applied was invalid; each SetSplitViewState call sets it
    // anew.
    bool fellBack = false;
    bool maximized = false;
};

// Owns the script document and answers with the script window, so document, window and split view
// live and end together.
class ScriptWindowDocument : public SVFakePlatformDocument {
public:
    ScriptWindowDocument() : SVFakePlatformDocument(std::make_unique<SVSPDocument>()) {}
    SVWindow* GetWindow() const override { return &scriptWindow; }
    void ApplyWindowState(const SVWindowState& state) override { scriptWindow.ApplyWindowState(state); }

    mutable TestScriptWindow scriptWindow;
};

class SplitStateNodeTest : public GalleyEngineFixture {
protected:
    // Must stay the first member: the references below are bound through it. The engine fixture is
    // a base class and is therefore set up before this document is built.
    ScriptWindowDocument platform;
    SVSPDocument& document = static_cast<SVSPDocument&>(*platform.GetDocument());
    TestScriptWindow& window = platform.scriptWindow;
    SVTestSplitView& split = window.split;
    // A reference into the script's text, so assigning to it changes the settings the nodes read
    // and write.
    SVSPText::CardSettings& cards = document.GetScript()->GetText()->GetCardSettings();

    // Reads the nodes of a "Script" document element holding the text.
    void Read(const std::string& children) {
        SVPugiXML xml;
        ASSERT_TRUE(xml.ParseText("<Script>" + children + "</Script>"));
        xml.SetCurrentNode(xml.GetRootNode());
        SVXMLSplitStateNode(xml, document).Read();
        SVXMLWindowStateNode(xml, document).Read();
        // The nodes have to leave the current node where they found it, otherwise the one that
        // runs next would search from the wrong place.
        EXPECT_EQ(xml.GetCurrentNode(), xml.GetRootNode());
    }
    std::string Write() {
        SVPugiXML xml;
        xml.NewDocument("Script");
        SVXMLSplitStateNode(xml, document).Write();
        SVXMLWindowStateNode(xml, document).Write();
        return xml.WriteToString();
    }
    // Gives 0 for a panel that does not exist, which is the second type expected in the unsplit
    // cases.
    int TypeOf(int index) const {
        const SVView* panel = index == 1 ? split.GetFirstPanel() : split.GetSecondPanel();
        return panel ? panel->GetPanelType() : 0;
    }
    // Gives -1 when the panel or its pane is absent, so this cannot be mistaken for mode 0.
    int ModeOf(int index) const {
        const SVView* panel = index == 1 ? split.GetFirstPanel() : split.GetSecondPanel();
        return panel && panel->GetPane() ? panel->GetPane()->GetDisplayMode() : -1;
    }
};

} // namespace

TEST_F(SplitStateNodeTest, ReadsTheLayoutAndTheCardSettingsWithTheirFallbacks) {
    struct Case {
        const char* what;
        const char* xml;
        short splitMode;
        int firstType, firstMode, secondType, secondMode;
        short divider;
        int cardsAcross;
        bool showSummary;
        // Expected only where the window receives an invalid state. Values the reading repairs
        // itself do not count: a divider of -40 arrives as 0 and leaves this false.
        bool fellBack;
    };
    // Bad values are mended one at a time: 99999999999 becomes 32767 and 0 cards across becomes 2.
    // The result for 12 cards across depends on a panel element: without one 12 is kept, with one
    // it becomes 2. An empty ShowSummary leaves the default true, whereas the unknown word "Maybe"
    // gives false.
    const Case cases[] = {
        {"no node: one script panel in page view", "", 0, 1, 0, 0, -1, 0, 2, true, false},
        {"script over index cards in script mode",
         R"(<SplitState SplitMode="Horizontal" ActivePanel="2" SplitterPosition="300" CardsAcross="4">)"
         R"(<ScriptPanel DisplayMode="Speed"/><IndexCardPanel DisplayMode="Script"/></SplitState>)",
         1, 1, 1, 3, 1, 300, 4, true, false},
        {"lower-case vertical is no split", R"(<SplitState SplitMode="vertical"/>)", 0, 1, 0, 0, -1, 0, 2, true, false},
        {"panel 2 active without a split falls back", R"(<SplitState SplitMode="None" ActivePanel="2"/>)", 0, 1, 0, 0,
         -1, 0, 2, true, true},
        {"a negative divider and no cards across", R"(<SplitState SplitterPosition="-40" CardsAcross="0"/>)", 0, 1, 0,
         0, -1, 0, 2, true, false},
        {"a divider past 16 bits is clamped", R"(<SplitState SplitMode="Vertical" SplitterPosition="99999999999"/>)", 2,
         1, 0, 1, 0, 32767, 2, true, false},
        {"12 cards across without a panel element", R"(<SplitState CardsAcross="12" ShowSummary="Maybe"/>)", 0, 1, 0, 0,
         -1, 0, 12, false, false},
        {"12 cards across with one", R"(<SplitState CardsAcross="12" ShowSummary=""><ScriptPanel/></SplitState>)", 0, 1,
         0, 0, -1, 0, 2, true, false},
        {"unknown index card mode is summary",
         R"(<SplitState SplitMode="Vertical"><ScenePanel/><IndexCardPanel DisplayMode="Cards"/></SplitState>)", 2, 2, 0,
         3, 0, 0, 2, true, false},
        {"panels outside the node are not looked for",
         R"(<SplitState SplitMode="Vertical"/><Other><IndexCardPanel DisplayMode="Script"/></Other>)", 2, 1, 0, 1, 0,
         0, 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a side-by-side split with cards in mode 1 and default card
        // settings, so an expected script panel cannot be left over from the case before.
        split.SetSplitMode(SVSplitView::kSideBySide);
        split.SetPanelType(1, SVView::kCardsPanel, 1);
        cards = SVSPText::CardSettings();
        Read(c.xml);
        EXPECT_EQ(split.GetSplitMode(), c.splitMode);
        EXPECT_EQ(TypeOf(1), c.firstType);
        EXPECT_EQ(ModeOf(1), c.firstMode);
        EXPECT_EQ(TypeOf(2), c.secondType);
        EXPECT_EQ(ModeOf(2), c.secondMode);
        EXPECT_EQ(split.divider, c.divider);
        EXPECT_EQ(cards.cardsAcross, c.cardsAcross);
        EXPECT_EQ(cards.showSummary, c.showSummary);
        EXPECT_EQ(window.fellBack, c.fellBack);
    }
}

TEST_F(SplitStateNodeTest, ActivePanelTwoOfASplitIsFocusedAndAnUnknownCardFontFallsBack) {
    Read(R"(<SplitState SplitMode="Horizontal" ActivePanel="2"><ScriptPanel>)"
         R"(<FontSpec Font="No Such Font Anywhere" Size="14"/></ScriptPanel><ScriptPanel/></SplitState>)");
    // The test window's SetSplitViewState does not touch the active panel, so the focus must be
    // set elsewhere during the reading.
    EXPECT_EQ(split.GetActivePanelIndex(), 2);
    EXPECT_EQ(cards.font.GetName(), "Courier Scrivora");
    // The size falls back together with the name: the 14 given for the unknown font is not kept.
    EXPECT_EQ(cards.font.GetSize(), 9);
}

TEST_F(SplitStateNodeTest, WritesOnePanelUnsplitTwoSplitAndReadsBackTheSameBytes) {
    const std::string unsplit = Write();
    const std::size_t panel = unsplit.find("<ScriptPanel DisplayMode=\"Page\">");
    ASSERT_NE(panel, std::string::npos) << unsplit;
    // The search resumes 20 characters after the tag's start, beyond the "Panel DisplayMode"
    // inside that same tag, so a hit would be a second panel.
    EXPECT_EQ(unsplit.find("Panel DisplayMode", panel + 20), std::string::npos) << unsplit;

    split.SetSplitMode(SVSplitView::kSideBySide);
    split.SetPanelType(2, SVView::kPlotwallPanel, 0);
    split.divider = 420;
    cards.cardsAcross = 5;
    cards.showAction = false;
    window.SetFrame({30, 40, 800, 600});
    const std::string written = Write();
    EXPECT_NE(written.find(R"(SplitMode="Vertical")"), std::string::npos);
    // The XML keeps the Plotwall as an element of its own, unlike the binary state, which stores
    // it as an outline panel.
    EXPECT_NE(written.find(R"(<PlotwallPanel DisplayMode="Page" ScrollOrigin="0,0">)"), std::string::npos);
    EXPECT_NE(written.find(R"(<WindowState Left="30" Top="40" Width="800" Height="600" Mode="Normal" />)"),
              std::string::npos) << written;

    // Read into a fresh layout, the same file comes out.
    split.SetSplitMode(SVSplitView::kNotSplit);
    // Without these resets, equal text could come from settings and a frame that were never read
    // back.
    cards = SVSPText::CardSettings();
    window.SetFrame({0, 0, 10, 10});
    SVPugiXML xml;
    ASSERT_TRUE(xml.ParseText(written));
    xml.SetCurrentNode(xml.GetRootNode());
    SVXMLSplitStateNode(xml, document).Read();
    SVXMLWindowStateNode(xml, document).Read();
    // The Plotwall panel reads as in mode 0 like it was written.
    EXPECT_EQ(Write(), written);
}

TEST_F(SplitStateNodeTest, TheWindowStateNeedsASizeAndTakesTheMode) {
    window.SetFrame({5, 6, 70, 80});
    // A width of 0 discards the whole element: neither the position nor the Maximized mode is
    // taken over.
    Read(R"(<WindowState Left="10" Top="20" Width="0" Height="300" Mode="Maximized"/>)");
    EXPECT_EQ(window.GetFrame(), (SVGenericRect<int>{5, 6, 70, 80}));
    EXPECT_FALSE(window.maximized);

    Read(R"(<WindowState Left="-200" Top="20" Width="640" Height="300" Mode="Maximized"/>)");
    // The left edge of -200 is moved to 0, while the top and the size stay as given.
    EXPECT_EQ(window.GetFrame(), (SVGenericRect<int>{0, 20, 640, 300}));
    EXPECT_TRUE(window.maximized);
    EXPECT_NE(Write().find(R"(Mode="Maximized")"), std::string::npos);
}

// A scene panel's line switches go into the script text's settings and, through the installed
// hook, to the panel; absent or empty ones change nothing.
TEST_F(SplitStateNodeTest, AScenePanelsLineSwitchesReachTheTextAndThePanel) {
    std::vector<std::string> heard;
    // Each switch is optional and leaves a mark only when it has a value, so the text tells "set
    // to No" from "not given".
    SVXMLSplitStateNode::SetSceneLinesHook([&heard](SVView& panel, const SVXMLSplitStateNode::SceneLines& lines) {
        heard.push_back(std::to_string(panel.GetPanelType()) + (lines.action ? (*lines.action ? " a1" : " a0") : "") +
                        (lines.summary ? (*lines.summary ? " s1" : " s0") : "") +
                        (lines.title ? (*lines.title ? " t1" : " t0") : ""));
    });
    Read(R"(<SplitState ShowSceneTitle="Yes" ShowSummary="Yes" ShowAction="Yes">)"
         R"(<ScenePanel ActionVisible="No" SummaryVisible="" TitleVisible="Yes"/></SplitState>)");
    // The hook is static and refers to the local vector, so it has to be removed before that
    // vector goes out of scope.
    SVXMLSplitStateNode::SetSceneLinesHook({});
    EXPECT_EQ(heard, std::vector<std::string>{std::to_string(SVView::kOutlinePanel) + " a0 t1"});
    // The scene panel's No overrides the Yes of the enclosing SplitState; its empty summary switch
    // leaves that Yes standing.
    EXPECT_FALSE(cards.showAction);
    EXPECT_TRUE(cards.showSummary);
    EXPECT_TRUE(cards.showSceneTitle);
}
