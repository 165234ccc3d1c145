#pragma once

#include <functional>
#include <optional>

class SVDocument;
class SVView;
class SVXML;

// "SplitState": the layout of a script document's window (split mode, active panel, divider, the
// one or two panels with their types and display modes) and the script text's card settings.
// Reads go into the document's live script window; a document without one reads nothing and
// writes an empty layout. Start-up registers it with the XML documents' node steps (Install).
class SVXMLSplitStateNode {
public:
    SVXMLSplitStateNode(SVXML& xml, SVDocument& document) : mXML(xml), mDocument(document) {}
    SVXMLSplitStateNode(const SVXMLSplitStateNode&) = delete;
    SVXMLSplitStateNode& operator=(const SVXMLSplitStateNode&) = delete;

    // Adds "SplitState" under the current node; the cursor stays there.
    void Write();
    // Resets the window to one script panel in page view, then reads "SplitState" from the
    // children of the current node into it; the cursor stays there. Panel elements are looked
    // for among the children of "SplitState" only; numbers are clamped to the 16-bit fields.
    void Read();

    // Registers "SplitState" with the XML document node steps.
    static void Install();

    // The line switches a scene panel element names ("ActionVisible", "SummaryVisible",
    // "TitleVisible"); none for an attribute that is absent or empty. They go into the script
    // text's card settings and, through the installed hook, to the panel's scene pane.
    struct SceneLines {
        std::optional<bool> action;
        std::optional<bool> summary;
        std::optional<bool> title;
    };
    using SceneLinesHook = std::function<void(SVView& panel, const SceneLines& lines)>;
    static void SetSceneLinesHook(SceneLinesHook hook);

private:
    void ReadPanel(int index);

    SVXML& mXML;
    SVDocument& mDocument;
};
