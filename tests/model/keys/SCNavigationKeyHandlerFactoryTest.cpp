/*
 * Drives the navigation key handlers against a real text and checks the caret, the selection, the
 * scroll position and whether the key was consumed. Load turns a marked string into a text with a
 * selection and a pane over it, Press builds a key event, gets a handler for it from the factory
 * and runs it, and Show turns the result back into the marked notation. A preference chooses
 * between the word-style and the platform key table, so the tests set it before pressing keys.
 * Boundary moves are compared as marked strings, line and page moves as offsets and scroll
 * positions.
 */
#include "model/keys/KeysTestPane.h"

#include "core/services/prefs/SVPreferences.h"
#include "core/text/ranges/SVLineRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/GalleyTextViewTestSupport.h"
#include "model/galleytext/text/SVGalleyTextScroller.h"
#include "model/keys/SCNavigationKeyHandlerFactory.h"
#include "model/keys/SVKeyHandler.h"
#include "support/scoped/SVScopedPreferences.h"

#include "core/strings/SVEncodings.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>

namespace {

constexpr KeyMods kPlain{};
// The values follow the field order of KeyMods: command, option, shift, control.
constexpr KeyMods kCmd{true, false, false, false};
constexpr KeyMods kOpt{false, true, false, false};
constexpr KeyMods kShiftKey{false, false, true, false};
constexpr KeyMods kShiftCmd{true, false, true, false};
constexpr KeyMods kShiftOpt{false, true, true, false};

// "Hel|lo/World": "/" is a paragraph break, one "|" the caret, two the selection (anchor first).
struct Marked {
    std::u16string text;
    // Both offsets count UTF-16 units of text, with the bars already taken out.
    int anchor = 0;
    int moving = 0;
};

// Collects UTF-8 bytes in piece and converts them a stretch at a time, so a bar's offset is
// counted in UTF-16 units. "Hel|lo/World" gives an 11-unit text and a bar at 3. Scanning single
// bytes works for curly quotes too, because no byte of a multi-byte UTF-8 character can equal "|"
// or "/".
Marked Parse(const std::string& marked)
{
    Marked result;
    std::vector<int> bars;
    std::string piece;
    auto flush = [&] {
        result.text += sv::ToUTF16(piece);
        piece.clear();
    };
    for (const char c : marked) {
        if (c == '|') {
            // Has to come before the offset is taken, since the characters ahead of the bar are
            // not in result.text until then.
            flush();
            bars.push_back(static_cast<int>(result.text.size()));
        } else {
            piece.push_back(c == '/' ? '\r' : c);
        }
    }
    flush();
    // With one bar, front and back are the same, which gives a caret; with none the caret goes to
    // 0. Of two bars the later one is the moving end, so a marked selection runs forwards.
    result.anchor = bars.empty() ? 0 : bars.front();
    result.moving = bars.empty() ? 0 : bars.back();
    return result;
}

// Works from the ordered selection, so the direction is lost: a selection made backwards from 9 to
// 6 in "Hello world" shows as "Hello |wor|ld", just like one made forwards.
std::string Show(const SVGalleyText& text)
{
    const SVGenericRange<int> selection = text.GetRange(SVSelectionRangeSpec());
    std::u16string chars = text.GetText16(SVDocumentRangeSpec(), 0, 0, 0, 0);
    std::replace(chars.begin(), chars.end(), u'\r', u'/');
    // The end bar goes in first, because a bar at the start would shift the end by one. For 0 to 6
    // in "Hello world", inserting at 6 and then at 0 gives "|Hello |world".
    if (selection.end != selection.start)
        chars.insert(static_cast<std::size_t>(selection.end), 1, u'|');
    chars.insert(static_cast<std::size_t>(selection.start), 1, u'|');
    return sv::ToUTF8(chars);
}

class NavigationKeysTest : public GalleyEngineFixture {
protected:
    // A text 400 wide (about 40 characters a line) in a view 120 high.
    void Load(const std::string& marked, int height = 120)
    {
        const Marked parsed = Parse(marked);
        mText = viewtest::MakeText(parsed.text, 400, height);
        mText->SetSelection(SVRangeSpec(parsed.anchor, parsed.anchor), false);
        // The caret was set at the anchor, and extending by the distance then moves the other end
        // alone, so the anchor stays where the first bar stood.
        if (parsed.moving != parsed.anchor)
            mText->ExtendSelection(parsed.moving - parsed.anchor, false);
        // The pane keeps a reference to its text, so a new text needs a new pane.
        mPane = std::make_unique<KeysTestPane>(*mText);
    }
    // One factory serves a whole test while this value changes between presses, so the choice of
    // table must not be fixed when the factory is constructed.
    void SetMimicsWord(bool on) { SVPreferences().SetBool(SCNavigationKeyHandlerFactory::kMimicWordPreference, on); }
    bool Press(std::uint32_t key, KeyMods mods)
    {
        // The event is a temporary that lives to the end of this full expression, so it still
        // exists while the handler runs.
        return mFactory.CreateKeyHandler(mPane.get(), MakeNamedKey(key, mods))->HandleKey();
    }

    SVScopedPreferences mPreferences;
    SCNavigationKeyHandlerFactory mFactory;
    std::shared_ptr<SVGalleyText> mText;
    // Declared after mText so that it is destroyed first, as it refers to that text.
    std::unique_ptr<KeysTestPane> mPane;
};

} // namespace

// The word, paragraph and document boundaries of both key tables: the text before with its
// selection, the key, the text after, and whether the key was consumed.
TEST_F(NavigationKeysTest, WordsParagraphsAndTheDocumentUnderBothKeyTables)
{
    struct Case {
        const char* label;
        bool word;
        std::uint32_t key;
        KeyMods mods;
        const char* before;
        const char* after;
        bool consumed;
    };
    // The same key can give different results in the two tables: Option+Right from "|Hello world"
    // stops at 6, the next word's start, in word style, but at 5, the word's end, in platform
    // style. A row with false as its last value expects the text and selection unchanged. The
    // escaped bytes are curly quotes in UTF-8, which move as one run of punctuation, like the
    // three dots.
    const Case cases[] = {
        // Word style (Command or Option move by words, to the start of the next word).
        {"next word start", true, SVKey::kRightArrow, kOpt, "|Hello world", "Hello |world", true},
        {"next word from inside a word", true, SVKey::kRightArrow, kCmd, "He|llo  world", "Hello  |world", true},
        {"next word at a paragraph end", true, SVKey::kRightArrow, kOpt, "One|/Two", "One/|Two", true},

        {"next word over punctuation and blanks", true, SVKey::kRightArrow, kOpt, "Stop|.  Go", "Stop.  |Go", true},
        {"extend to the next word", true, SVKey::kRightArrow, kShiftCmd, "|Hello world", "|Hello |world", true},
        {"previous word from inside a word", true, SVKey::kLeftArrow, kCmd, "Hello wor|ld", "Hello |world", true},
        {"previous word over blanks", true, SVKey::kLeftArrow, kOpt, "Hello   |world", "|Hello   world", true},
        {"previous word at a paragraph start", true, SVKey::kLeftArrow, kOpt, "One/|Two", "One|/Two", true},
        {"previous word over punctuation", true, SVKey::kLeftArrow, kOpt, "Go...|", "Go|...", true},
        {"previous word over curly quotes", true, SVKey::kLeftArrow, kOpt, "Go\xE2\x80\x9D\xE2\x80\x9C|", "Go|\xE2\x80\x9D\xE2\x80\x9C", true},
        {"extend to the previous word", true, SVKey::kLeftArrow, kShiftOpt, "Hello wor|ld", "Hello |wor|ld", true},
        {"previous paragraph from inside one", true, SVKey::kUpArrow, kCmd, "One/Tw|o", "One/|Two", true},
        {"previous paragraph from a paragraph start", true, SVKey::kUpArrow, kOpt, "One/|Two", "|One/Two", true},
        {"previous paragraph at the document start", true, SVKey::kUpArrow, kCmd, "|One/Two", "|One/Two", false},
        {"next paragraph", true, SVKey::kDownArrow, kCmd, "O|ne/Two", "One/|Two", true},
        {"next paragraph from the last one", true, SVKey::kDownArrow, kCmd, "One/T|wo", "One/Two|", true},
        {"next paragraph end", true, SVKey::kDownArrow, kOpt, "O|ne/Two", "One|/Two", true},
        {"next paragraph end from a paragraph end", true, SVKey::kDownArrow, kOpt, "One|/Two", "One/Two|", true},
        {"next paragraph end at the document end", true, SVKey::kDownArrow, kOpt, "One/Two|", "One/Two|", false},
        {"extend over the paragraph", true, SVKey::kDownArrow, kShiftCmd, "O|ne/Two", "O|ne/|Two", true},
        {"extend to the paragraph end", true, SVKey::kDownArrow, kShiftOpt, "O|ne/Two", "O|ne|/Two", true},
        {"extend to the paragraph start", true, SVKey::kUpArrow, kShiftOpt, "One/Tw|o", "One/|Tw|o", true},
        {"document start", true, SVKey::kHome, kCmd, "One/Tw|o", "|One/Two", true},
        {"document end", true, SVKey::kEnd, kCmd, "O|ne/Two", "One/Two|", true},
        {"extend to the document start", true, SVKey::kHome, kShiftCmd, "One/Tw|o", "|One/Tw|o", true},
        // Platform style.
        {"next word end", false, SVKey::kRightArrow, kOpt, "|Hello world", "Hello| world", true},
        {"next word end from a word end", false, SVKey::kRightArrow, kOpt, "Hello| world", "Hello world|", true},
        {"extend to the next word end", false, SVKey::kRightArrow, kShiftOpt, "|Hello world", "|Hello| world", true},
        {"previous word", false, SVKey::kLeftArrow, kOpt, "Hello wor|ld", "Hello |world", true},
        {"line end", false, SVKey::kRightArrow, kCmd, "He|llo/x", "Hello|/x", true},
        {"line start", false, SVKey::kLeftArrow, kCmd, "x/Hel|lo", "x/|Hello", true},
        {"extend to the line end without its blanks", false, SVKey::kRightArrow, kShiftCmd, "He|llo  /x", "He|llo|  /x", true},
        {"document start by Command+Up", false, SVKey::kUpArrow, kCmd, "One/Tw|o", "|One/Two", true},
        {"document end by Command+Down", false, SVKey::kDownArrow, kCmd, "O|ne/Two", "One/Two|", true},
        {"extend to the document end", false, SVKey::kDownArrow, kShiftCmd, "O|ne/Two", "O|ne/Two|", true},
        {"next paragraph end by Option+Down", false, SVKey::kDownArrow, kOpt, "O|ne/Two", "One|/Two", true},
        {"Command+Home does nothing", false, SVKey::kHome, kCmd, "One/Tw|o", "One/Tw|o", false},
        {"Shift+Home selects to the document start", false, SVKey::kHome, kShiftKey, "One/Tw|o", "|One/Tw|o", true},
        {"Shift+End selects to the document end", false, SVKey::kEnd, kShiftKey, "O|ne/Two", "O|ne/Two|", true},
        // Both tables leave plain arrows to the engine.
        {"engine right", true, SVKey::kRightArrow, kPlain, "O|ne", "On|e", true},
        {"engine left", false, SVKey::kLeftArrow, kPlain, "O|ne", "|One", true},
        {"engine extends with Shift", true, SVKey::kRightArrow, kShiftKey, "O|ne", "O|n|e", true},
    };
    for (const Case& c : cases) {
        SetMimicsWord(c.word);
        Load(c.before);
        EXPECT_EQ(Press(c.key, c.mods), c.consumed) << c.label;
        EXPECT_EQ(Show(*mText), c.after) << c.label;
    }
}

// Home and End in the word table follow display lines: a line that wraps in a word or at a blank
// keeps the caret on it; Home returns to the line's start.
TEST_F(NavigationKeysTest, LineKeysStayOnTheDisplayLine)
{
    SetMimicsWord(true);
    // There is no "/" in this text, so it is one paragraph and its lines can end by wrapping
    // alone.
    Load("|alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron pi rho");
    const SVGenericRange<int> first = mText->GetRange(SVLineRangeSpec(SVRangeSpec(0)));
    ASSERT_GT(first.end, first.start);
    ASSERT_LT(first.end, mText->GetTextSize()) << "the paragraph must wrap";

    EXPECT_TRUE(Press(SVKey::kEnd, kPlain));
    const int end = mText->GetRange(SVSelectionRangeSpec()).start;
    // The offset first.end already belongs to the second line, so End has to stop one unit short
    // of it. The next check confirms this by asking which line the caret's offset falls in.
    EXPECT_EQ(end, first.end - 1);
    EXPECT_EQ(mText->GetRange(SVLineRangeSpec(SVRangeSpec(end))).start, first.start) << "still on the first line";

    // From inside the second line Home goes to its start, Shift+End selects to its end.
    mText->SetSelection(SVRangeSpec(first.end + 2, first.end + 2), false);
    EXPECT_TRUE(Press(SVKey::kHome, kPlain));
    EXPECT_EQ(mText->GetRange(SVSelectionRangeSpec()), (SVGenericRange<int>{first.end, first.end}));
    EXPECT_TRUE(Press(SVKey::kEnd, kShiftKey));
    const SVGenericRange<int> selected = mText->GetRange(SVSelectionRangeSpec());
    EXPECT_EQ(selected.start, first.end);
    // Looking up the line at the moving end shows that Shift+End did not slip to the third line.
    EXPECT_EQ(mText->GetRange(SVLineRangeSpec(SVRangeSpec(selected.end))).start, first.end);

    // A line that ends in a paragraph break: End stops before the break.
    Load("Sh|ort/next");
    EXPECT_TRUE(Press(SVKey::kEnd, kPlain));
    EXPECT_EQ(Show(*mText), "Short|/next");
}

// Page Up and Page Down: one page with the caret kept on screen, the document ends where the view
// cannot scroll further; the platform table only scrolls (Home and End too).
TEST_F(NavigationKeysTest, PageKeysScrollAPageAndStopAtTheDocumentEnds)
{
    std::string lines;
    for (int i = 0; i < 60; ++i)
        lines += "Line " + std::to_string(i) + "/";
    SetMimicsWord(true);
    Load("|" + lines, 100);
    SVGalleyTextScroller& scroller = *mText->GetScroller();
    // Without room to scroll, the page keys would have nothing to move and the checks below would
    // mean little.
    ASSERT_GT(scroller.GetMaxScroll().y, 0);

    EXPECT_TRUE(Press(SVKey::kPageUp, kPlain)) << "at the top";
    EXPECT_EQ(mText->GetRange(SVSelectionRangeSpec()).start, 0);

    EXPECT_TRUE(Press(SVKey::kPageDown, kPlain));
    const int afterOnePage = mText->GetRange(SVSelectionRangeSpec()).start;
    EXPECT_GT(scroller.GetScrollPosition().y, 0);
    EXPECT_GT(afterOnePage, 0);
    const SVGenericRange<int> shown = mText->GetRange(SVVisibleRangeSpec());
    EXPECT_GE(afterOnePage, shown.start);
    EXPECT_LE(afterOnePage, shown.end);

    EXPECT_TRUE(Press(SVKey::kPageDown, kShiftKey));
    const SVGenericRange<int> extended = mText->GetRange(SVSelectionRangeSpec());
    // Shift keeps the anchor where the first page move left the caret, and the moving end goes on
    // from there.
    EXPECT_EQ(extended.start, afterOnePage);
    EXPECT_GT(extended.end, afterOnePage);

    // Scrolls the view directly, without a key. With no page left below, the next Page Down has to
    // take the caret to the end of the text instead of scrolling.
    scroller.SetScrollPosition({0, scroller.GetMaxScroll().y});
    EXPECT_TRUE(Press(SVKey::kPageDown, kPlain)) << "at the bottom";
    // Checking the start is enough: it cannot lie beyond the selection's end, so a start at the
    // text size also proves that the extended selection has collapsed.
    EXPECT_EQ(mText->GetRange(SVSelectionRangeSpec()).start, mText->GetTextSize());

    // The platform table scrolls and leaves the caret alone.
    SetMimicsWord(false);
    mText->SetSelection(SVRangeSpec(10, 10), false);
    EXPECT_TRUE(Press(SVKey::kPageUp, kPlain));
    EXPECT_LT(scroller.GetScrollPosition().y, scroller.GetMaxScroll().y);
    EXPECT_TRUE(Press(SVKey::kHome, kPlain));
    EXPECT_EQ(scroller.GetScrollPosition().y, 0);
    EXPECT_TRUE(Press(SVKey::kEnd, kPlain));
    EXPECT_EQ(scroller.GetScrollPosition().y, scroller.GetMaxScroll().y);
    EXPECT_TRUE(Press(SVKey::kPageDown, kPlain));
    // The caret set at 10 has stayed there through all four keys. The last of them was pressed
    // with the view at the bottom and still counted as consumed.
    EXPECT_EQ(mText->GetRange(SVSelectionRangeSpec()), (SVGenericRange<int>{10, 10}));
}

// Every navigation of a pane tells "User Changed Selection" once, with the text as sender.
TEST_F(NavigationKeysTest, MovesTellTheSelectionChangedByTheWriter)
{
    SetMimicsWord(true);
    Load("|Hello world/Two");
    // Created after Load, so that setting up the selection there is not counted along with the two
    // key presses.
    viewtest::Recorder changed("User Changed Selection", mText.get());
    EXPECT_TRUE(Press(SVKey::kRightArrow, kOpt));
    EXPECT_TRUE(Press(SVKey::kDownArrow, kShiftCmd));
    EXPECT_EQ(changed.Count(), 2u);
    // A key outside the table gets a handler that does nothing.
    EXPECT_FALSE(mFactory.CreateKeyHandler(mPane.get(), MakeCharKey("a"))->HandleKey());
    // The factory still returned a handler for the letter, as the call through it shows, and the
    // count has not moved because that handler changed no selection.
    EXPECT_EQ(changed.Count(), 2u);
}
