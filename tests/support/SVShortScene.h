#pragma once

#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVSPDocument.h"
#include "model/elements/SVElement.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <ostream>
#include <string>
#include <vector>

// A short scene typed as a writer types it into a script text whose caret stands in an empty
// scene heading: the heading, Return (an Action follows), the action line, Return, Tab (the empty
// Action becomes a Character), the name, Return (Dialogue follows), the speech.
namespace sv::test {

// A script of one empty scene heading, as the program writes one: where the scene is typed.
inline constexpr char kEmptySceneHeadingScript[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                                   "<Scrivora DocumentType=\"Script\" Template=\"No\" Version=\"6\">\n"
                                                   "  <Content>\n"
                                                   "    <Paragraph Type=\"Scene Heading\">\n"
                                                   "      <Text></Text>\n"
                                                   "    </Paragraph>\n"
                                                   "  </Content>\n"
                                                   "</Scrivora>\n";

inline constexpr char kSceneHeading[] = "INT. HOUSE - DAY";
inline constexpr char kSceneAction[] = "Rain drums on the kitchen window.";
inline constexpr char kSceneCharacter[] = "ANN";
inline constexpr char kSceneSpeech[] = "Somebody left the back door open again.";

// Key events into the widget, each with its events processed as the event loop would.
inline void TypeShortScene(QWidget* view) {
    const auto type = [view](const char* text) {
        QTest::keyClicks(view, QString::fromUtf8(text));
        QApplication::processEvents();
    };
    const auto press = [view](Qt::Key key) {
        QTest::keyClick(view, key);
        QApplication::processEvents();
    };
    type(kSceneHeading);
    press(Qt::Key_Return);
    type(kSceneAction);
    press(Qt::Key_Return);
    press(Qt::Key_Tab);
    type(kSceneCharacter);
    press(Qt::Key_Return);
    type(kSceneSpeech);
}

// A paragraph of a script: its element type and its text.
struct ScriptParagraph {
    int element = 0;
    std::string text;
    friend bool operator==(const ScriptParagraph&, const ScriptParagraph&) = default;
    friend std::ostream& operator<<(std::ostream& out, const ScriptParagraph& paragraph) {
        return out << paragraph.element << " \"" << paragraph.text << '"';
    }
};

// The short scene as its paragraphs.
inline std::vector<ScriptParagraph> ShortSceneParagraphs() {
    return {{SVElement::kSceneHeading, kSceneHeading},
            {SVElement::kAction, kSceneAction},
            {SVElement::kCharacter, kSceneCharacter},
            {SVElement::kDialogue, kSceneSpeech}};
}

// Every paragraph of the script, in order.
inline std::vector<ScriptParagraph> ParagraphsOf(const SVSPDocument& document) {
    std::vector<ScriptParagraph> paragraphs;
    const auto& text = document.GetScriptText();
    const SVScript* script = document.GetScript();
    const int size = text->GetTextSize();
    for (int at = 0; at < size;) {
        const SVGenericRange<int> whole = SVParagraphRangeSpec::ParagraphAt(text.get(), at, 0);
        const SVGenericRange<int> body = SVParagraphRangeSpec::ParagraphAt(text.get(), at, 1);
        paragraphs.push_back({script->GetElementTypeAt(SVRangeSpec(at)),
                              text->GetText(SVRangeSpec(body.start, body.end), 0, 0, 0, 0)});
        if (whole.end <= at)
            break;
        at = whole.end;
    }
    return paragraphs;
}

} // namespace sv::test
