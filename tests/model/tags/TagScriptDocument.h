#pragma once

#include "model/documents/DocumentsTestSupport.h"

#include "core/services/undo/SVUndoMgr.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVSPDocument.h"
#include "model/documents/SVSPXMLDocument.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/walk/SVStyleDiver.h"
#include "model/galleytext/walk/SVStyleRun.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/tags/SVTagManager.h"
#include "model/tags/TagTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace tagtest {

// One paragraph of a script file: its element and its text.
struct Line {
    const char* type;
    const char* text;
};

// The paragraphs as the "Content" of a script file; a line of type "DD" holds a dual dialogue
// whose two speakers are the text's "|"-separated cue and dialogue pairs (cue|speech|cue|speech).
inline std::string ScriptContent(const std::vector<Line>& lines)
{
    auto paragraph = [](const std::string& type, const std::string& text) {
        return "<Paragraph Type=\"" + type + "\"><Text>" + text + "</Text></Paragraph>";
    };
    std::string content;
    for (const Line& line : lines) {
        if (std::string(line.type) != "DD") {
            content += paragraph(line.type, line.text);
            continue;
        }
        std::vector<std::string> parts;
        std::string text = line.text;
        for (std::size_t bar; (bar = text.find('|')) != std::string::npos; text.erase(0, bar + 1))
            parts.push_back(text.substr(0, bar));
        parts.push_back(text);
        content += "<Paragraph Type=\"General\"><DualDialogue>";
        for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
            content += paragraph("Character", parts[i]) + paragraph("Dialogue", parts[i + 1]);
        content += "</DualDialogue></Paragraph>";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Scrivora DocumentType=\"Script\" Template=\"No\" "
           "Version=\"6\"><Content>" +
           content + "</Content></Scrivora>";
}

// Starts the text engine before the members after it are made.
struct EngineStarted {
    EngineStarted() { GalleyEngineTestStartUp::Ensure(); }
};

// A script document read from a file's text, with the document's undo history.
struct TagScriptDocument {
    TagScriptDocument() : platform(std::make_unique<SVSPDocument>()) {}
    SVSPDocument& Document() const { return static_cast<SVSPDocument&>(*platform.GetDocument()); }
    SVScript& Script() const { return *Document().GetScript(); }
    SVSPText& Text() const { return *Script().GetText(); }
    SVTagManager& Tags() const { return *Script().GetTagManager(); }
    SVUndoMgr& Undo() const { return *Document().GetUndoMgr(); }
    void Load(const std::string& file)
    {
        std::unique_ptr<SVXMLDocument> xml = SVXMLDocumentFactory::GetInstance()->CreateFromString(file);
        ASSERT_NE(xml, nullptr);
        Document().LoadXMLDocument(*xml, "tags");
        Script().BuildSceneList();
    }
    std::string Save() const { return SVSPXMLDocument(Document()).SaveToString(); }
    // The tag model with the numbers of every run, dual-dialogue columns included.
    std::string Snapshot() const { return tagtest::Snapshot(Tags(), &Text()); }
    // Each tagged run as its text and the texts of its definitions: "ANNA=ANNA;". Paragraph marks
    // are left out: the file keeps no tag of theirs.
    std::vector<std::string> TaggedWords() const
    {
        std::vector<std::string> words;
        SVStyleDiver().PerformDive(&Text(), SVDocumentRangeSpec(), [&](SVStyleRun* run, SVGalleyText* holder, int) {
            const int number = run->GetTagValue();
            if (!SVTagManager::IsValidTagNumber(number) || run->GetLength() <= 0)
                return kDiveContinue;
            std::string word = holder->GetText(SVRangeSpec(run->GetRange()), 0, 0, 0, 0);
            word.erase(std::remove(word.begin(), word.end(), '\r'), word.end());
            if (word.empty())
                return kDiveContinue;
            word += "=";
            for (const SVUUID& id : Tags().GetTagInstanceDefinitions(static_cast<std::uint16_t>(number))) {
                const SVTagDefinition* definition = Tags().FindTagDefinition(id);
                word += (definition ? definition->GetText() : std::string("?")) + ";";
            }
            words.push_back(word);
            return kDiveContinue;
        });
        return words;
    }
    EngineStarted engine;
    SVFakePlatformDocument platform;
};

inline std::string WithoutSaveTime(const std::string& text)
{
    static const std::regex time("DateTime=\"[^\"]*\"");
    return std::regex_replace(text, time, "DateTime=\"T\"");
}

} // namespace tagtest
