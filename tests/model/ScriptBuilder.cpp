/*
 * Turns rows of element and text into a script and back into a string. Build makes the script and
 * gives each element a style sheet number; SetRows writes the text and then sets these numbers on
 * its paragraphs, which is how a paragraph gets its element. Dump goes the other way, from the
 * text's paragraphs to their elements' abbreviations. Offsets and selections are those of the
 * script's text, where one '\r' stands between two paragraphs.
 */
#include "model/ScriptBuilder.h"

#include "model/galleytext/GalleyEngineTestStartUp.h"

#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVBuiltInElements.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <array>
#include <stdexcept>
#include <utility>

namespace {

const std::array<std::pair<const char*, const char*>, 17> kScriptBuilderNames = {{
    {"G", "General"}, {"SH", "Scene Heading"}, {"A", "Action"}, {"C", "Character"}, {"P", "Parenthetical"},
    {"D", "Dialogue"}, {"T", "Transition"}, {"S", "Shot"}, {"CL", "Cast List"}, {"NA", "New Act"},
    {"SQ", "Sequence"}, {"EA", "End of Act"}, {"SU", "Summary"}, {"O1", "Outline 1"}, {"O2", "Outline 2"},
    {"O3", "Outline 3"}, {"N", "Note"},
}};

// Must differ from every element's number. Build numbers the elements from 1 up, so this holds
// while the list has fewer than 99.
constexpr int kScriptBuilderUnmatchedStyle = 99;

SVParagraphSpec UnmatchedParagraphSpec()
{
    SVParagraphSpec spec;
    spec.SetStyleSheetID(SVStyleSheetID(kScriptBuilderUnmatchedStyle));
    return spec;
}

} // namespace

ScriptBuilder::ScriptBuilder()
{
    Build(nullptr);
}

ScriptBuilder::ScriptBuilder(const std::vector<ScriptRow>& rows, SVUndoable* undoOwner)
{
    Build(undoOwner);
    SetRows(rows);
}

void ScriptBuilder::Build(SVUndoable* undoOwner)
{
    // The engine has to run before the script, and with it the text, is made.
    GalleyEngineTestStartUp::Ensure();
    mScript = std::make_unique<SVScript>(undoOwner);
    SVElementList& list = mScript->GetElementList();
    SVScriptUtils::InitializeElementsListToDefaults(&list);
    for (int i = 0; i < list.GetCount(); ++i) {
        // The spec is changed in a copy and set back. The first element gets number 1, the second
        // 2, and so on.
        SVParagraphSpec spec = *list.GetElement(i)->GetParagraphSpec();
        spec.SetStyleSheetID(SVStyleSheetID(i + 1));
        list.GetElement(i)->SetParagraphSpec(spec);
    }
    // The numbers have just changed, so the index by style is made anew before the text takes over
    // the elements.
    list.RebuildStyleIndex();
    mScript->GetText()->ApplyElements(list);
    // The style of a paragraph without element.
    mScript->GetText()->DefineStyle(SVElement::GetDefault().GetFontSpec(), UnmatchedParagraphSpec(), false);
}

ScriptBuilder::ScriptBuilder(const std::vector<ScriptRow>& rows) : ScriptBuilder()
{
    SetRows(rows);
}

// Defined here, where SVScript is a complete type; the header only declares it, and the unique_ptr
// needs the full type to delete it.
ScriptBuilder::~ScriptBuilder() = default;

std::unique_ptr<SVScript> ScriptBuilder::ReleaseScript()
{
    // Leaves mScript null, so Text, Script, SetRows and Dump must not be called on the builder
    // afterwards.
    return std::move(mScript);
}

SVSPText& ScriptBuilder::Text() const
{
    return *mScript->GetText();
}

std::string ScriptBuilder::ElementName(const std::string& abbreviationOrName)
{
    for (const auto& [abbreviation, name] : kScriptBuilderNames) {
        if (abbreviationOrName == abbreviation)
            return name;
    }
    return abbreviationOrName;
}

std::string ScriptBuilder::Abbreviation(const std::string& elementName)
{
    for (const auto& [abbreviation, name] : kScriptBuilderNames) {
        if (elementName == name)
            return abbreviation;
    }
    // A name without an abbreviation is answered as it is; the empty name, which Dump passes for a
    // paragraph without element, becomes "?".
    return elementName.empty() ? "?" : elementName;
}

SVElement* ScriptBuilder::Element(const std::string& abbreviationOrName) const
{
    if (abbreviationOrName == "?")
        return nullptr;
    return mScript->GetElementList().FindElement(ElementName(abbreviationOrName));
}

void ScriptBuilder::SetRows(const std::vector<ScriptRow>& rows)
{
    SVSPText& text = Text();
    std::string all;
    std::vector<int> caret;
    int offset = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (const char c : rows[i].text) {
            if (c == '|') {
                // The bar is dropped from the text and only its offset kept. With the rows "INT."
                // and "JO|HN" the text is "INT.\rJOHN" and the caret 7: four letters, the mark,
                // two letters.
                caret.push_back(offset);
                continue;
            }
            all += c;
            // UTF-16 units: count every byte that starts a character (the rows are ASCII or UTF-8).
            if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
                ++offset;
        }
        if (i + 1 < rows.size()) {
            all += '\r';
            ++offset;
        }
    }
    text.SetText(all, sv::textinterface::range::DOCUMENT, false, false);
    int start = 0;
    for (const ScriptRow& row : rows) {
        const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&text, start, 0);
        const SVElement* element = Element(row.element);
        // Element answers null both for "?" and for an unknown name; only the second is an error.
        // The text has already been replaced when this throws.
        if (!element && row.element != "?")
            throw std::invalid_argument("No element " + row.element);
        const SVStyleSheetID style = element ? element->GetParagraphSpec()->GetStyleSheetID() : SVStyleSheetID(kScriptBuilderUnmatchedStyle);
        text.SetStyleSheetID(style, SVRangeSpec(paragraph.start, paragraph.end));
        start = paragraph.end;
    }
    // Without a bar the caret goes to the start of the text. With one bar, front and back are the
    // same offset and the selection is empty; with more than two, the outermost count.
    if (caret.empty())
        caret.push_back(0);
    text.SetSelection(SVRangeSpec(caret.front(), caret.back()), false);
}

int ScriptBuilder::ParagraphStart(int index) const
{
    SVSPText& text = Text();
    int start = 0;
    // Each step goes to the end of a paragraph, mark included, which is the start of the next. The
    // index must be that of an existing paragraph.
    for (int i = 0; i < index; ++i)
        start = SVParagraphRangeSpec::ParagraphAt(&text, start, 0).end;
    return start;
}

std::string ScriptBuilder::Dump(bool withCaret) const
{
    // Offsets count UTF-16 units: the rows of the tests are ASCII, one unit a byte.
    SVSPText& text = Text();
    const SVGenericRange<int> selection = text.GetRange(sv::textinterface::range::SELECTION);
    const std::string all = text.GetText(sv::textinterface::range::DOCUMENT, 0, 0, 0, 0);
    std::string out;
    int start = 0;
    // Runs at least once, so an empty text still gives one paragraph, and a '\r' at the very end
    // gives an empty last one.
    while (true) {
        const std::size_t mark = all.find('\r', static_cast<std::size_t>(start));
        const int end = mark == std::string::npos ? static_cast<int>(all.size()) : static_cast<int>(mark);
        const SVElement* element = text.GetElementPtrAt(SVRangeSpec(start));
        if (start > 0)
            out += " / ";
        out += Abbreviation(element ? element->GetName() : std::string()) + "|";
        // Goes one past the last letter so that a caret at the paragraph's end, before the mark,
        // is drawn too. The next paragraph starts at end + 1, so no offset is visited twice. An
        // empty selection draws one bar, not two.
        for (int i = start; i <= end; ++i) {
            if (withCaret && (i == selection.start || (i == selection.end && selection.end != selection.start)))
                out += '|';
            if (i < end)
                out += all[static_cast<std::size_t>(i)];
        }
        if (mark == std::string::npos)
            break;
        start = end + 1;
    }
    return out;
}
