/*
 * Types into a cell editor, switches styles by command and by key, and reads the result back as an
 * attributed string whose runs hold the style bits. The tests rely on SetCellText leaving the
 * whole text selected, so they move the cursor themselves when they need a part of it or only a
 * caret. Commands are named by tags such as 402 for Bold, while the text stores bits, such as 1
 * for bold and 4 for underline. One test counts the spelling marks, and the last one follows the
 * notifications of a separate text field as the focus comes and goes.
 */
#include "ui/tables/SCCellTextEditor.h"

#include "model/spelling/SpellTestSupport.h"
#include "support/recording/SVRecordingObserver.h"
#include "support/scoped/SVScopedPreferences.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/strings/SVSpellCheckEngine.h"
#include "core/text/formats/SVAttributedString.h"
#include "core/text/formats/SVFontDesc.h"
#include "ui/tables/SCNavigatorTextField.h"
#include "ui/tables/SCTextCellMenuDelegate.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The style bits a run of the text holding the UTF-16 offset defines as on.
std::uint64_t StylesAt(const SVAttributedString& text, int offset)
{
    // A run covers its start but not its end, so an offset where two runs meet belongs to the
    // second. Only bits that the run also declares valid count: style 5 with valid bits 1 gives 1.
    // An offset that no run covers gives 0.
    for (const SVAttributeRun& run : text.GetRuns()) {
        if (run.range.start <= offset && offset < run.range.end)
            return run.desc.GetStyle() & run.desc.GetValidStyles();
    }
    return 0;
}

void Select(SCCellTextEditor& editor, int from, int to)
{
    // textCursor() returns a copy, so the change takes effect only when it is set back. The anchor
    // stays at from and the caret ends at to.
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
}

void CaretAtEnd(SCCellTextEditor& editor)
{
    // Moving without KeepAnchor also drops the selection, so typing adds to the text instead of
    // replacing it.
    QTextCursor cursor = editor.textCursor();
    cursor.movePosition(QTextCursor::End);
    editor.setTextCursor(cursor);
}

class CellTextEditorTest : public testing::Test {
protected:
    void SetUp() override
    {
        editor = std::make_unique<SCCellTextEditor>();
        editor->resize(200, 40);
        editor->show();
        editor->activateWindow();
        editor->setFocus();
    }

    // Declared before the editor, so it is destroyed after it and the editor never outlives the
    // scoped preferences.
    SVScopedPreferences preferences;
    std::unique_ptr<SCCellTextEditor> editor;
};

} // namespace

TEST_F(CellTextEditorTest, ContextMenuIsCutCopyPasteAndTheStyleMenu)
{
    editor->SetCellText(SVAttributedString(std::string("Kitchen")));
    // Marks the style as on without running a command, which is why Italic alone is expected to be
    // checked below.
    editor->MarkStyles(2); // italic
    const std::unique_ptr<QMenu> menu(editor->CreateCellContextMenu());
    std::vector<QString> names;
    for (QAction* action : menu->actions()) {
        // A submenu is listed by its title and a plain action by its object name; separators are
        // left out here.
        if (!action->isSeparator())
            names.push_back(action->menu() ? action->text() : action->objectName());
    }
    EXPECT_EQ(names, (std::vector<QString>{"edit-cut", "edit-copy", "edit-paste", "Style"}));
    QMenu* styles = SCTextCellMenuDelegate::FindStyleMenu(menu.get());
    ASSERT_NE(styles, nullptr);
    EXPECT_EQ(menu->actions().back()->data().toInt(), 5002);
    struct Entry {
        QString title;
        int tag;
        QString keys;
        bool checked;
    };
    // Separators are kept in this list as "-", so their place among the entries is checked as
    // well.
    std::vector<Entry> entries;
    for (QAction* action : styles->actions()) {
        if (action->isSeparator())
            entries.push_back({"-", 0, {}, false});
        else
            entries.push_back(
                {action->text(), action->data().toInt(), action->shortcut().toString(), action->isChecked()});
    }
    const std::vector<Entry> expected{
        {"Bold", 402, "Ctrl+B", false},        {"Italic", 403, "Ctrl+I", true},
        {"Underline", 404, "Ctrl+U", false},   {"Strike Out", 1903, "Ctrl+Shift+X", false},
        {"ALL CAPS", 1906, "Ctrl+K", false},   {"-", 0, {}, false},
        {"Clear Styles", 401, "Ctrl+T", false}};
    // Must stop the test on a mismatch, because the loop indexes both lists by the length of the
    // expected one.
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t at = 0; at < expected.size(); ++at) {
        EXPECT_EQ(entries[at].title, expected[at].title) << at;
        EXPECT_EQ(entries[at].tag, expected[at].tag) << at;
        EXPECT_EQ(entries[at].keys, expected[at].keys) << at;
        EXPECT_EQ(entries[at].checked, expected[at].checked) << at;
    }
    // Building again keeps one "Style" menu.
    SCTextCellMenuDelegate::BuildCellStyleMenu(menu.get(), *editor);
    // Cut, copy, paste, Style and one separator make five; a second Style menu would raise the
    // count.
    EXPECT_EQ(menu->actions().size(), 5);
}

TEST_F(CellTextEditorTest, StylesApplyToTheSelectionAndTurnOff)
{
    editor->SetCellText(SVAttributedString(std::string("Hello world")));
    // The whole text is selected when the editor opens.
    EXPECT_EQ(editor->textCursor().selectedText(), QString("Hello world"));
    // Offsets 6 to 11 are "world", so offset 0 below lies outside the styled part and offset 8,
    // the "r", inside it.
    Select(*editor, 6, 11);
    editor->SetStyle(SCTextCellMenuDelegate::kBold);
    editor->SetStyle(SCTextCellMenuDelegate::kUnderline);
    EXPECT_TRUE(editor->IsStyleOn(402));
    SVAttributedString edited = editor->GetCellText();
    EXPECT_EQ(edited.GetText(), "Hello world");
    EXPECT_EQ(StylesAt(edited, 0) & 5, 0u);
    // The mask 5 is bold (1) plus underline (4), so both styles must be there together.
    EXPECT_EQ(StylesAt(edited, 8) & 5, 5u);
    // The runs carry the styles only: none may define a font size for the text.
    for (const SVAttributeRun& run : edited.GetRuns())
        EXPECT_FALSE(run.desc.IsSizeValid());
    // Bold again is unbold; Clear Styles turns the underline off too.
    editor->SetStyle(SCTextCellMenuDelegate::kBold);
    // The string is a copy made at the time of the call, so it has to be fetched again after each
    // command.
    edited = editor->GetCellText();
    // Taking bold away leaves 5 - 1 = 4, the underline alone.
    EXPECT_EQ(StylesAt(edited, 8) & 5, 4u);
    editor->SetStyle(SCTextCellMenuDelegate::kClearStyles);
    EXPECT_FALSE(editor->IsStyleOn(404));
    EXPECT_EQ(StylesAt(editor->GetCellText(), 8) & 5, 0u);
}

TEST_F(CellTextEditorTest, TypingTakesTheStylesThatAreOn)
{
    editor->SetCellText(SVAttributedString(std::string("ab")));
    // Without this "ab" would still be selected, and the key would make it bold and the typing
    // replace it.
    CaretAtEnd(*editor);
    // With nothing selected the command only turns its state on: the next character is bold.
    QTest::keyClick(editor.get(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(editor->IsStyleOn(402));
    EXPECT_EQ(StylesAt(editor->GetCellText(), 1) & 1, 0u);
    QTest::keyClicks(editor.get(), "cd");
    const SVAttributedString edited = editor->GetCellText();
    EXPECT_EQ(edited.GetText(), "abcd");
    // "b" at offset 1 stays plain although the new text was typed right behind it; "c" and "d" at
    // 2 and 3 are bold.
    EXPECT_EQ(StylesAt(edited, 1) & 1, 0u);
    EXPECT_EQ(StylesAt(edited, 2) & 1, 1u);
    EXPECT_EQ(StylesAt(edited, 3) & 1, 1u);
}

// ALL CAPS changes the characters: on upper-cases, off lower-cases, and the case the text had
// is not kept ("McDonald" comes back as "mcdonald").
TEST_F(CellTextEditorTest, AllCapsChangesTheCharacters)
{
    editor->SetCellText(SVAttributedString(std::string("Meet McDonald")));
    // Offsets 5 to 13 are the eight letters of "McDonald". It is made bold first, so that the
    // check after the change of case can tell whether the formats survived.
    Select(*editor, 5, 13);
    editor->SetStyle(SCTextCellMenuDelegate::kBold);
    editor->SetStyle(SCTextCellMenuDelegate::kAllCaps);
    EXPECT_EQ(editor->GetCellText().GetText(), "Meet MCDONALD");
    // The word must still be selected after its characters were exchanged, as the second ALL CAPS
    // command below works on that selection.
    EXPECT_EQ(editor->textCursor().selectedText(), QString("MCDONALD"));
    // The formats stay with the characters.
    EXPECT_EQ(StylesAt(editor->GetCellText(), 6) & 1, 1u);
    editor->SetStyle(SCTextCellMenuDelegate::kAllCaps);
    EXPECT_EQ(editor->GetCellText().GetText(), "Meet mcdonald");
    // Typed with ALL CAPS on, letters come in upper case; Clear Styles lower-cases the selection.
    CaretAtEnd(*editor);
    QTest::keyClick(editor.get(), Qt::Key_K, Qt::ControlModifier);
    QTest::keyClicks(editor.get(), " jr");
    EXPECT_EQ(editor->GetCellText().GetText(), "Meet mcdonald JR");
    Select(*editor, 0, 4);
    editor->SetStyle(SCTextCellMenuDelegate::kClearStyles);
    // Only "Meet" was selected, so "JR" keeps its capitals.
    EXPECT_EQ(editor->GetCellText().GetText(), "meet mcdonald JR");
    EXPECT_FALSE(editor->IsStyleOn(1906));
}

TEST_F(CellTextEditorTest, StrikeOutByItsKeysAndCaretCell)
{
    // A cell holding only a carriage return opens with the caret at the start.
    editor->SetCellText(SVAttributedString(std::string("\r")));
    EXPECT_FALSE(editor->textCursor().hasSelection());
    // Ordinary text is selected as a whole again, so the keys strike out all of "Rain" at once.
    editor->SetCellText(SVAttributedString(std::string("Rain")));
    QTest::keyClick(editor.get(), Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(editor->IsStyleOn(1903));
    // Strike out is the bit 0x800, a different number from its command tag 1903.
    EXPECT_EQ(StylesAt(editor->GetCellText(), 0) & 0x800, 0x800u);
    EXPECT_EQ(editor->GetCellText().GetText(), "Rain");
}

TEST_F(CellTextEditorTest, MisspellingsAreMarkedOnlyWhileTheSwitchIsOn)
{
    spelltest::UseHunspell();
    auto misspelled = [&] {
        int marked = 0;
        for (QTextBlock block = editor->document()->begin(); block.isValid(); block = block.next()) {
            // The marks are read from the layouts' extra formats, which are drawn over the text
            // and are no part of the document's own character formats. Lengths are added up, so
            // the result is a number of characters, not of words.
            for (const QTextLayout::FormatRange& range : block.layout()->formats())
                marked += range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline ? range.length : 0;
        }
        return marked;
    };
    SVSpellCheckEngine engine;
    // The switch set through this local engine has to reach the editor, which was never given the
    // object.
    engine.SetCheckAsYouType(true);
    editor->SetCellText(SVAttributedString(std::string("The kitchn door")));
    // "kitchn" is the one unknown word and has six letters.
    EXPECT_EQ(misspelled(), 6);
    engine.SetCheckAsYouType(false);
    // The text is set again so that it is looked at anew with the switch off.
    editor->SetCellText(SVAttributedString(std::string("The kitchn door")));
    EXPECT_EQ(misspelled(), 0);
    // The switch and the engine are shared beyond this test, so both are put back.
    engine.SetCheckAsYouType(true);
    SVAbstractSingleton<SVSpellCheckEngineImp>::Reset();
}

TEST(NavigatorTextFieldTest, PostsTheStartAndTheEndOfEditing)
{
    SVRecordingObserver::Log log;
    SVRecordingObserver observer("field", &log);
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    centre.AddObserver(&observer, SCNavigatorTextField::kBeginEditing);
    centre.AddObserver(&observer, SCNavigatorTextField::kFinishedEditing);
    QWidget window;
    auto* field = new SCNavigatorTextField(&window);
    auto* other = new QLineEdit(&window);
    other->move(0, 40);
    window.show();
    window.activateWindow();
    // A widget gets the keyboard focus only in the active window, so this wait has to come before
    // the focus is asked for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isActiveWindow(); }));
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }));
    // While edited the field draws its ring in the highlight colour.
    const QImage ring = field->grab().toImage();
    const QColor highlight = field->palette().color(QPalette::Highlight);
    // One pixel in from the left edge, at half height, lies on the ring; the same spot is read
    // again once the focus has gone.
    EXPECT_EQ(ring.pixelColor(1, ring.height() / 2).rgb(), highlight.rgb());
    other->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return other->hasFocus(); }));
    EXPECT_NE(field->grab().toImage().pixelColor(1, ring.height() / 2).rgb(), highlight.rgb());
    // The observer is a local object and must be taken off the centre before it is destroyed.
    centre.RemoveObserver(&observer, std::string());
    // One notice for each end of the editing; the entries are indexed below, so a shorter log has
    // to stop here.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].name, "Text begin editing");
    EXPECT_EQ(log[1].name, "Text finished editing");
    EXPECT_EQ(log[0].sender, nullptr);
}
