#pragma once

#include "core/services/notify/SVObserver.h"
#include "model/find/SVFindReplaceCommon.h"

#include <string>
#include <vector>

class SVDocFindReplace;
class SVFindReplace;
class SVNotification;
class SVSPText;

// The model behind the Find tab of the find window: it keeps the element rows in step with the
// front script, enables the buttons for the kind of pane in front and runs Find, Replace and
// Replace All on the walker of that pane, reporting the outcome in the result line. It holds no
// state: the window's values are read through the pure operations when they are used.
class SVFindReplaceDialog : public SVObserver, public SVFindReplaceCommon {
public:
    // The undo action of a Replace All.
    static constexpr int kReplaceAllAction = 19;
    static constexpr char kNotFound[] = "Not found";
    static constexpr char kReplacedFormat[] = "%d replaced";

    // One row of the element list: the element's name and whether it is searched.
    struct ElementRow {
        std::string description;
        bool find = true;
        bool operator==(const ElementRow& other) const = default;
    };

    // Registers for the notifications it follows, from any sender.
    SVFindReplaceDialog();
    // Removes every registration.
    ~SVFindReplaceDialog() override;
    SVFindReplaceDialog(const SVFindReplaceDialog&) = delete;
    SVFindReplaceDialog& operator=(const SVFindReplaceDialog&) = delete;

    void Notify(const SVNotification& notification) override;

    // ---- the window's side ----
    // Rebuilds the element rows (from ElementRows).
    virtual void UpdateElements() = 0;
    // Whether the find buttons apply to the pane in front.
    virtual void EnableButtons(bool enable) = 0;
    // Copies the element rows into the find-element set (through ApplyElementRows).
    virtual void ReadElements() = 0;
    virtual void UpdateFindHistory() = 0;
    virtual void UpdateReplaceHistory() = 0;
    virtual std::string GetFindString() const = 0;
    virtual std::string GetReplaceString() const = 0;
    virtual bool GetMatchCase() const = 0;
    virtual bool GetWholeWords() const = 0;
    virtual bool GetFindBackwards() const = 0;
    // The walker of the script text, and that of the Plotwall beats (null without one).
    virtual SVDocFindReplace* GetFindReplace() = 0;
    virtual SVFindReplace* GetPlotwallFindReplace() = 0;
    virtual void SetResultsLabel(const std::string& text) = 0;

    // ---- the operations ----
    void Find();
    void Replace();
    // Replaces every match of a script text, its dual dialogues' columns included, as one undo
    // step; nothing over a walker whose text is no script text.
    void ReplaceAll();
    // Enables the buttons when the active pane is a text display or a Plotwall pane.
    void UpdatePaneState();
    // The script walker while the front window shows a text pane, else the Plotwall walker.
    SVFindReplace* GetActiveWalker();
    // The text of the front document's script; null without one.
    static SVSPText* GetFrontScriptText();
    // Adds the front script's missing elements to its find-element set (checked), and checks an
    // element of hidden paragraphs only while the text shows hidden text.
    static void SyncElementSet();
    // The rows of the front script's elements in list order, after SyncElementSet; none without
    // a front script text.
    static std::vector<ElementRow> ElementRows();
    // Checks or unchecks the named members of the front script's find-element set; nothing
    // without a front script text.
    static void ApplyElementRows(const std::vector<ElementRow>& rows);

private:
    // Finds once with the window's values in the direction it asks.
    bool FindWith(SVFindReplace& walker);
    // The element filter of the script walker rebuilt from the find-element set, the front
    // script's elements synchronised into it first.
    static void RebuildElementFilter(SVFindReplace& walker);
};
