#pragma once

#include <memory>
#include <string>
#include <vector>

class SVElement;
class SVScript;
class SVSPText;
class SVUndoable;

// A script for tests, written as rows of element and text:
//
//     ScriptBuilder script({{"SH", "INT. HOUSE - DAY"}, {"C", "JOHN|"}, {"D", "Hello."}});
//     script.Dump()       // "SH|INT. HOUSE - DAY / C|JOHN / D|Hello."
//     script.Dump(true)   // "SH|INT. HOUSE - DAY / C|JOHN| / D|Hello."
//
// An element is named by its abbreviation (below) or its full name. A "|" in a row's text is the
// caret (two mark a selection). The script holds the built-in elements, each with its own style
// sheet (number = position in the list + 1) defined in the text; the text engine is started
// first (GalleyEngineTestStartUp).
//
// Abbreviations: G General, SH Scene Heading, A Action, C Character, P Parenthetical,
// D Dialogue, T Transition, S Shot, CL Cast List, NA New Act, SQ Sequence, EA End of Act,
// SU Summary, O1 to O3 Outline 1 to 3, N Note; "?" a paragraph without element.
struct ScriptRow {
    std::string element;
    std::string text;
};

class ScriptBuilder {
public:
    ScriptBuilder();
    explicit ScriptBuilder(const std::vector<ScriptRow>& rows);
    // A script whose edits record undo steps in the owner's manager.
    ScriptBuilder(const std::vector<ScriptRow>& rows, SVUndoable* undoOwner);
    ~ScriptBuilder();
    ScriptBuilder(const ScriptBuilder&) = delete;
    ScriptBuilder& operator=(const ScriptBuilder&) = delete;

    // Replaces the whole text by the rows.
    void SetRows(const std::vector<ScriptRow>& rows);

    SVScript& Script() const { return *mScript; }
    // Hands the script over (to a document); the builder is empty afterwards.
    std::unique_ptr<SVScript> ReleaseScript();
    SVSPText& Text() const;
    // The script's element of an abbreviation or name; null for "?" or an unknown one.
    SVElement* Element(const std::string& abbreviationOrName) const;
    // The start of paragraph `index` (0 first).
    int ParagraphStart(int index) const;

    // "ABBR|text" per paragraph joined with " / "; with the caret, "|" marks the selection ends.
    std::string Dump(bool withCaret = false) const;

    static std::string Abbreviation(const std::string& elementName);
    static std::string ElementName(const std::string& abbreviationOrName);

private:
    void Build(SVUndoable* undoOwner);

    std::unique_ptr<SVScript> mScript;
};
