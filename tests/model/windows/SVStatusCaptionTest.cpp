/*
 * Checks which text the status caption shows for the modifier keys held down, and that the shown
 * text is replaced only when it differs. Scripted keys and a source with recognizable answers
 * stand behind one caption object, so the expected strings tell which source method was asked and
 * with which arguments.
 */
#include "model/windows/SVStatusCaption.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Holds the keys the test names, by their virtual key codes.
class ScriptedModifiers : public SVModifierSource {
public:
    // The caption sees a change to the held set at its next call, so a test can press and release
    // keys between calls.
    bool IsModifierKeyDown(int keyCode) const override { return held.count(keyCode) != 0; }

    std::set<int> held;
};

// Answers each text with a mark of its own, so that a caption shows which one it took.
class MarkedSource : public SVStatusCaptionSource {
public:
    std::string GetElementHint() const override { return "Action  Enter: Character, [Ctrl] hold for Elements"; }
    std::string GetCommandKeyHint() const override { return "[1] Scene Heading"; }
    std::string GetCommandControlKeyHint() const override { return "[5] Shot"; }
    // The three digits are the arguments in order: "option 101" means Shift down, command key not
    // down and the last flag set.
    std::string GetOptionKeyHint(bool shiftDown, bool commandDown, bool flag) const override
    {
        return "option " + std::to_string(shiftDown) + std::to_string(commandDown) + std::to_string(flag);
    }
    int GetSelectionStart() const override { return 4217; }
    SVGenericPoint<int> GetScrollValues() const override { return {3, 140}; }
    SVGenericPoint<int> GetPointerOnScreen() const override { return {812, 96}; }
    SVGenericPoint<int> GetPointerInWindow() const override { return {12, -4}; }
};

// The names follow the keys in the captions, not the constants: Ctrl is the command key here, and
// Meta is the control key.
constexpr int kCtrl = SVModifierSource::kCommandKey;
constexpr int kAlt = SVModifierSource::kOptionKey;
constexpr int kMeta = SVModifierSource::kControlKey;
constexpr int kShift = SVModifierSource::kShiftKey;

TEST(StatusCaptionTest, TheHeldKeysChooseTheCaption)
{
    struct Case {
        const char* name;
        std::set<int> held;
        std::string caption;
    };
    // Captions chosen by Ctrl or Alt begin with a space, while the element hint and the pointer
    // text do not. With all four keys held, the combinations for the selection start, the scroll
    // values and the pointer are all satisfied, so that case fixes which one wins. Alt with Meta
    // has no caption of its own and shows the element hint.
    const Case cases[] = {
        {"none", {}, "Action  Enter: Character, [Ctrl] hold for Elements"},
        {"Shift alone", {kShift}, "Action  Enter: Character, [Ctrl] hold for Elements"},
        {"Ctrl", {kCtrl}, " [1] Scene Heading"},
        {"Ctrl and Shift", {kCtrl, kShift}, " [1] Scene Heading"},
        {"Ctrl and Meta", {kCtrl, kMeta}, " [5] Shot"},
        {"Alt", {kAlt}, " option 001"},
        {"Alt and Shift", {kAlt, kShift}, " option 101"},
        {"Alt with Meta", {kAlt, kMeta}, "Action  Enter: Character, [Ctrl] hold for Elements"},
        {"Ctrl, Alt and Shift: the selection start", {kCtrl, kAlt, kShift}, " 4217"},
        {"all four: the selection start first", {kCtrl, kAlt, kShift, kMeta}, " 4217"},
        {"Ctrl, Alt and Meta: the scroll values", {kCtrl, kAlt, kMeta}, " 3,140"},
        {"Shift, Alt and Meta: the pointer", {kShift, kAlt, kMeta},
         "Screen Location(812,\t96)\tWindow Location(12,\t-4)"},
    };
    ScriptedModifiers modifiers;
    const MarkedSource source;
    const SVStatusCaption caption(modifiers, source);
    for (const Case& c : cases) {
        modifiers.held = c.held;
        EXPECT_EQ(caption.Build(), c.caption) << c.name;
    }
}

TEST(StatusCaptionTest, TheShownTextIsWrittenOnlyWhenItChanges)
{
    ScriptedModifiers modifiers;
    const MarkedSource source;
    const SVStatusCaption caption(modifiers, source);
    // Starts empty, so the first Update writes the hint and returns true; the second finds the
    // same text and returns false.
    std::string shown;
    EXPECT_TRUE(caption.Update(shown));
    EXPECT_EQ(shown, source.GetElementHint());
    EXPECT_FALSE(caption.Update(shown));

    modifiers.held = {kCtrl};
    EXPECT_TRUE(caption.Update(shown));
    EXPECT_EQ(shown, " [1] Scene Heading");
    EXPECT_FALSE(caption.Update(shown));

    // Releasing the key counts as a change as well, so the element hint has to be written again.
    modifiers.held.clear();
    EXPECT_TRUE(caption.Update(shown));
    EXPECT_EQ(shown, source.GetElementHint());
}

} // namespace
