#pragma once

#include "ui/textview/SCGalleyTextView.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

class QUrl;

// The editor of a script note's body (in the note's popover, and wherever else a note body is
// edited): a text view over the body's text that brings, because no menu bar reaches a popup,
// its own keys and menu for what a note's body needs:
// - six character styles by their keys and in its own Style menu, checked for the selection (or
//   the typing style at the caret): Bold (Ctrl+B, 402), Italic (Ctrl+I, 403), Underline (Ctrl+U,
//   404), Strikeout (Ctrl+Shift+X, 1903), ALL CAPS (Ctrl+K, 1906) and Clear Styles (Ctrl+T, 401).
//   ALL CAPS is a style of the characters, which keep their own case: switching it off, or
//   clearing the styles, gives the text back as it was typed, and undo restores the style;
// - a placeholder drawn in grey while the body is empty;
// - Return starts a new line with plain typing style; Tab and Shift+Tab move the focus on and
//   insert nothing;
// - Cut (Ctrl+X), Copy (Ctrl+C) and Paste (Ctrl+V), also in its context menu with the style menu
//   and, when the selection is one word, the spelling entries. Copy puts the selection on the
//   clipboard as the program's script text, RTF and plain text; paste takes RTF through the
//   program's bounded RTF reader, starts a paste of several lines on a new line when the caret's
//   line holds text, and pastes a link as its address;
// - Ctrl+click on an address opens it, only when it is an http, https or mailto address.
class SCNoteBodyEditor : public SCGalleyTextView {
public:
    struct StyleCommand {
        int tag;
        const char* title;
        const char* keys;
        std::uint64_t bit; // 0 for Clear Styles
    };
    static constexpr int kClearStyles = 401;
    static constexpr std::array<StyleCommand, 6> kStyleCommands{{
        {402, "Bold", "Ctrl+B", 1},
        {403, "Italic", "Ctrl+I", 2},
        {404, "Underline", "Ctrl+U", 4},
        {1903, "Strikeout", "Ctrl+Shift+X", 2048},
        {1906, "ALL CAPS", "Ctrl+K", 0x8000},
        {kClearStyles, "Clear Styles", "Ctrl+T", 0},
    }};
    static constexpr int kCutCommand = 12;
    static constexpr int kCopyCommand = 13;
    static constexpr int kPasteCommand = 14;
    static constexpr int kIgnoreCommand = 10000;
    // The placeholder's grey (0xA4A4 in each 16-bit channel).
    static constexpr int kPlaceholderGrey = 0xA4;
    using LinkOpener = std::function<void(const QUrl&)>;

    explicit SCNoteBodyEditor(QWidget* parent = nullptr);

    void SetPlaceholder(const QString& text);
    const QString& GetPlaceholder() const { return mPlaceholder; }
    bool IsPlaceholderShown() const;

    // Whether the style is on for the selection (the typing style at a caret).
    bool IsStyleOn(int tag) const;
    // Switches the style over the selection (at a caret: the typing style); Clear Styles switches
    // every style off.
    void ApplyStyle(int tag);
    void Cut();
    void Copy();
    void Paste();

    // Opens an address, only an http, https or mailto one; false for any other.
    bool OpenAddress(const QString& address) const;
    // The whitespace-delimited text around the offset (an address as typed or pasted).
    QString AddressAt(int offset) const;
    static void SetLinkOpener(LinkOpener opener);

protected:
    bool PreProcessKeyDown(const QKeyEvent& event) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The style command of the key, or 0.
    static int StyleTagForKey(const QKeyEvent& event);
    // The typing style at the caret becomes plain.
    void PlainTypingStyle();
    void MoveFocus(bool forward);
    void ShowContextMenu(const QPoint& point);
    void RunMenuCommand(int tag);
    // Whether the caret's paragraph holds anything but blanks.
    bool CaretLineHasText() const;

    QString mPlaceholder;
};
