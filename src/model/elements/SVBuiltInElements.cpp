/*
 * Fills a list with the built-in elements by shaping one working element step by step and
 * appending it after each step. Small helpers supply the fonts, the paragraph layout, the Tab
 * rules and the shortcut pairs. The order of the steps matters twice: it fixes the order in the
 * list, and a step inherits what it does not set. The alternative set runs the same filling and
 * then adds capitals to the Action element it appended.
 */
#include "model/elements/SVBuiltInElements.h"

#include "core/services/app/SVAppPrefs.h"
#include "core/services/events/SVKey.h"
#include "core/text/colors/SVColor.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"

#include <string>

namespace {

// Left and right indents in points: whole points of the inch values (0.125 inch steps round to 9).
constexpr int kIndent1Inch = 72;
constexpr int kIndent1_5Inch = 108;
constexpr int kIndent7_5Inch = 540;

SVFontSpec BuiltInScriptFont() {
    return SVFontSpec(SVFontSpec::kScriptFontName, 12, 0, SVColor::Black(), SVColor::White(), 0, 0, 0, 0, 0, 0, 0, "");
}

// Hidden text is part of this font's style, so a caller that sets another style must name
// kHiddenText again, as the outline headings and the Note do.
SVFontSpec BuiltInOutlineFont() {
    return SVFontSpec("Arial", 12, SVFontSpec::kHiddenText, SVColor(0x8787, 0x8F8F, 0xE0E0), SVColor::White(), 0, 0,
                      0, 0, 0, 0, 0, "");
}

// The name of function key n (1 to 9) in the key map.
std::string BuiltInFunctionKeyName(int n) {
    return SVKey(SVKey::kF1 + static_cast<std::uint32_t>(n - 1)).GetName();
}

// Shortcut "Ctrl+d" with the Windows-style "Shift+d".
void SetBuiltInPrefixedPair(SVElement& element, char digit) {
    element.SetShortcut(std::string("Ctrl+") + digit);
    element.SetWinShortcut(std::string("Shift+") + digit);
}

// The lambda holds its own copy of the name, so the rule outlives the argument; it gives that name
// whatever the Shift key and the paragraph are.
SVElement::TabBehavior BuiltInAlwaysTabTo(const std::string& name) {
    return [name](bool, bool) { return name; };
}

// The rows below fill this by position, so a new or moved member shifts their values: {216, 396,
// -7, 0, kLeft, false, 1, false} means left 216, right 396, first line -7, no space before,
// left-aligned, no new page, level 1, not hideable.
struct BuiltInLayout {
    int left;
    int right;
    int first;
    int spaceBefore;
    int alignment;
    bool newPage;
    int outlineLevel;
    bool canHide;
};

// Starts from a copy of the paragraph spec the element already has, so settings not listed here
// carry over from the element before; the first element starts from a default spec.
void SetBuiltInLayout(SVElement& element, const BuiltInLayout& layout) {
    SVParagraphSpec spec = element.GetParagraphSpec() ? *element.GetParagraphSpec() : SVParagraphSpec();
    spec.SetLeftIndent(layout.left);
    spec.SetRightIndent(layout.right);
    spec.SetFirstIndent(layout.first);
    spec.SetSpaceBefore(layout.spaceBefore);
    spec.SetSpacing(0);
    spec.SetLeading(0);
    spec.SetAlignment(layout.alignment);
    spec.SetNewPage(layout.newPage);
    // This sets the bare level on the spec and leaves the left indent alone, unlike
    // SVElement::SetOutlineLevel with its indent adjustment.
    spec.SetOutlineLevel(layout.outlineLevel);
    spec.SetCanHide(layout.canHide);
    element.SetParagraphSpec(spec);
}

} // namespace

namespace SVScriptUtils {

void InitializeElementsListToDefaults(SVElementList* list) {
    if (!list)
        return;
    const bool functionKeys = SVAppPrefs::GetInstance()->GetFunctionKeyShortcuts();
    constexpr int kLeft = 0;
    constexpr int kCentre = 1;
    constexpr int kRight = 2;
    constexpr std::int32_t kCapsUnderlineBold = SVFontSpec::kAllCaps | SVFontSpec::kUnderline | SVFontSpec::kBold;

    // One working element, changed between appends: whatever a step does not set stays from the
    // element before (the Tab behaviour, the paginate-as name, the shortcuts).
    SVElement element;
    const auto append = [&]() { list->Append(element); };
    // Shortcut of the first ten elements: function key n with the preference on, digit d off.
    const auto keyed = [&](int functionKey, char digit) {
        element.SetShortcuts(functionKeys ? BuiltInFunctionKeyName(functionKey) : std::string(1, digit));
    };
    const auto scriptFont = [&](std::int32_t style) {
        SVFontSpec font = BuiltInScriptFont();
        font.SetStyle(static_cast<std::uint64_t>(style));
        element.SetFontSpec(font);
    };

    element.SetName("General");
    scriptFont(0);
    SetBuiltInLayout(element, {kIndent1_5Inch, kIndent7_5Inch, 0, 0, kLeft, false, 1, false});
    element.SetReturnKey("General");
    // The empty name stays through Transition, so those elements paginate by their own names until
    // Shot sets another.
    element.SetPaginateAs("");
    keyed(8, '0');
    append();

    element.SetName("Scene Heading");
    scriptFont(SVFontSpec::kAllCaps);
    SetBuiltInLayout(element, {kIndent1_5Inch, kIndent7_5Inch, 0, 2, kLeft, false, 2, false});
    element.SetReturnKey("Action");
    keyed(1, '1');
    append();

    element.SetName("Action");
    scriptFont(0);
    SetBuiltInLayout(element, {kIndent1_5Inch, kIndent7_5Inch, 0, 1, kLeft, false, 1, false});
    element.SetReturnKey("Action");
    keyed(2, '2');
    append();

    element.SetName("Character");
    scriptFont(SVFontSpec::kAllCaps);
    SetBuiltInLayout(element, {252, 522, 0, 1, kLeft, false, 1, false});
    element.SetReturnKey("Dialogue");
    keyed(3, '3');
    append();

    element.SetName("Parenthetical");
    scriptFont(0);
    SetBuiltInLayout(element, {216, 396, -7, 0, kLeft, false, 1, false});
    element.SetReturnKey("Dialogue");
    keyed(4, '4');
    append();

    element.SetName("Dialogue");
    scriptFont(0);
    SetBuiltInLayout(element, {180, 432, 0, 0, kLeft, false, 1, false});
    element.SetReturnKey("Action");
    keyed(5, '5');
    append();

    element.SetName("Transition");
    scriptFont(SVFontSpec::kAllCaps);
    SetBuiltInLayout(element, {396, 511, 0, 1, kRight, false, 1, false});
    element.SetReturnKey("Scene Heading");
    keyed(6, '6');
    append();

    element.SetName("Shot");
    scriptFont(SVFontSpec::kAllCaps);
    SetBuiltInLayout(element, {kIndent1_5Inch, kIndent7_5Inch, 0, 1, kLeft, false, 1, false});
    element.SetReturnKey("Action");
    element.SetPaginateAs("Scene Heading");
    keyed(7, '7');
    append();

    element.SetName("Cast List");
    scriptFont(SVFontSpec::kAllCaps);
    SetBuiltInLayout(element, {kIndent1_5Inch, kIndent7_5Inch, 0, 0, kLeft, false, 1, false});
    element.SetReturnKey("Action");
    element.SetPaginateAs("Action");
    keyed(8, '8');
    append();

    // The act and sequence markers and the outline family take their left indents from their
    // outline levels (SetOutlineLevel with indent adjustment).
    element.SetName("New Act");
    scriptFont(kCapsUnderlineBold);
    SetBuiltInLayout(element, {kIndent1Inch, kIndent7_5Inch, 0, 1, kCentre, true, 6, false});
    // Must follow the layout, which writes a left indent of its own. Level 6 gives 1.375 - 0.125 ×
    // 3 = 1 inch, 72 points; for Sequence, level 4 gives 90 points in place of the 0 in its row.
    element.SetOutlineLevel(6, false, true);
    element.SetReturnKey("Scene Heading");
    element.SetPaginateAs("Scene Heading");
    keyed(9, '9');
    append();

    element.SetName("Sequence");
    scriptFont(kCapsUnderlineBold);
    SetBuiltInLayout(element, {0, kIndent7_5Inch, 0, 2, kLeft, false, 4, false});
    element.SetOutlineLevel(4, false, true);
    element.SetReturnKey("Scene Heading");
    // The type rule for Sequence would give General, so the element carries its own; New Act
    // before it has none and gets Scene Heading from its type.
    element.SetTabBehavior(BuiltInAlwaysTabTo("Scene Heading"));
    element.SetPaginateAs("Scene Heading");
    SetBuiltInPrefixedPair(element, '8');
    append();

    element.SetName("End of Act");
    scriptFont(kCapsUnderlineBold);
    SetBuiltInLayout(element, {0, kIndent7_5Inch, 0, 2, kCentre, false, 6, false});
    element.SetOutlineLevel(6, false, true);
    element.SetReturnKey("New Act");
    // Clears the rule left by Sequence, so Tab falls to the End of Act type and leads to New Act.
    element.SetTabBehavior({});
    element.SetPaginateAs("Character");
    if (functionKeys)
        element.SetShortcuts(SVKey(U':', 0).GetText());
    else
        SetBuiltInPrefixedPair(element, '9');
    append();

    element.SetName("Summary");
    element.SetFontSpec(BuiltInOutlineFont());
    // Level 0 is set through the layout alone: the indent rule of SetOutlineLevel would give 126
    // points in place of 63.
    SetBuiltInLayout(element, {63, kIndent7_5Inch, 0, 1, kLeft, false, 0, true});
    element.SetReturnKey("Summary");
    element.SetTabBehavior(BuiltInAlwaysTabTo("Outline 1"));
    element.SetPaginateAs("Outline Body");
    SetBuiltInPrefixedPair(element, '0');
    append();

    const auto outline = [&](const char* name, int size, int level, const char* tabTo, char digit) {
        element.SetName(name);
        SVFontSpec font = BuiltInOutlineFont();
        font.SetSize(size);
        font.SetStyle(SVFontSpec::kHiddenText | SVFontSpec::kBold);
        element.SetFontSpec(font);
        SetBuiltInLayout(element, {0, kIndent7_5Inch, 0, 1, kLeft, false, level, true});
        // Replaces the 0 in the row: levels 7, 5 and 3 come out at 63, 81 and 99 points, so a
        // higher level stands further left. The font size stays as passed in.
        element.SetOutlineLevel(level, false, true);
        element.SetReturnKey("Summary");
        element.SetTabBehavior(BuiltInAlwaysTabTo(tabTo));
        element.SetPaginateAs("Outline");
        SetBuiltInPrefixedPair(element, digit);
        append();
    };
    // Tab runs in a ring here: Outline 1, Outline 2, Outline 3, Note, Summary and back to Outline
    // 1.
    outline("Outline 1", 16, 7, "Outline 2", '1');
    outline("Outline 2", 14, 5, "Outline 3", '2');
    outline("Outline 3", 12, 3, "Note", '3');

    element.SetName("Note");
    SVFontSpec note = BuiltInOutlineFont();
    note.SetStyle(SVFontSpec::kHiddenText | SVFontSpec::kItalic);
    element.SetFontSpec(note);
    SetBuiltInLayout(element, {117, kIndent7_5Inch, 0, 1, kLeft, false, 1, true});
    element.SetReturnKey("Summary");
    element.SetTabBehavior(BuiltInAlwaysTabTo("Summary"));
    element.SetPaginateAs("Outline");
    SetBuiltInPrefixedPair(element, '4');
    append();
}

} // namespace SVScriptUtils

namespace SVScriptUtils {

void InitializeAlternativeElementList(SVElementList* list) {
    if (!list)
        return;
    // Elements already in the list lie below this index and keep their style.
    const int first = list->GetCount();
    InitializeElementsListToDefaults(list);
    for (int i = first; i < list->GetCount(); ++i) {
        SVElement* element = list->GetElement(i);
        // Goes by the element's own name, not its paginate-as name, so Cast List, which paginates
        // as Action, is passed over.
        if (element->GetClassType() != SVElement::kAction)
            continue;
        SVFontSpec& font = element->GetFontSpec();
        font.SetStyle(font.GetStyle() | SVFontSpec::kAllCaps);
    }
}

} // namespace SVScriptUtils
