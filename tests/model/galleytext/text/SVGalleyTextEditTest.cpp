/*
 * Exercises the editing side of SVGalleyText by running an operation and comparing the characters,
 * the selection and the notifications that follow. EditText overrides the hooks for undo steps,
 * change notices and read-only state, so what the text reports through them lands in plain
 * vectors. The fixture joins one undo manager, one such text and one recording observer. Tests
 * usually fill the text first and call Watch afterwards, or clear the log, so that the log holds
 * what the tested operation posted and not its preparation. Tests with case tables build a new
 * EditText for each case, and such a text has no undo manager.
 */
#include "model/galleytext/text/SVGalleyText.h"

#include "core/services/events/SVEvent.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/base/GalleyTextStrings.h"
#include "model/galleytext/text/SVGalleyTextDelegate.h"
#include "model/galleytext/text/SVGalleyUndoCodes.h"
#include "model/galleytext/text/SVGalleyTextNotifications.h"
#include "model/galleytext/wrapper/GalleyWrapperTestText.h"
#include "support/fakes/SVFakeText.h"
#include "support/recording/SVRecordingObserver.h"

#include <vector>

namespace {

using wrappertest::Insert;
using wrappertest::Select;
using wrappertest::TextOf;
namespace range = sv::textinterface::range;
namespace codes = SVGalleyUndoCodes;

// A step that keeps the change codes it is told, so that what a text reports can be read.
class RecordingStep : public SVUndoObject {
public:
    // The vector is borrowed from the text that opened the step, so Notify may run only while that
    // text exists.
    explicit RecordingStep(std::vector<int>* codes) : mCodes(codes) {}
    void Notify(int code, void*) override { mCodes->push_back(code); }
    // A step answers false even before it has been told a code, so it is not reported as empty.
    bool IsEmpty() const override { return false; }

private:
    std::vector<int>* mCodes;
};

// A text over a test undo manager: the steps it opens and the change notices it runs are kept.
class EditText : public SVGalleyText {
public:
    // Null until RecordUndo has been called. The fixture does that for its own text; the texts
    // that tests create themselves stay without a manager.
    SVUndoMgr* GetUndoMgr() const override { return mUndo; }
    // Steps of one text share its undoCodes vector, so the codes of successive steps stand one
    // after the other there. Six typed keys, for instance, leave six entries in actions and six in
    // undoCodes.
    std::unique_ptr<SVUndoObject> CreateUndoObject(int actionID) override
    {
        actions.push_back(actionID);
        return std::make_unique<RecordingStep>(&undoCodes);
    }
    // The flag is dropped and the kind alone is kept. The tests below expect kind 1 after SetText
    // and kind 65 after TypeText.
    void ChangeNotice(int kind, bool) override { notices.push_back(kind); }
    bool IsReadOnly() const override { return readOnly; }

    void RecordUndo(SVUndoMgr* manager) { mUndo = manager; }

    std::vector<int> actions;
    std::vector<int> undoCodes;
    std::vector<int> notices;
    // Public so that a test can fill the text first and make it read-only later.
    bool readOnly = false;

private:
    SVUndoMgr* mUndo = nullptr;
};

class SVGalleyTextEditTest : public GalleyEngineFixture {
protected:
    SVGalleyTextEditTest() { text.RecordUndo(&undo); }
    // The notification centre is shared and outlives the fixture, so the observer member has to be
    // taken out before it is destroyed.
    ~SVGalleyTextEditTest() override { SVNotificationCenter::GetInstance().RemoveObserver(&observer, ""); }

    // Registers the same observer under four names for one sender. The log then shows the order in
    // which these four kinds arrive relative to one another.
    void Watch(SVSubject* sender)
    {
        for (const char* name : {SVGalleyTextNotifications::kTextChanged, SVGalleyTextNotifications::kSelectionChanged,
                                 SVGalleyTextNotifications::kScrollPositionChanged,
                                 SVGalleyTextNotifications::kMaxScrollChanged})
            SVNotificationCenter::GetInstance().AddObserver(&observer, name, sender);
    }
    // Reduces the log to names in order of arrival. A notification that arrives twice is listed
    // twice, so comparing with a full list also catches extra ones.
    std::vector<std::string> Posted() const
    {
        std::vector<std::string> names;
        for (const SVDelivery& delivery : log)
            names.push_back(delivery.name);
        return names;
    }
    SVGenericRange<int> Selection() const { return text.GetSelectionRange(); }

    // The order of these members matters because they are destroyed in reverse: the text goes
    // before the manager it points to, and the observer before the log it writes to.
    SVUndoMgr undo;
    EditText text;
    SVRecordingObserver::Log log;
    SVRecordingObserver observer{"text", &log};
};

// ---- SetText, InsertText, SetSVText ----------------------------------------------------------

TEST_F(SVGalleyTextEditTest, SetTextReplacesTheRangeAndLeavesTheCaretAfterTheNewText)
{
    // start and end may be given in either order. inserted is UTF-8, expected is the whole text
    // afterwards in UTF-16.
    struct Case {
        int start;
        int end;
        std::string inserted;
        std::u16string expected;
    };
    const Case cases[] = {
        {2, 2, "\t", u"ab\tcdef"},         // a caret: inserted there
        {1, 4, "x\ny", u"ax\nyef"},        // over a range, with a line break inside the paragraph
        {6, 6, "\f", u"abcdef\f"},         // a page break at the end
        {0, 6, "p\rq", u"p\rq"},           // the whole text, with a paragraph end
        {4, 1, "", u"aef"},                // reversed ends, nothing: only deletes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << ".." << c.end);
        // A new text for each case keeps notices and the caret of the case before out of the
        // comparison.
        EditText edited;
        Insert(edited, u"abcdef");
        edited.SetText(c.inserted, SVRangeSpec(c.start, c.end), false, false);
        EXPECT_EQ(TextOf(edited), c.expected);
        // The caret belongs at the lower end plus the inserted length. For 1..4 with three
        // characters that is 1 + 3 = 4; for the reversed 4..1 with nothing inserted it is 1. The
        // length is taken after conversion, since offsets count UTF-16 units and not the bytes of
        // the input.
        const int caret = std::min(c.start, c.end) + static_cast<int>(StringToGalleyText(c.inserted).size());
        EXPECT_EQ(edited.GetSelectionRange(), (SVGenericRange<int>{caret, caret, false}));
        // Replacing a range both removes and inserts, yet the caller is to see a single notice for
        // the whole operation.
        EXPECT_EQ(edited.notices, std::vector<int>{1});
    }
}

TEST_F(SVGalleyTextEditTest, AParagraphEndSplitsTheParagraphAndALineBreakDoesNot)
{
    Insert(text, u"onetwo");
    // A range made from one offset is a caret, so nothing is replaced here and the text becomes
    // "one", a paragraph end, "two".
    text.InsertText("\r", SVRangeSpec(3), false, false);
    // The paragraph end counts as part of the paragraph it closes: three letters and the mark give
    // 0..4, and the next paragraph starts at 4.
    EXPECT_EQ(text.GetParagraphRange(0), (SVGenericRange<int>{0, 4, false}));
    text.InsertText("\n", SVRangeSpec(5), false, false);
    // The line break now sits at offset 5. Offsets 4 and 6 lie on either side of it and must still
    // answer the same paragraph start.
    EXPECT_EQ(text.GetParagraphRange(4).start, 4);
    EXPECT_EQ(text.GetParagraphRange(6).start, 4);
}

TEST_F(SVGalleyTextEditTest, TextThatIsNotUTF8IsInsertedWithReplacementCharactersNotDropped)
{
    Insert(text, u"abcdef");
    // The byte 0xFF occurs nowhere in valid UTF-8, and the escape ends before y because y is not a
    // hexadecimal digit. The range 1..5 takes out "bcde", so a and f remain around x, the
    // replacement character and y.
    text.SetText("x\xFFy", SVRangeSpec(1, 5), false, false);
    EXPECT_EQ(TextOf(text), u"ax\uFFFDyf");
}

TEST_F(SVGalleyTextEditTest, SetTextAtTheSelectionAndOverAnUnresolvedRange)
{
    Insert(text, u"abc");
    Select(text, 1, 2);
    Watch(&text);
    text.SetText("XY", range::SELECTION, false, false);
    EXPECT_EQ(TextOf(text), u"aXYc");
    // The selection began at 1 and two characters replaced it, so the caret ends at 3.
    EXPECT_EQ(Selection(), (SVGenericRange<int>{3, 3, false}));
    // The caret moved as well, but as a result of the edit, and no separate selection notification
    // is expected for that.
    EXPECT_EQ(Posted(), std::vector<std::string>{"Text Changed"});

    log.clear();
    // A default-constructed range resolves to nothing. The call must then leave the text alone and
    // stay silent, not fall back to the selection.
    text.SetText("Z", SVRangeSpec(), false, false);
    EXPECT_EQ(TextOf(text), u"aXYc");
    EXPECT_TRUE(log.empty());
}

// ---- DeleteText and RemoveText ---------------------------------------------------------------

TEST_F(SVGalleyTextEditTest, DeleteTextAnswersTheCountAndPostsSelectionChangedOnlyWhenTheSelectionMet)
{
    struct Case {
        int selStart;
        int selEnd;
        int start;
        int end;
        // Says whether "Selection Changed" is expected in addition to the two notifications that
        // follow each of these deletions.
        bool selectionPosted;
    };
    // The deleted range is 2..4 in all cases. The boundaries are what to watch: a caret at 4 is
    // carried to 2 and reported, a caret already at 2 is not, and a selection at 5-6 that only
    // slides back by two is not reported either.
    const Case cases[] = {
        {0, 0, 2, 4, false}, // caret before the range
        {3, 3, 2, 4, true},  // caret inside
        {4, 4, 2, 4, true},  // caret at its end: moves to its start
        {2, 2, 2, 4, false}, // caret at its start: stays
        {1, 3, 2, 4, true},  // overlapping selection
        {5, 6, 2, 4, false}, // selection after it only shifts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.selStart << "-" << c.selEnd);
        EditText edited;
        Insert(edited, u"abcdef");
        Select(edited, c.selStart, c.selEnd);
        // The log is shared by all cases, so the entries of the previous one have to go first.
        log.clear();
        Watch(&edited);
        EXPECT_EQ(edited.DeleteText(SVRangeSpec(c.start, c.end), 0), 2);
        EXPECT_EQ(TextOf(edited), u"abef");
        std::vector<std::string> expected{"Text Changed", "Check to see if max scroll changed"};
        // The selection notification comes first, before the one for the text and the one for the
        // scroll limit, so it goes in at the front.
        if (c.selectionPosted)
            expected.insert(expected.begin(), "Selection Changed");
        EXPECT_EQ(Posted(), expected);
        // The text dies at the end of this pass, and the next one may be created at the same
        // address. Its registration is therefore removed while it still exists.
        SVNotificationCenter::GetInstance().RemoveObserver(&observer, "");
    }
}

TEST_F(SVGalleyTextEditTest, DeleteTextOfNothingChangesNothing)
{
    Insert(text, u"abc");
    Watch(&text);
    // Three ways of naming nothing follow: a range that does not resolve, a caret, and a range
    // lying wholly beyond the three characters. None may produce a count, a notification or a
    // change notice.
    EXPECT_EQ(text.DeleteText(SVRangeSpec(), 0), 0);
    EXPECT_EQ(text.DeleteText(SVRangeSpec(1, 1), 0), 0);
    EXPECT_EQ(text.DeleteText(SVRangeSpec(10, 20), 0), 0);
    EXPECT_EQ(TextOf(text), u"abc");
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(text.notices.empty());
}

TEST_F(SVGalleyTextEditTest, TheDelegateAdjustsTheRangeBeforeItIsDeleted)
{
    Insert(text, u"abcdef");
    // The first callback receives the range by reference, so what it writes is what gets deleted.
    // The other two callbacks are null, and the deletion has to work without them.
    auto delegate = std::make_shared<SVGalleyTextDelegate>(
        [](SVGalleyText&, SVGenericRange<int>& range) { range.end += 10; }, nullptr, nullptr);
    text.SetDelegate(delegate);
    // The delegate turns 2..3 into 2..13, which is cut off at the text end 6. The answer counts
    // the 4 characters really removed, not the 1 asked for.
    EXPECT_EQ(text.DeleteText(SVRangeSpec(2, 3), 0), 4);
    EXPECT_EQ(TextOf(text), u"ab");
}

TEST_F(SVGalleyTextEditTest, ALinkedTextTakesEveryChangeAndSelectionFirst)
{
    // Held by shared_ptr because SetLinkedText takes it that way. It has no undo manager of its
    // own.
    auto linked = std::make_shared<EditText>();
    SVRecordingObserver linkedObserver("linked", &log);
    SVNotificationCenter::GetInstance().AddObserver(&linkedObserver, SVGalleyTextNotifications::kTextChanged, linked.get());
    Watch(&text);
    // Both texts get the same content before they are linked. Edits are carried over by range, so
    // equal results depend on equal texts at the start.
    Insert(*linked, u"abcdef");
    Insert(text, u"abcdef");
    text.SetLinkedText(linked);

    text.SetSelection(SVRangeSpec(1, 3), false);
    EXPECT_EQ(linked->GetSelectionRange(), (SVGenericRange<int>{1, 3, false}));
    // The linked text replaces the same characters, 1..3, because the selection set above was
    // passed on to it.
    text.SetText("XY", range::SELECTION, false, false);
    EXPECT_EQ(TextOf(*linked), u"aXYdef");
    EXPECT_EQ(TextOf(text), u"aXYdef");
    EXPECT_EQ(linked->GetSelectionRange(), (SVGenericRange<int>{3, 3, false}));
    // Cleared here so that the first entry checked below comes from the deletion and not from the
    // earlier replacement.
    log.clear();
    text.DeleteText(SVRangeSpec(0, 1), 0);
    text.TypeText("z");
    // The two texts are compared with each other, which holds the deletion and the typing to the
    // same result on both sides.
    EXPECT_EQ(TextOf(*linked), TextOf(text));
    // The linked text changes first, and records nothing of its own.
    EXPECT_EQ(Describe(log).front(), "linked:Text Changed");
    EXPECT_TRUE(linked->actions.empty());
    EXPECT_TRUE(linked->undoCodes.empty());
    // linkedObserver is a local variable, so it has to leave the shared centre before the test
    // ends; the fixture removes its own observer only.
    SVNotificationCenter::GetInstance().RemoveObserver(&linkedObserver, "");
    text.SetLinkedText(nullptr);
}

TEST_F(SVGalleyTextEditTest, RemoveTextIsOneUndoStepThatReportsTheRemovedRange)
{
    Insert(text, u"abcdef");
    text.RemoveText(SVRangeSpec(1, 3));
    EXPECT_EQ(TextOf(text), u"adef");
    EXPECT_EQ(text.actions, std::vector<int>{codes::kActionRemoveText});
    // The order is part of what is checked: both ends of the range are reported before the code
    // for the removal.
    EXPECT_EQ(text.undoCodes, (std::vector<int>{codes::kRangeStart, codes::kRangeEnd, codes::kTextRemoved}));
    EXPECT_EQ(undo.GetUndoCount(), 1u);
    text.RemoveText(range::DOCUMENT);
    // Naming the base class calls the wrapper's own GetTextSize without virtual dispatch, so the
    // size comes straight from there.
    EXPECT_EQ(text.SVGalleyWrapper::GetTextSize(), 0);
}

// ---- typing --------------------------------------------------------------------------------

int64_t RefuseEverything(galley_rec*, const char16_t*, int64_t, int64_t, int64_t, int16_t, int16_t, int64_t)
{
    // Answers 0 and inserts nothing, so characters handed to this hook never get into the text.
    return 0;
}

TEST_F(SVGalleyTextEditTest, TypeTextInsertsAtTheSelectionInsideATypingStepThroughTheInsertTextHook)
{
    Insert(text, u"ad");
    Select(text, 1, 1);
    Watch(&text);
    // With the caret at 1 between a and d, two characters move it to 3. They are typed as one
    // string, so one step and one kString code are expected, not one per character.
    text.TypeText("bc");
    EXPECT_EQ(TextOf(text), u"abcd");
    EXPECT_EQ(Selection(), (SVGenericRange<int>{3, 3, false}));
    EXPECT_EQ(text.actions, std::vector<int>{codes::kActionTyping});
    EXPECT_EQ(text.undoCodes, std::vector<int>{codes::kString});
    EXPECT_EQ(text.notices, std::vector<int>{65});
    EXPECT_EQ(Posted(), std::vector<std::string>{"Text Changed"});

    // A hook that takes the characters itself leaves the text to it.
    gal_hook_table hooks{};
    // The current table is read first and one entry is exchanged, so that the other hooks stay
    // installed when the table is written back.
    gal_get_hooks(text.GetGalleyRef(), &hooks);
    hooks.insert_text = RefuseEverything;
    gal_set_hooks(text.GetGalleyRef(), &hooks, true);
    log.clear();
    text.TypeText("x");
    EXPECT_EQ(TextOf(text), u"abcd");
    // No character arrived, so no text notification may be posted even though TypeText ran.
    EXPECT_TRUE(log.empty());
}

// Builds the event of a named key. It carries no typed characters, so the text has to act on the
// name of the key.
SVKeyEvent Key(const char* name, bool shift = false)
{
    return SVKeyEvent(false, false, shift, 0, "", false, SVKey(name));
}

// The key is made from the first byte of typed, so the string must not be empty and should hold a
// single ASCII character.
SVKeyEvent Character(const std::string& typed, bool command = false)
{
    return SVKeyEvent(command, false, false, 0, typed, false, SVKey(static_cast<char32_t>(typed[0]), 0));
}

TEST_F(SVGalleyTextEditTest, TypedKeysEditTheTextEachInItsOwnKindOfStep)
{
    Insert(text, u"abc");
    Select(text, 2, 2);
    Watch(&text);

    // This goes in through HandleKeyEvent, the following keys through CharTyped; both have to end
    // in the same typing.
    EXPECT_TRUE(text.HandleKeyEvent(Character("x")));
    EXPECT_EQ(TextOf(text), u"abxc");
    // Trace: x at offset 2 gives "abxc" with the caret at 3, Delete takes the x before the caret,
    // and FwdDelete takes the c after it.
    EXPECT_TRUE(text.CharTyped(Key("Delete")));
    EXPECT_EQ(TextOf(text), u"abc");
    EXPECT_TRUE(text.CharTyped(Key("FwdDelete")));
    EXPECT_EQ(TextOf(text), u"ab");
    EXPECT_TRUE(text.CharTyped(Key("Enter")));
    EXPECT_TRUE(text.CharTyped(Key("Enter", true)));
    EXPECT_TRUE(text.CharTyped(Key("Tab")));
    // Enter alone makes a paragraph end, with Shift a line break inside the paragraph, and Tab a
    // tab character.
    EXPECT_EQ(TextOf(text), u"ab\r\n\t");
    EXPECT_EQ(text.actions, (std::vector<int>{codes::kActionTyping, codes::kActionDelete, codes::kActionForwardDelete,
                                              codes::kActionTyping, codes::kActionTyping, codes::kActionTyping}));
    // Whatever kind of step a key opens, the step is told kKeyEvent exactly once.
    EXPECT_EQ(text.undoCodes, std::vector<int>(6, codes::kKeyEvent));
    EXPECT_EQ(Posted(), std::vector<std::string>(6, "Text Changed"));
}

TEST_F(SVGalleyTextEditTest, KeysThatOnlyMoveTheCaretPostSelectionChangedAndOpenNoStep)
{
    Insert(text, u"abc");
    Select(text, 1, 1);
    Watch(&text);
    EXPECT_TRUE(text.CharTyped(Key("RightArrow")));
    EXPECT_EQ(Selection(), (SVGenericRange<int>{2, 2, false}));
    // Shift keeps the anchor at 2 and moves the other end to 1. End without Shift then gives up
    // the range and leaves a caret at 3.
    EXPECT_TRUE(text.CharTyped(Key("LeftArrow", true)));
    EXPECT_EQ(Selection(), (SVGenericRange<int>{1, 2, false}));
    EXPECT_TRUE(text.CharTyped(Key("End")));
    EXPECT_EQ(Selection(), (SVGenericRange<int>{3, 3, false}));
    EXPECT_TRUE(text.actions.empty());
    // The mirror image of typing: one selection notification per key and none for the text.
    EXPECT_EQ(Posted(), std::vector<std::string>(3, "Selection Changed"));
    EXPECT_EQ(TextOf(text), u"abc");
}

TEST_F(SVGalleyTextEditTest, ShortcutsUnknownKeysAndReadOnlyTextsAreNotTyped)
{
    Insert(text, u"abc");
    // A false answer tells the caller that the key was not used here. This one carries the command
    // modifier, so its letter must not be inserted.
    EXPECT_FALSE(text.CharTyped(Character("s", true)));
    EXPECT_FALSE(text.CharTyped(Key("Esc")));
    EXPECT_FALSE(text.CharTyped(Key("F3")));
    // Set after the text has been filled. From here on even keys that would otherwise edit are
    // refused, before a step is opened.
    text.readOnly = true;
    EXPECT_FALSE(text.CharTyped(Character("x")));
    EXPECT_FALSE(text.CharTyped(Key("Delete")));
    EXPECT_EQ(TextOf(text), u"abc");
    EXPECT_TRUE(text.actions.empty());
}

// Claims every key in HandleKeyDown, before typing sees it, and counts how often DidHandleKey is
// called.
class KeyDownText : public EditText {
public:
    bool HandleKeyDown(const SVKeyEvent&) override { return true; }
    void DidHandleKey(const SVKeyEvent&) override { ++handled; }
    int handled = 0;
};

TEST_F(SVGalleyTextEditTest, AKeyTheKeyDownHookTakesIsNotTyped)
{
    KeyDownText taken;
    Insert(taken, u"abc");
    EXPECT_TRUE(taken.CharTyped(Character("x")));
    EXPECT_EQ(TextOf(taken), u"abc");
    // A key the hook took still counts as handled, so DidHandleKey has to run for it, and once
    // only.
    EXPECT_EQ(taken.handled, 1);
}

// ---- pasting and copying ---------------------------------------------------------------------

void SetSlot(const SVGalleyWrapper& text, int slot, int16_t value, int start, int end)
{
    // Both structures start as zeros. Setting the mask for one slot to -1, all bits on, limits the
    // change to that slot; the others keep the values they have in the text.
    style_info style{};
    style_info mask{};
    style.styles[slot] = value;
    mask.styles[slot] = -1;
    const gal_select_pair pair{start, end};
    gal_set_style_info(text.GetGalleyRef(), &pair, &style, &mask, 0);
}

int16_t SlotAt(const SVGalleyWrapper& text, int slot, int offset)
{
    // Reads a single character, where a slot can have one value only, so the mask that comes back
    // need not be looked at.
    style_info style{};
    style_info mask{};
    const gal_select_pair pair{offset, offset + 1};
    gal_get_style_info(text.GetGalleyRef(), &pair, 0, &style, &mask);
    return style.styles[slot];
}

TEST_F(SVGalleyTextEditTest, PasteTextReplacesTheRangeWithTheSourceAndItsFormats)
{
    SVGalleyText source;
    Insert(source, u"BOLD\r");
    // Formats only the first two letters, so that the test can tell copied formats from one value
    // spread over the whole insertion.
    SetSlot(source, 0, 1, 0, 2);
    Insert(text, u"abcdef");
    Watch(&text);
    // The first flag trims the paragraph end of the source. Four of its five characters go in at
    // 1, which gives the range 1..5.
    const SVGenericRange<int> pasted = text.PasteTextRange(&source, SVRangeSpec(1, 3), true, false, 0);
    EXPECT_EQ(TextOf(text), u"aBOLDdef");
    EXPECT_EQ(pasted, (SVGenericRange<int>{1, 5, false}));
    // Offset 1 holds the B, formatted in the source, and offset 3 the L, which was not.
    EXPECT_EQ(SlotAt(text, 0, 1), 1);
    EXPECT_EQ(SlotAt(text, 0, 3), 0);
    EXPECT_EQ(Selection(), (SVGenericRange<int>{5, 5, false}));
    EXPECT_EQ(Posted(), (std::vector<std::string>{"Text Changed", "Check to see if max scroll changed"}));

    // Untrimmed, the paragraph end comes along.
    text.PasteText(&source, SVRangeSpec(0), false, false, 0);
    EXPECT_EQ(TextOf(text), u"BOLD\raBOLDdef");
}

TEST_F(SVGalleyTextEditTest, PasteTextTakesThePlainTextOfAnyTextInterface)
{
    // Not an SVGalleyText, so the paste has to work from the general text interface, which leaves
    // it with the characters.
    SVFakeText source(std::string("plain"));
    Insert(text, u"ab");
    EXPECT_EQ(text.PasteTextRange(&source, SVRangeSpec(1), false, false, 0), (SVGenericRange<int>{1, 6, false}));
    EXPECT_EQ(TextOf(text), u"aplainb");
    // Without a source there is nothing to paste, and the answer is a range whose start is the
    // unresolved marker.
    EXPECT_EQ(text.PasteTextRange(nullptr, SVRangeSpec(1), false, false, 0).start, kUnresolvedRangeStart);
}

TEST_F(SVGalleyTextEditTest, CreateTextFromRangeCopiesTheRangeAndTheFlagClearsTheAdornment)
{
    Insert(text, u"abcdef");
    // Slot 29 is the one the flag must clear; slot 0 is set too, to show that other formatting
    // survives.
    SetSlot(text, 29, 3, 0, 6);
    SetSlot(text, 0, 1, 0, 6);
    text.SetDocumentLeading(2);

    // The caller owns the new text. Offsets in it start again at 0, so its character 0 was
    // character 1 of the source.
    const std::unique_ptr<SVGalleyText> kept = text.CreateTextFromRange(SVRangeSpec(1, 4), false);
    EXPECT_EQ(TextOf(*kept), u"bcd");
    EXPECT_EQ(SlotAt(*kept, 29, 0), 3);
    EXPECT_EQ(kept->GetDocumentLeading(), 2);

    const std::unique_ptr<SVGalleyText> plain = text.CreateTextFromRange(SVRangeSpec(1, 4), true);
    EXPECT_EQ(TextOf(*plain), u"bcd");
    EXPECT_EQ(SlotAt(*plain, 29, 1), 0);
    EXPECT_EQ(SlotAt(*plain, 0, 1), 1);

    // A caret and an unresolved range both give an empty text and not a null pointer, so the
    // result can be dereferenced.
    EXPECT_TRUE(TextOf(*text.CreateTextFromRange(SVRangeSpec(2, 2), true)).empty());
    EXPECT_TRUE(TextOf(*text.CreateTextFromRange(SVRangeSpec(), true)).empty());
}

// ---- quotes, formatting, strings ------------------------------------------------------------

TEST_F(SVGalleyTextEditTest, StraightenQuotesKeepsEveryCharacterInPlaceWithItsFormat)
{
    Insert(text, u"\u201Chi\u201D \u2018x\u2019 \u201Cy\u201D");
    SetSlot(text, 0, 1, 0, 1);
    Select(text, 2, 3);
    // The range ends at 9, right before the opening quote around y, so that last pair has to stay
    // curly.
    text.StraightenQuotes(SVRangeSpec(0, 9));
    EXPECT_EQ(TextOf(text), u"\"hi\" 'x' \u201Cy\u201D");
    EXPECT_EQ(SlotAt(text, 0, 0), 1);
    EXPECT_EQ(SlotAt(text, 0, 1), 0);
    // Each quote is exchanged for one character, so offsets do not shift and the selection stays
    // where it was.
    EXPECT_EQ(Selection(), (SVGenericRange<int>{2, 3, false}));
}

TEST_F(SVGalleyTextEditTest, ClearFormattingResetsFormatsButKeepsTrackedChangeMarks)
{
    Insert(text, u"abcdef");
    SetSlot(text, 0, 1, 0, 6);
    SetSlot(text, 31, 2, 2, 4);
    // Offsets 0 and 5 lie just outside 1..5 and keep their value in slot 0, which fixes both ends
    // of the range.
    text.ClearFormatting(SVRangeSpec(1, 5));
    EXPECT_EQ(SlotAt(text, 0, 0), 1);
    EXPECT_EQ(SlotAt(text, 0, 1), 0);
    EXPECT_EQ(SlotAt(text, 0, 4), 0);
    EXPECT_EQ(SlotAt(text, 0, 5), 1);
    // Slot 31 was set inside the cleared range and still has to read 2.
    EXPECT_EQ(SlotAt(text, 31, 2), 2);
    EXPECT_EQ(TextOf(text), u"abcdef");
}

TEST_F(SVGalleyTextEditTest, InsertStringAnswersTheInsertedRangeAndPostsTheThreeNotices)
{
    Insert(text, u"ab");
    Watch(&text);
    // The answer counts characters of the text: four replace the b at 1, giving 1..5, though the
    // last of them takes two bytes in UTF-8.
    EXPECT_EQ(text.InsertString("caf\u00E9", SVRangeSpec(1, 2)), (SVGenericRange<int>{1, 5, false}));
    EXPECT_EQ(TextOf(text), u"acaf\u00E9");
    // Unlike SetText, this operation also reports the selection and the scroll position.
    EXPECT_EQ(Posted(), (std::vector<std::string>{"Text Changed", "Selection Changed", "Scroll Position Changed"}));
    EXPECT_EQ(text.InsertString("x", SVRangeSpec()).start, kUnresolvedRangeStart);
}

TEST_F(SVGalleyTextEditTest, TheInterfaceOperationsWithoutAFormatYetAcceptNothing)
{
    Insert(text, u"ab");
    text.DropImages({}, 0);
    text.ClearTable();
    EXPECT_EQ(TextOf(text), u"ab");
    EXPECT_TRUE(text.CanEdit());
}

// ---- selection ------------------------------------------------------------------------------

TEST_F(SVGalleyTextEditTest, SetSelectionClampsAndPostsNothing)
{
    Insert(text, u"abcdef");
    Watch(&text);
    // The ends are put in order, so 4..2 selects 2-4. Further down an end of 99 is cut to the size
    // 6, and an unresolved range leaves the selection as it was.
    text.SetSelection(SVRangeSpec(4, 2), true);
    EXPECT_EQ(Selection(), (SVGenericRange<int>{2, 4, false}));
    text.SetSelection(SVRangeSpec(3, 99), false);
    EXPECT_EQ(Selection(), (SVGenericRange<int>{3, 6, false}));
    text.SetSelection(SVRangeSpec(), false);
    EXPECT_EQ(Selection(), (SVGenericRange<int>{3, 6, false}));
    text.SetSelection(SVRangeSpec(0), true);
    EXPECT_EQ(Selection(), (SVGenericRange<int>{0, 0, false}));
    // Callers that set a selection themselves get no notification, in contrast to arrow keys and
    // clicks.
    EXPECT_TRUE(log.empty());
}

TEST_F(SVGalleyTextEditTest, MoveSelectionByACharacterRefusesAtTheEnds)
{
    Insert(text, u"abc");
    Select(text, 0, 0);
    EXPECT_FALSE(text.MoveSelection(0, 0, false));
    EXPECT_TRUE(text.MoveSelection(0, 1, false));
    EXPECT_EQ(Selection(), (SVGenericRange<int>{1, 1, false}));
    EXPECT_TRUE(text.MoveSelection(0, 1, true));
    EXPECT_EQ(Selection(), (SVGenericRange<int>{1, 2, false}));
    // The direction decides which edge moves when extending: 1-2 was reached by going forward, yet
    // going back widens it to 0-2 and does not shrink it.
    EXPECT_TRUE(text.MoveSelection(0, 0, true));
    EXPECT_EQ(Selection(), (SVGenericRange<int>{0, 2, false}));
    Select(text, 3, 3);
    // At the text end extending is refused as well, and the refusal leaves the caret in place.
    EXPECT_FALSE(text.MoveSelection(0, 1, true));
    EXPECT_FALSE(text.MoveSelection(7, 1, false));
    EXPECT_EQ(Selection(), (SVGenericRange<int>{3, 3, false}));
}

TEST_F(SVGalleyTextEditTest, ExtendSelectionMovesTheEndAwayFromTheAnchorByASignedCount)
{
    Insert(text, u"abcdefgh");
    Select(text, 4, 4);
    text.ExtendSelection(2, false);
    EXPECT_EQ(Selection(), (SVGenericRange<int>{4, 6, false}));
    text.ExtendSelection(-1, false);
    EXPECT_EQ(Selection(), (SVGenericRange<int>{4, 5, false}));
    // The anchor stays at 4 while the other end goes from 5 to 2. It crosses the anchor, and the
    // range is still answered in ascending order as 2-4.
    text.ExtendSelection(-3, false);
    EXPECT_EQ(Selection(), (SVGenericRange<int>{2, 4, false}));
}

TEST_F(SVGalleyTextEditTest, ActivationFollowsBothDeactivationBits)
{
    EXPECT_TRUE(text.IsActive());
    EXPECT_FALSE(text.IsInactive());
    text.SetActive(false);
    EXPECT_FALSE(text.IsActive());
    EXPECT_TRUE(text.IsInactive());
    // Changes one of the two bits directly in the engine. Both questions are then answered with
    // yes, so IsActive and IsInactive are not opposites and neither can stand in for the negation
    // of the other.
    gal_set_hilite_state(text.GetGalleyRef(), 0, 1, false);
    EXPECT_TRUE(text.IsActive());
    EXPECT_TRUE(text.IsInactive());
    text.SetActive(true);
    EXPECT_FALSE(text.IsInactive());
}

TEST_F(SVGalleyTextEditTest, ClampSelectionAndTheVisibleFocus)
{
    wrappertest::SetPage(text, 400, 400, false);
    Insert(text, u"abcdef");
    Select(text, 2, 5);
    gal_select_pair cut{3, 6};
    // Deletes in the engine itself, bypassing DeleteText, so that ClampSelection is what has to
    // bring the old selection 2-5 within the three characters left.
    gal_delete(text.GetGalleyRef(), &cut, 0);
    text.ClampSelection();
    EXPECT_LE(Selection().end, text.SVGalleyWrapper::GetTextSize());
    EXPECT_EQ(text.GetVisibleFocusPosition(), Selection().start);
}

TEST_F(SVGalleyTextEditTest, ClicksSelectAndPostSelectionChangedWhenTheSelectionMoved)
{
    wrappertest::SetPage(text, 400, 400, false);
    Insert(text, u"abcdef");
    Select(text, 3, 3);
    Watch(&text);
    // Press and release at the same point make a click without a drag. The caret goes from 3 to 0,
    // and the pair of calls may post one notification only.
    text.TrackClick({0, 0}, gal_mouse_down, 0);
    text.TrackClick({0, 0}, gal_mouse_up, 0);
    EXPECT_EQ(Selection(), (SVGenericRange<int>{0, 0, false}));
    EXPECT_EQ(Posted(), std::vector<std::string>{"Selection Changed"});
}

} // namespace
