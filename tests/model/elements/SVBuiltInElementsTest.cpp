/*
 * Checks the two ready-made element sets of SVScriptUtils against a table of expected values, one
 * row per element in list order. BuiltInElementsKeySetting switches the process-wide function-key
 * preference for a scope, a test then fills a fresh SVElementList, and ExpectBuiltInSet walks the
 * table beside the list. The setting has to come first, because the expected shortcuts depend on
 * it. Further tests append the set twice to see which of two equal elements the lookups pick, and
 * compare the alternative set with the built-in one.
 */
#include "model/elements/SVBuiltInElements.h"

#include "core/services/app/SVAppPrefs.h"
#include "core/text/colors/SVColor.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Restores the function-key shortcut preference the test changed.
class BuiltInElementsKeySetting {
public:
    explicit BuiltInElementsKeySetting(bool on) : mWas(SVAppPrefs::GetInstance()->GetFunctionKeyShortcuts()) {
        SVAppPrefs::GetInstance()->SetFunctionKeyShortcuts(on);
    }
    // Runs also when an ASSERT leaves the test early, so the next test finds the preference as it
    // was.
    ~BuiltInElementsKeySetting() { SVAppPrefs::GetInstance()->SetFunctionKeyShortcuts(mWas); }
    BuiltInElementsKeySetting(const BuiltInElementsKeySetting&) = delete;
    BuiltInElementsKeySetting& operator=(const BuiltInElementsKeySetting&) = delete;

private:
    bool mWas;
};

// Expected values for one element. Rows are filled by position, so a field moved or inserted here
// must be moved in all the rows of kBuiltIns too.
struct BuiltInRow {
    const char* name;
    const char* font;
    int size;
    int style;
    int left;
    int right;
    int first;
    int spaceBefore;
    int alignment;
    bool newPage;
    int level;
    bool canHide;
    const char* returnKey;
    const char* tabAlways; // empty: no Tab behaviour of its own
    const char* paginateAs;
    // The four shortcut columns hold two pairs, the first expected with the function-key
    // preference on and the second with it off. Scene Heading goes from F1 to 1, while the outline
    // rows, such as Ctrl+1 and Shift+1, are the same in both.
    const char* shortcutOn;
    const char* winShortcutOn;
    const char* shortcutOff;
    const char* winShortcutOff;
};

constexpr int kCaps = 0x8000;
// kCaps with the bits 4 and 1 added. Styles are compared as whole numbers, so an extra bit fails
// as surely as a missing one.
constexpr int kCapsUnderlineBold = 0x8005;

// Row order is part of the check: row i is compared with the element at offset + i, and the tests
// below use fixed positions such as 1 for Scene Heading and 12 for Summary.
const std::vector<BuiltInRow> kBuiltIns = {
    {"General", "Courier Scrivora", 12, 0, 108, 540, 0, 0, 0, false, 1, false, "General", "", "", "F8", "F8", "0", "0"},
    {"Scene Heading", "Courier Scrivora", 12, kCaps, 108, 540, 0, 2, 0, false, 2, false, "Action", "", "", "F1", "F1", "1", "1"},
    {"Action", "Courier Scrivora", 12, 0, 108, 540, 0, 1, 0, false, 1, false, "Action", "", "", "F2", "F2", "2", "2"},
    {"Character", "Courier Scrivora", 12, kCaps, 252, 522, 0, 1, 0, false, 1, false, "Dialogue", "", "", "F3", "F3", "3", "3"},
    {"Parenthetical", "Courier Scrivora", 12, 0, 216, 396, -7, 0, 0, false, 1, false, "Dialogue", "", "", "F4", "F4", "4", "4"},
    {"Dialogue", "Courier Scrivora", 12, 0, 180, 432, 0, 0, 0, false, 1, false, "Action", "", "", "F5", "F5", "5", "5"},
    {"Transition", "Courier Scrivora", 12, kCaps, 396, 511, 0, 1, 2, false, 1, false, "Scene Heading", "", "", "F6", "F6", "6", "6"},
    {"Shot", "Courier Scrivora", 12, kCaps, 108, 540, 0, 1, 0, false, 1, false, "Action", "", "Scene Heading", "F7", "F7", "7", "7"},
    {"Cast List", "Courier Scrivora", 12, kCaps, 108, 540, 0, 0, 0, false, 1, false, "Action", "", "Action", "F8", "F8", "8", "8"},
    {"New Act", "Courier Scrivora", 12, kCapsUnderlineBold, 72, 540, 0, 1, 1, true, 6, false, "Scene Heading", "", "Scene Heading", "F9", "F9", "9", "9"},
    {"Sequence", "Courier Scrivora", 12, kCapsUnderlineBold, 90, 540, 0, 2, 0, false, 4, false, "Scene Heading", "Scene Heading", "Scene Heading", "Ctrl+8", "Shift+8", "Ctrl+8", "Shift+8"},
    {"End of Act", "Courier Scrivora", 12, kCapsUnderlineBold, 72, 540, 0, 2, 1, false, 6, false, "New Act", "", "Character", ":", ":", "Ctrl+9", "Shift+9"},
    {"Summary", "Arial", 12, 0x400, 63, 540, 0, 1, 0, false, 0, true, "Summary", "Outline 1", "Outline Body", "Ctrl+0", "Shift+0", "Ctrl+0", "Shift+0"},
    {"Outline 1", "Arial", 16, 0x401, 63, 540, 0, 1, 0, false, 7, true, "Summary", "Outline 2", "Outline", "Ctrl+1", "Shift+1", "Ctrl+1", "Shift+1"},
    {"Outline 2", "Arial", 14, 0x401, 81, 540, 0, 1, 0, false, 5, true, "Summary", "Outline 3", "Outline", "Ctrl+2", "Shift+2", "Ctrl+2", "Shift+2"},
    {"Outline 3", "Arial", 12, 0x401, 99, 540, 0, 1, 0, false, 3, true, "Summary", "Note", "Outline", "Ctrl+3", "Shift+3", "Ctrl+3", "Shift+3"},
    {"Note", "Arial", 12, 0x402, 117, 540, 0, 1, 0, false, 1, true, "Summary", "Summary", "Outline", "Ctrl+4", "Shift+4", "Ctrl+4", "Shift+4"},
};

// Compares 17 elements starting at offset, so a set appended behind another can be checked too.
// functionKeys must name the preference in force, as it picks the pair of shortcut columns.
void ExpectBuiltInSet(const SVElementList& list, int offset, bool functionKeys) {
    for (std::size_t i = 0; i < kBuiltIns.size(); ++i) {
        const BuiltInRow& row = kBuiltIns[i];
        SCOPED_TRACE(std::string(row.name) + (functionKeys ? " (function keys)" : " (digits)"));
        const SVElement* element = list.GetElement(offset + static_cast<int>(i));
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->GetName(), row.name);
        const SVFontSpec& font = element->GetFontSpec();
        EXPECT_EQ(font.GetName(), row.font);
        EXPECT_EQ(font.GetSize(), row.size);
        EXPECT_EQ(font.GetStyle(), static_cast<std::uint64_t>(row.style));
        EXPECT_EQ(font.GetBackgroundColor(), SVColor::White());
        // The colour has no column: it follows from the font, the Arial rows taking the tinted
        // colour and the Courier Scrivora rows black.
        EXPECT_EQ(font.GetTextColor(), std::string(row.font) == "Arial" ? SVColor(0x8787, 0x8F8F, 0xE0E0) : SVColor::Black());
        const SVParagraphSpec* spec = element->GetParagraphSpec();
        ASSERT_NE(spec, nullptr);
        EXPECT_EQ(spec->GetLeftIndent(), row.left);
        EXPECT_EQ(spec->GetRightIndent(), row.right);
        EXPECT_EQ(spec->GetFirstIndent(), row.first);
        EXPECT_EQ(spec->GetSpaceBefore(), row.spaceBefore);
        EXPECT_EQ(spec->GetSpacing(), 0);
        EXPECT_EQ(spec->GetLeading(), 0);
        EXPECT_EQ(spec->GetAlignment(), row.alignment);
        EXPECT_EQ(spec->GetNewPage(), row.newPage);
        EXPECT_EQ(spec->GetOutlineLevel(), row.level);
        EXPECT_EQ(spec->GetCanHide(), row.canHide);
        EXPECT_EQ(element->GetReturnKey(), row.returnKey);
        EXPECT_EQ(element->GetTabKey(), "");
        EXPECT_EQ(element->GetPaginateAs(), row.paginateAs);
        // An empty function object converts to false, which must go with an empty tabAlways
        // column. In this table that leaves a behaviour on Sequence, Summary, the three outlines
        // and Note.
        EXPECT_EQ(static_cast<bool>(element->GetTabBehavior()), *row.tabAlways != '\0');
        if (element->GetTabBehavior()) {
            // Both arguments are run through both values, since the answer must be the same for
            // all four combinations.
            for (const bool key : {false, true})
                for (const bool empty : {false, true})
                    EXPECT_EQ(element->GetTabBehavior()(key, empty), row.tabAlways);
        }
        EXPECT_EQ(element->GetShortcut(), functionKeys ? row.shortcutOn : row.shortcutOff);
        EXPECT_EQ(element->GetWinShortcut(), functionKeys ? row.winShortcutOn : row.winShortcutOff);
    }
}

} // namespace

TEST(SVBuiltInElements, TheSeventeenElementsUnderBothKeySettings) {
    for (const bool functionKeys : {true, false}) {
        const BuiltInElementsKeySetting setting(functionKeys);
        SVElementList list;
        SVScriptUtils::InitializeElementsListToDefaults(&list);
        ASSERT_EQ(list.GetCount(), 17);
        ExpectBuiltInSet(list, 0, functionKeys);
    }
}

TEST(SVBuiltInElements, AppendsWithoutMergingAndResolvesTheirClassTypes) {
    const BuiltInElementsKeySetting setting(false);
    SVElementList list;
    SVScriptUtils::InitializeElementsListToDefaults(&list);
    // The second call must not merge by name: 17 + 17 gives 34, with the second set at positions
    // 17 to 33.
    SVScriptUtils::InitializeElementsListToDefaults(&list);
    ASSERT_EQ(list.GetCount(), 34);
    ExpectBuiltInSet(list, 17, false);
    SVScriptUtils::InitializeElementsListToDefaults(nullptr);

    // With two of each element in the list, the first one answers: position 1, not 18.
    EXPECT_EQ(list.FindElement(SVElement::kSceneHeading), list.GetElement(1));
    EXPECT_EQ(list.GetDefaultElement(), list.GetElement(2));
    // Shot has Scene Heading as its paginateAs in the table, and that name gives the effective
    // type.
    EXPECT_EQ(list.GetElement(7)->GetEffectiveClassType(), SVElement::kSceneHeading); // Shot
    EXPECT_EQ(list.GetElement(8)->GetEffectiveClassType(), SVElement::kAction);       // Cast List
    EXPECT_EQ(list.GetElement(12)->GetEffectiveClassType(), SVElement::kOutlineBody); // Summary
    EXPECT_EQ(list.GetSummaryElement(), list.GetElement(12));
}

// The alternative set is the built-in one but for its Action, whose text shows in capitals.
TEST(SVBuiltInElements, TheAlternativeSetShowsActionInCapitals) {
    const BuiltInElementsKeySetting setting(false);
    SVElementList defaults;
    SVScriptUtils::InitializeElementsListToDefaults(&defaults);
    SVElementList alternative;
    SVScriptUtils::InitializeAlternativeElementList(&alternative);
    ASSERT_EQ(alternative.GetCount(), defaults.GetCount());
    for (int i = 0; i < defaults.GetCount(); ++i) {
        const SVElement& built = *defaults.GetElement(i);
        const SVElement& other = *alternative.GetElement(i);
        SCOPED_TRACE(built.GetName());
        EXPECT_EQ(other.GetName(), built.GetName());
        EXPECT_TRUE(*other.GetParagraphSpec() == *built.GetParagraphSpec());
        const bool action = built.GetClassType() == SVElement::kAction;
        // An equality of two booleans, so it also fails when an element other than Action gains or
        // loses capitals. Scene Heading has them in both sets.
        EXPECT_EQ(other.GetFontSpec().HasStyles(SVFontSpec::kAllCaps), action || built.GetFontSpec().HasStyles(SVFontSpec::kAllCaps));
        EXPECT_EQ(other.GetFontSpec().GetSize(), built.GetFontSpec().GetSize());
    }
}
