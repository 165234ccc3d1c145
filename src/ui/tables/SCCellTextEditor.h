#pragma once

#include "platform/commands/SCCommandValidator.h"
#include "platform/commands/SCResponder.h"

#include <QTextEdit>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

class QMenu;
class SVAttributedString;

// The editor of a text cell of a navigator table: rich text with its own undo, spelling as you
// type when the application's switch is on, and the six style commands of its "Style" menu
// (SCTextCellMenuDelegate). Each style is on or off for the edit: the states start from the
// cell's style (MarkStyles), a command turns its state over and applies the new state to the
// selection (with nothing selected, to what is typed next), and every character typed takes
// the styles that are on. ALL CAPS changes the characters themselves: on upper-cases them, off
// lower-cases them (the case they had is not kept). Clear Styles turns off every style that is
// on, applying each one's off form.
//
// While it has the focus it is the first responder of the command road: the main menu's style
// items, Cut, Copy, Paste, Select All, Undo and Redo run on it and show its states; the Format
// menu's other character styles are disabled; every other command goes on to the responders
// behind the editor. The editor remembers the key of the row and the column it was opened on.
// A failure inside its handlers is logged, never let through Qt.
class SCCellTextEditor : public QTextEdit, public SCResponder, public SCCommandValidator {
    Q_OBJECT
public:
    static constexpr int kCutCommand = 12;
    static constexpr int kCopyCommand = 13;
    static constexpr int kPasteCommand = 14;
    static constexpr int kSelectAllCommand = 16;
    static constexpr int kUndoCommand = 11;
    static constexpr int kRedoCommand = 28;

    explicit SCCellTextEditor(QWidget* parent = nullptr);
    ~SCCellTextEditor() override;

    // Shows the text with its formats, every character at the editor's font size, the whole
    // text selected (a cell holding only "\r" gets the caret at the start instead).
    void SetCellText(const SVAttributedString& text);
    // The text as edited, with its formats; no run carries a font size.
    SVAttributedString GetCellText() const;

    void SetRowKey(std::string key) { mRowKey = std::move(key); }
    const std::string& GetRowKey() const { return mRowKey; }
    void SetColumnId(std::string id) { mColumnId = std::move(id); }
    const std::string& GetColumnId() const { return mColumnId; }
    // Whether the cell's text was set (the editor takes it once, so that a redisplay of the
    // table never replaces what the writer typed).
    bool HasCellText() const { return mLoaded; }

    bool IsStyleOn(int tag) const;
    // Turns on the style of every bit set (1, 2, 4, 0x800, 0x8000); never turns one off.
    void MarkStyles(std::uint64_t bits);
    // The style command of the tag, as its menu item runs it.
    void SetStyle(int tag);

    // The context menu: the standard one cut to Cut, Copy, Paste and the "Style" sub-menu.
    QMenu* CreateCellContextMenu();

    // The command road.
    bool RespondsToAction(std::string_view action) const override;
    bool PerformAction(std::string_view action, SVCommandUIObject& sender) override;
    bool ValidateUserInterfaceItem(SVCommandUIObject& item) override;
    void UpdateCommand(SVCommandUIObject& item) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Applies the state of the style to the range of the cursor (or the typing format).
    void ApplyStyle(int tag, bool on, QTextCursor& cursor);
    // Replaces the text of the cursor's selection by its upper- or lower-case form, keeping the
    // formats, and selects it again.
    void ChangeCase(QTextCursor& cursor, bool upper);
    // The responder after the editor that implements the action; null when none.
    SCResponder* NextTarget(std::string_view action) const;
    void Guarded(const char* what, const std::function<void()>& body);

    std::map<int, bool> mStates;
    std::string mRowKey;
    std::string mColumnId;
    bool mLoaded = false;
};
