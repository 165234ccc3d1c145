/*
 * Saves a script window's panel layout and the script text's card settings as one XML element, and
 * restores them into the live window. Both directions work through the document's XML cursor.
 * Reading depends on its order: the split state is applied first, then the panel elements are
 * collected and applied one by one, and the active panel is chosen last. The card settings belong
 * to the text and are shared by both panels, so what a later panel element sets replaces what an
 * earlier one set.
 */
#include "model/windows/SVXMLSplitStateNode.h"

#include "core/services/display/SVDisplayPane.h"
#include "core/services/display/SVWindow.h"
#include "core/text/fonts/SVFontTable.h"
#include "core/text/formats/SVFontDesc.h"
#include "model/documents/SVSPDocument.h"
#include "model/documents/SVTextXMLDocument.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/textpanes/SVView.h"
#include "model/windows/SVSPWindow.h"
#include "model/windows/SVSplitView.h"
#include "model/windows/SVSplitViewState.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLEncodings.h"
#include "model/xml/SVXMLFontAttributes.h"
#include "model/xml/SVXMLNewNode.h"
#include "model/xml/SVXMLNumbers.h"
#include "model/xml/SVXMLReadNode.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace {

constexpr char kNodeName[] = "SplitState";

SVSPWindow* ScriptWindowOf(const SVDocument& document) {
    return dynamic_cast<SVSPWindow*>(document.GetWindow());
}

// Null when the document is of another type or has no script; Write then uses default card
// settings and Read leaves everything alone.
SVSPText* ScriptTextOf(const SVDocument& document) {
    const auto* script = dynamic_cast<const SVSPDocument*>(&document);
    return script && script->GetScript() ? script->GetScript()->GetText() : nullptr;
}

// The attribute's number clamped to the range; none when it holds no number.
std::optional<std::int64_t> ReadClamped(SVXML& xml, const char* name, std::int64_t low, std::int64_t high) {
    const std::optional<std::int64_t> value = SVXMLReadInt64(xml.GetAttribute(name));
    if (!value)
        return std::nullopt;
    // The clamp works on 64 bits, before a caller narrows the number: 70000 with an upper limit of
    // 32767 gives 32767, where a bare cast to 16 bits would give 4464.
    return std::clamp(*value, low, high);
}

// A flag that is true when missing or empty.
bool ReadFlag(SVXML& xml, const char* name) {
    const std::string value = xml.GetAttribute(name);
    return value.empty() || SVXMLStringToBool(value, false);
}

// Modes other than 0 and 1 become "Normal", including the -1 that DisplayModeOf gives for a panel
// without a pane.
const char* ScriptModeWord(std::int32_t mode) {
    return mode == 0 ? "Page" : mode == 1 ? "Speed" : "Normal";
}

std::int32_t DisplayModeOf(const SVView& panel) {
    const SVDisplayPane* pane = panel.GetPane();
    return pane ? pane->GetDisplayMode() : -1;
}

// The 0 for an unknown name is what lets Read pass over child elements that are not panels.
short PanelTypeOfName(const std::string& name) {
    if (name == "ScriptPanel")
        return SVView::kScriptPanel;
    if (name == "ScenePanel")
        return SVView::kOutlinePanel;
    if (name == "IndexCardPanel")
        return SVView::kCardsPanel;
    if (name == "PlotwallPanel")
        return SVView::kPlotwallPanel;
    return 0;
}

// The type picks the element's name, with "ScriptPanel" for a type not listed. A scene panel gets
// no display mode, and only a plotwall panel gets a scroll origin. The card font is the text's, so
// two panels carry the same one.
void WritePanel(SVXML& xml, const SVView& panel, const SVFontSpec& cardFont) {
    const int type = panel.GetPanelType();
    const std::int32_t mode = DisplayModeOf(panel);
    const char* name = type == SVView::kOutlinePanel   ? "ScenePanel"
                       : type == SVView::kCardsPanel   ? "IndexCardPanel"
                       : type == SVView::kPlotwallPanel ? "PlotwallPanel"
                                                        : "ScriptPanel";
    SVXMLNewNode node(xml, name);
    if (type == SVView::kCardsPanel) {
        node.SetAttribute("DisplayMode", mode == 1 ? "Script" : "Summary");
    } else if (type != SVView::kOutlinePanel) {
        node.SetAttribute("DisplayMode", ScriptModeWord(mode));
        if (type == SVView::kPlotwallPanel) {
            const SVGenericPoint<int> origin = panel.GetScrollOrigin();
            node.SetAttribute("ScrollOrigin", SVXMLPairToString({origin.x, origin.y}));
        }
    }
    SVXMLWriteFontSpec(xml, cardFont);
}

SVXMLSplitStateNode::SceneLinesHook& SceneLinesHookSlot() {
    // A local static is constructed on first use, so a hook can be installed even while other
    // files' globals are still being initialized. It stays empty until then, which is why
    // ReadPanel tests it before the call.
    static SVXMLSplitStateNode::SceneLinesHook hook;
    return hook;
}

} // namespace

void SVXMLSplitStateNode::SetSceneLinesHook(SceneLinesHook hook) {
    SceneLinesHookSlot() = std::move(hook);
}

namespace {

// Unlike ReadFlag, this keeps "not named" apart from false, so that a missing attribute leaves the
// present setting alone.
std::optional<bool> ReadSceneLine(SVXML& xml, const char* name) {
    const std::string value = xml.GetAttribute(name);
    if (value.empty())
        return std::nullopt;
    return SVXMLStringToBool(value, false);
}

} // namespace

void SVXMLSplitStateNode::Install() {
    // Each step builds a fresh object for one call, so no state passes from one read or write to
    // the next.
    SVTextXMLNodeSteps::Register(
        kNodeName,
        [](SVTextXMLDocument& document) { SVXMLSplitStateNode(document.GetXML(), *document.GetDocument()).Read(); },
        [](SVTextXMLDocument& document) { SVXMLSplitStateNode(document.GetXML(), *document.GetDocument()).Write(); });
}

void SVXMLSplitStateNode::Write() {
    SVXMLNewNode node(mXML, kNodeName);
    SVSPWindow* window = ScriptWindowOf(mDocument);
    SVSplitView* splitView = window ? window->GetSplitView() : nullptr;
    // Without a split view the default state and the zeros below stand in, so the attributes are
    // written in any case and only the panel elements are left out.
    const SVSplitViewState state = splitView ? SVSplitViewState(*splitView) : SVSplitViewState();
    const std::int16_t mode = state.GetSplitMode();
    node.SetAttribute("SplitMode", mode == 2 ? "Vertical" : mode == 1 ? "Horizontal" : "None");
    node.SetAttribute("ActivePanel", static_cast<std::int32_t>(splitView ? splitView->GetActivePanelIndex() : 0));
    node.SetAttribute("SplitterPosition", static_cast<std::int32_t>(splitView ? splitView->GetDividerPosition() : 0));
    const SVSPText* text = ScriptTextOf(mDocument);
    const SVSPText::CardSettings settings = text ? text->GetCardSettings() : SVSPText::CardSettings();
    node.SetAttribute("CardsAcross", settings.cardsAcross);
    node.SetAttribute("ShowSceneTitle", SVXMLBoolToString(settings.showSceneTitle));
    node.SetAttribute("ShowSummary", SVXMLBoolToString(settings.showSummary));
    node.SetAttribute("ShowAction", SVXMLBoolToString(settings.showAction));
    if (!splitView)
        return;
    if (const SVView* first = splitView->GetFirstPanel())
        WritePanel(mXML, *first, settings.font);
    if (splitView->IsSplit())
        if (const SVView* second = splitView->GetSecondPanel())
            WritePanel(mXML, *second, settings.font);
}

void SVXMLSplitStateNode::Read() {
    SVSPWindow* window = ScriptWindowOf(mDocument);
    SVSPText* text = ScriptTextOf(mDocument);
    if (!window || !text)
        return;
    std::int16_t splitMode = 0;
    std::int16_t activePanel = 1;
    std::int16_t divider = 0;
    std::int16_t secondType = 0;
    // The reset comes before the element is looked for, so a document without "SplitState" ends
    // with one script panel instead of the layout the window had before.
    window->SetSplitViewState(SVSplitViewState(0, 0, SVView::kScriptPanel, 0, 1, 0, 0));

    const SVXMLReadNode node(mXML, kNodeName);
    if (!node.Exists())
        return;
    constexpr std::int64_t kShortMax = std::numeric_limits<std::int16_t>::max();
    divider = static_cast<std::int16_t>(ReadClamped(mXML, "SplitterPosition", 0, kShortMax).value_or(0));
    const std::string mode = mXML.GetAttribute("SplitMode");
    splitMode = mode == "Vertical" ? 2 : mode == "Horizontal" ? 1 : 0;
    // Only 2 after clamping selects the second panel: 7 is clamped to 2 and selects it too, while
    // 0, -1 and a missing number give panel 1.
    activePanel = ReadClamped(mXML, "ActivePanel", 0, 2).value_or(1) == 2 ? 2 : 1;
    SVSPText::CardSettings& settings = text->GetCardSettings();
    const std::int64_t across = ReadClamped(mXML, "CardsAcross", 0, std::numeric_limits<std::int32_t>::max()).value_or(0);
    // Missing, zero and negative counts all arrive here as 0 and become 2. The upper limit of 9 is
    // applied in ReadPanel.
    settings.cardsAcross = across < 1 ? 2 : static_cast<std::int32_t>(across);
    settings.showSceneTitle = ReadFlag(mXML, "ShowSceneTitle");
    settings.showSummary = ReadFlag(mXML, "ShowSummary");
    settings.showAction = ReadFlag(mXML, "ShowAction");
    // The second panel of a split view starts as a script panel, which holds if the element names
    // just one panel; ReadPanel replaces the type otherwise.
    if (splitMode != 0)
        secondType = SVView::kScriptPanel;
    // This must come before the panels are read, because ReadPanel skips panel 2 unless the view
    // is already split.
    window->SetSplitViewState(SVSplitViewState(divider, splitMode, SVView::kScriptPanel, secondType, activePanel, 0, 0));

    SVSplitView* splitView = window->GetSplitView();
    if (!splitView)
        return;
    // The panel elements among the children of "SplitState": the first is panel 1, the second
    // panel 2.
    SVXMLNodeHandle panels[2] = {};
    // The elements are collected before they are read, since the walk over the siblings and
    // ReadPanel both use the one cursor.
    int found = 0;
    const SVXMLNodeHandle parent = mXML.GetCurrentNode();
    if (mXML.MoveToFirstChild()) {
        do {
            // The loop ends once two are found, so the index stays inside the array and a third
            // panel element is ignored.
            if (mXML.GetNodeType() == SVXML::kElementNode && PanelTypeOfName(mXML.GetNodeName()) != 0)
                panels[found++] = mXML.GetCurrentNode();
        } while (found < 2 && mXML.MoveToNextSibling());
    }
    for (int index = 0; index < found; ++index) {
        mXML.SetCurrentNode(panels[index]);
        ReadPanel(index + 1);
    }
    // The loop above leaves the cursor on a panel element, so it is put back on the parent.
    mXML.SetCurrentNode(parent);
    SVView* active = activePanel == 2 ? splitView->GetSecondPanel() : splitView->GetFirstPanel();
    if (active)
        splitView->SetActivePanel(active);
}

// Expects the cursor on a panel element, an index of 1 or 2, and a window, text and split view
// that Read has already found to exist.
void SVXMLSplitStateNode::ReadPanel(int index) {
    SVSPWindow* window = ScriptWindowOf(mDocument);
    SVSPText* text = ScriptTextOf(mDocument);
    SVSplitView* splitView = window->GetSplitView();
    const short type = PanelTypeOfName(mXML.GetNodeName());
    const std::string word = mXML.GetAttribute("DisplayMode");
    // Unknown or missing words give 0, which is page view for a script panel and the summary for
    // cards. Scene and plotwall panels get 0 whatever the attribute says.
    int mode = 0;
    if (type == SVView::kScriptPanel)
        mode = word == "Speed" ? 1 : word == "Normal" ? 2 : 0;
    else if (type == SVView::kCardsPanel)
        mode = word == "Script" ? 1 : 0;

    // The font and the cards across are settled before the test for an unsplit view below, so a
    // panel 2 element that is then skipped still affects them.
    SVSPText::CardSettings& settings = text->GetCardSettings();
    SVFontDesc font(settings.font);
    font.SetAllValid(true);
    SVXMLReadFontSpec(mXML, font);
    settings.font = font;
    // A font the table lacks is replaced by the script font at size 9. The size changes only
    // together with the name, so a known font keeps its own.
    if (!SVFontTable::GetInstance().Contains(settings.font.GetName())) {
        settings.font.SetName(SVFontSpec::kScriptFontName);
        settings.font.SetSize(9);
    }
    // A count out of range goes back to 2 and not to the nearest limit: 12 becomes 2, not 9.
    if (settings.cardsAcross < 1 || settings.cardsAcross > 9)
        settings.cardsAcross = 2;

    // Panel 2 of a view that is not split stays as it is.
    if (index == 2 && !splitView->IsSplit())
        return;
    splitView->SetPanelType(index, type, mode);
    // Fetched after the type is set, so that the scroll origin and the hook go to the panel as it
    // stands then.
    SVView* panel = index == 1 ? splitView->GetFirstPanel() : splitView->GetSecondPanel();
    if (!panel)
        return;
    // An origin is taken for any panel type, although WritePanel gives one to plotwall panels
    // only.
    if (mXML.HasAttribute("ScrollOrigin")) {
        const SVXMLIntPair origin = SVXMLStringToPair(mXML.GetAttribute("ScrollOrigin"));
        panel->SetScrollOrigin({origin.first, origin.second});
    }
    if (type != SVView::kOutlinePanel)
        return;
    // These switches come after the flags of "SplitState" and override them: "ShowAction" false
    // with "ActionVisible" true ends as true.
    const SceneLines lines{ReadSceneLine(mXML, "ActionVisible"), ReadSceneLine(mXML, "SummaryVisible"),
                           ReadSceneLine(mXML, "TitleVisible")};
    if (lines.action)
        settings.showAction = *lines.action;
    if (lines.summary)
        settings.showSummary = *lines.summary;
    if (lines.title)
        settings.showSceneTitle = *lines.title;
    if (SceneLinesHookSlot())
        SceneLinesHookSlot()(*panel, lines);
}
