/*
 * Tests which font typing switches to. When the current font has the typed character, the keyboard
 * language and the current font decide; when it does not, the installed SVScriptFontDetector is
 * asked. A switch reaches the text as one SetFontDesc call inside an update, which RecordingText
 * captures. The detector is shared by the whole process, so the fixture removes it after each
 * test.
 */
#include "core/text/formats/SVFontDesc.h"
#include "core/text/languages/SVLanguageUtils.h"
#include "core/text/languages/SVScriptFontDetector.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "support/fakes/SVFakeText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// A text that records the formats applied to it and whether they were applied inside one update.
class RecordingText : public SVFakeText {
public:
    void SetFontDesc(const SVFontDesc& desc, const SVRangeSpec& range, bool undoable) override {
        applied.push_back(desc);
        // Compares addresses, not values: the caller has to pass the SELECTION constant itself,
        // and an equal copy would not count.
        appliedToSelection = &range == &sv::textinterface::range::SELECTION;
        // Has to be sampled during the call, because the count is back at zero once the update
        // ends.
        appliedInUpdate = GetUpdateCount() > 0;
        marked = undoable;
    }
    // The base call keeps the update count balanced, which the tests check afterwards.
    void EndUpdate(int mode) override {
        SVFakeText::EndUpdate(mode);
        lastEndMode = mode;
    }

    std::vector<SVFontDesc> applied;
    bool appliedToSelection = false;
    bool appliedInUpdate = false;
    bool marked = false;
    int lastEndMode = -1;
};

// A keyboard of a chosen language.
class KeyboardLanguage : public SVLanguageUtils {
public:
    int GetKeyboardLanguage() override { return language; }
    int language = kEnglish;
};

// Answers the Devanagari font for any text, recording the mask it was asked with.
class FakeDetector : public SVScriptFontDetector {
public:
    SVFontDesc GetFirstRunFont(const std::string& text, std::uint32_t classMask) const override {
        lastText = text;
        lastMask = classMask;
        return SVFontDesc::OnlyName(SVLanguageUtils::kDevanagariFontName);
    }
    // Mutable because the overridden method is const but has to record its arguments.
    mutable std::string lastText;
    mutable std::uint32_t lastMask = 0;
};

class SVLanguageUtilsTest : public testing::Test {
protected:
    // Without this, a FakeDetector installed by one test would answer in the next, and the check
    // that nothing happens without a detector would depend on test order.
    ~SVLanguageUtilsTest() override { SVScriptFontDetector::Reset(); }

    KeyboardLanguage utils;
    RecordingText text;
    SVFontDesc desc;
    const SVFontDesc elementFont = [] {
        SVFontDesc spec;
        spec.SetName("Courier Prime");
        return spec;
    }();
};

} // namespace

TEST_F(SVLanguageUtilsTest, FontsForLanguages) {
    SVLanguageUtils base;
    EXPECT_EQ(base.GetKeyboardLanguage(), 9);
    EXPECT_EQ(base.GetFontNameForLanguage(10), "Arial");
    EXPECT_EQ(base.GetFontNameForLanguage(9), "Arial");
    EXPECT_EQ(base.GetFontNameForLanguage(4), "Sans Mono CJK Scrivora");
    EXPECT_EQ(base.GetFontNameForLanguage(73), "Sans Devanagari Scrivora");
    // The element's own font counts only where a Latin font is due; without one the script font is
    // used. For language 25 the companion font wins over Courier Prime.
    EXPECT_EQ(base.GetElementFontNameForLanguage(9, nullptr), "Courier Scrivora");
    EXPECT_EQ(base.GetElementFontNameForLanguage(9, &elementFont), "Courier Prime");
    EXPECT_EQ(base.GetElementFontNameForLanguage(25, &elementFont), "Sans Mono CJK Scrivora");
    EXPECT_EQ(base.GetElementFontNameForLanguage(57, nullptr), "Sans Devanagari Scrivora");
}

TEST_F(SVLanguageUtilsTest, LatinKeyboardLeavesTheCompanionFonts) {
    // The keyboard is kEnglish here. Script text returns to the element's font, or to Courier
    // Scrivora when none is given, and other text returns to Arial. The fourth call starts from
    // Arial, which is no companion font, so four calls apply only three fonts.
    EXPECT_TRUE(utils.AdjustScriptFontForTypedText("a", desc, true, text, "Sans Mono CJK Scrivora", &elementFont));
    EXPECT_TRUE(utils.AdjustTextFontForTypedText("a", desc, true, text, "Sans Devanagari Scrivora"));
    EXPECT_TRUE(utils.AdjustScriptFontForTypedText("a", desc, true, text, "Sans Mono CJK Scrivora", nullptr));
    EXPECT_FALSE(utils.AdjustScriptFontForTypedText("a", desc, true, text, "Arial", &elementFont));
    ASSERT_EQ(text.applied.size(), 3u);
    EXPECT_EQ(text.applied[0].GetName(), "Courier Prime");
    EXPECT_EQ(text.applied[1].GetName(), "Arial");
    EXPECT_EQ(text.applied[2].GetName(), "Courier Scrivora");
    EXPECT_TRUE(text.applied[0].IsFontValid());
    EXPECT_TRUE(text.appliedToSelection);
    EXPECT_TRUE(text.appliedInUpdate);
    EXPECT_TRUE(text.marked);
    EXPECT_EQ(text.lastEndMode, 1);
    EXPECT_EQ(text.GetUpdateCount(), 0);
}

TEST_F(SVLanguageUtilsTest, OtherKeyboardsLeaveArialForTheirCompanionFont) {
    struct Case {
        int language;
        const char* current;
        const char* expected; // nullptr: nothing applied
    };
    // Only Arial is given up: language 25 moves from it to the CJK font but leaves Courier
    // Scrivora alone. Language 10 does not leave the CJK font, although kEnglish does in the test
    // above.
    const Case cases[] = {
        {25, "Arial", "Sans Mono CJK Scrivora"},
        {25, "Courier Scrivora", nullptr},
        {4, "Arial", "Sans Mono CJK Scrivora"},
        {57, "Arial", "Sans Devanagari Scrivora"},
        {73, "Arial", nullptr}, // above 57
        {10, "Sans Mono CJK Scrivora", nullptr},
    };
    for (const Case& c : cases) {
        utils.language = c.language;
        // The text is shared by all rows, so fonts left from an earlier row would spoil the count.
        text.applied.clear();
        SVFontDesc typing;
        const bool applied = utils.AdjustScriptFontForTypedText("x", typing, true, text, c.current, &elementFont);
        EXPECT_EQ(applied, c.expected != nullptr) << c.language << " " << c.current;
        if (c.expected) {
            ASSERT_EQ(text.applied.size(), 1u);
            EXPECT_EQ(text.applied[0].GetName(), c.expected);
        } else {
            EXPECT_TRUE(text.applied.empty());
        }
    }
}

TEST_F(SVLanguageUtilsTest, MissingCharactersTakeTheDetectorsFontWhateverTheKeyboard) {
    // The table above shows no switch for this language, so any switch here comes from the
    // detector.
    utils.language = 73;
    EXPECT_FALSE(utils.AdjustScriptFontForTypedText("\xE0\xA4\x95", desc, false, text, "Courier Scrivora", nullptr));
    EXPECT_TRUE(text.applied.empty()); // no detector installed: nothing to switch to

    auto detector = std::make_unique<FakeDetector>();
    // Taken before the move, since ownership passes on with it; the pointer is usable only while
    // that detector stays installed.
    const FakeDetector* fake = detector.get();
    SVScriptFontDetector::GetInstance(std::move(detector));
    desc.SetSize(14); // replaced as a whole by the detector's descriptor
    EXPECT_TRUE(utils.AdjustScriptFontForTypedText("\xE0\xA4\x95", desc, false, text, "Courier Scrivora", nullptr));
    EXPECT_EQ(fake->lastText, "\xE0\xA4\x95");
    // All bits but the second are set, so one group is barred from the answer; for other text
    // below it is the first bit that is cleared.
    EXPECT_EQ(fake->lastMask, 0xFFFFFFFDu); // script text never falls back to "Arial"
    EXPECT_EQ(desc.GetName(), "Sans Devanagari Scrivora");
    EXPECT_FALSE(desc.IsSizeValid());
    EXPECT_TRUE(utils.AdjustTextFontForTypedText("\xE0\xA4\x95", desc, false, text, "Arial"));
    EXPECT_EQ(fake->lastMask, 0xFFFFFFFEu); // other text never falls back to the script font
    EXPECT_EQ(text.applied.size(), 2u);
}
