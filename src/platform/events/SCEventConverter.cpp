/*
 * Turns Qt's key and mouse events into SVKeyEvent and SVMouseEvent. A key event goes through
 * ToKey, which settles on a named, function, keypad or character key, and then gains its typed
 * text and its unshifted text. These conversions keep no state between calls. NoteKeyTransition is
 * separate: it records presses and releases in the shared SVTypingState. SCModifierKeys answers
 * questions about the live keyboard and mouse, and InstallModifierKeys registers it.
 */
#include "platform/events/SCEventConverter.h"

#include "core/services/loop/SVTypingState.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QString>

#include <array>
#include <memory>

namespace {

struct NamedKey {
    int qtKey;
    char16_t character;
    std::uint16_t platformKeyCode;
};

// Tab and Backtab share one entry's values, so only the shift flag can tell them apart afterwards.
// Return and Enter stay distinct in both character and code.
constexpr std::array<NamedKey, 15> kNamedKeys = {{
    {Qt::Key_Up, 0x1E, 126},
    {Qt::Key_Down, 0x1F, 125},
    {Qt::Key_Left, 0x1C, 123},
    {Qt::Key_Right, 0x1D, 124},
    {Qt::Key_Return, 0x0D, 36},
    {Qt::Key_Enter, 0x03, 76},
    {Qt::Key_Backspace, 0x08, 51},
    {Qt::Key_Delete, 0x7F, 117},
    {Qt::Key_Tab, 0x09, 48},
    {Qt::Key_Backtab, 0x09, 48},
    {Qt::Key_Escape, 0x1B, 53},
    {Qt::Key_Home, 0x01, 115},
    {Qt::Key_End, 0x04, 119},
    {Qt::Key_PageUp, 0x0B, 116},
    {Qt::Key_PageDown, 0x0C, 121},
}};

// Indexed by the distance from F1, and not in numeric order: F5 is index 4, code 96.
constexpr std::array<std::uint16_t, 15> kFunctionKeyCodes = {122, 120, 99,  118, 96,  97,  98, 100,
                                                             101, 109, 103, 111, 105, 107, 113};
// Indexed by the digit. The codes skip 90, so 7 gives 89 but 8 gives 91; adding the digit to 82
// would not do.
constexpr std::array<std::uint16_t, 10> kKeypadDigitCodes = {82, 83, 84, 85, 86, 87, 88, 89, 91, 92};

bool IsControlCharacter(char32_t c) { return c < 0x20 || c == 0x7F; }

// Returns 0 for empty text, which callers take as "no character". A surrogate pair is joined into
// one code point; an unpaired surrogate comes back as it is.
char32_t FirstCodePoint(const QString& text) {
    if (text.isEmpty())
        return 0;
    const char16_t first = text.at(0).unicode();
    if (QChar::isHighSurrogate(first) && text.size() > 1 && QChar::isLowSurrogate(text.at(1).unicode()))
        return QChar::surrogateToUcs4(first, text.at(1).unicode());
    return first;
}

// The character of a printable Qt key as typed: letters in lower case unless Shift is held.
char32_t CharacterOfKey(int qtKey, Qt::KeyboardModifiers modifiers) {
    // Within this range Qt's key values equal Latin-1 character codes, so the cast below is
    // enough. Keys outside it have no character here.
    if (qtKey < Qt::Key_Space || qtKey > Qt::Key_ydiaeresis)
        return 0;
    char32_t c = static_cast<char32_t>(qtKey);
    if (c >= U'A' && c <= U'Z' && !(modifiers & Qt::ShiftModifier))
        c = c - U'A' + U'a';
    return c;
}

// The keys of the digit row by the hardware key codes of the X11 and Wayland platforms (the
// Linux input codes plus 8), "1" to "9" then "0": the same physical keys on every layout.
constexpr quint32 kDigitRowFirstScanCode = 10;
constexpr quint32 kDigitRowLastScanCode = 19;

// Scan codes are numbered differently on other platforms, where the digit row range would match
// unrelated keys. The prefix test also accepts variants such as "wayland-egl".
bool HasLinuxScanCodes() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}

// The shifted characters of the US layout and the characters of their keys without Shift.
constexpr char kShifted[] = "~!@#$%^&*()_+{}|:\"<>?";
constexpr char kUnshifted[] = "`1234567890-=[]\\;',./";
// The two strings are parallel, so an index found in the first must be valid in the second: "!"
// and "1" are both at index 1.
static_assert(sizeof(kShifted) == sizeof(kUnshifted));

} // namespace

std::string SCEventConverter::UnshiftedText(const SVKey& key, Qt::KeyboardModifiers modifiers, quint32 scanCode) {
    if (!key.IsCharacter() || key.GetText().empty())
        return {};
    // Tested before Shift because some layouts type digits only with Shift: a French key that
    // types "&" still answers "1". Code 10 gives (0 + 1) % 10 = 1, and code 19 gives 10 % 10 = 0.
    if (scanCode >= kDigitRowFirstScanCode && scanCode <= kDigitRowLastScanCode && HasLinuxScanCodes()) {
        const quint32 digit = (scanCode - kDigitRowFirstScanCode + 1) % 10;
        return std::string(1, static_cast<char>('0' + digit));
    }
    if (!modifiers.testFlag(Qt::ShiftModifier))
        return {};
    const std::string& text = key.GetText();
    // The table and the letter case below cover single-byte characters only; longer text has no
    // unshifted form here.
    if (text.size() != 1)
        return {};
    const char c = text[0];
    if (c >= 'A' && c <= 'Z')
        return std::string(1, static_cast<char>(c - 'A' + 'a'));
    for (std::size_t i = 0; kShifted[i] != 0; ++i) {
        if (kShifted[i] == c)
            return std::string(1, kUnshifted[i]);
    }
    return {};
}

SVModifierFlags SCEventConverter::ToModifierFlags(Qt::KeyboardModifiers modifiers) {
    SVModifierFlags flags;
    // Qt's ControlModifier is the Ctrl key on Linux and the Command key on macOS, so shortcuts
    // follow each platform's habit. The physical Control key of macOS arrives as MetaModifier.
    flags.command = modifiers.testFlag(Qt::ControlModifier);
    flags.option = modifiers.testFlag(Qt::AltModifier);
    flags.shift = modifiers.testFlag(Qt::ShiftModifier);
    flags.control = modifiers.testFlag(Qt::MetaModifier);
    return flags;
}

bool SCEventConverter::IsModifierKey(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch:
        return true;
    default:
        return false;
    }
}

SVKey SCEventConverter::ToKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
    // Named keys go first because Qt often gives them control characters as text, which the
    // character path below would handle differently.
    for (const NamedKey& named : kNamedKeys) {
        if (named.qtKey == qtKey)
            return SVKey(named.character, named.platformKeyCode);
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F15)
        return SVKey(0x10, kFunctionKeyCodes[static_cast<std::size_t>(qtKey - Qt::Key_F1)]);
    // Without the keypad modifier a digit falls through to the character path and gets key code 0.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9 && modifiers.testFlag(Qt::KeypadModifier)) {
        const auto digit = static_cast<std::size_t>(qtKey - Qt::Key_0);
        return SVKey(static_cast<char32_t>(U'0' + digit), kKeypadDigitCodes[digit]);
    }
    if (IsModifierKey(qtKey))
        return SVKey();
    // With command or control held the text is often a control character: the key tells which
    // character was typed.
    char32_t character = FirstCodePoint(text);
    // Ctrl+C arrives as text 0x03 with Key_C and becomes "c", or "C" with Shift held. If the key
    // has no printable character either, a control character from the text is kept.
    if (character == 0 || IsControlCharacter(character)) {
        if (const char32_t fromKey = CharacterOfKey(qtKey, modifiers))
            character = fromKey;
    }
    if (character == 0)
        return SVKey();
    return SVKey(character, 0);
}

SVKeyEvent SCEventConverter::ToKeyEvent(const QKeyEvent& event) {
    const SVModifierFlags flags = ToModifierFlags(event.modifiers());
    const SVKey key = ToKey(event.key(), event.modifiers(), event.text());
    // A character key carries what was typed; a named key its own character.
    std::string characters = key.GetText();
    if (key.IsCharacter()) {
        const QString text = event.text();
        const char32_t first = FirstCodePoint(text);
        // The whole text is taken, which may be longer than the one code point the key holds. For
        // Ctrl+S the text is a control character, so the key's own "s" stays.
        if (first != 0 && !IsControlCharacter(first))
            characters = text.toStdString();
    }
    SVKeyEvent converted(flags.command, flags.option, flags.shift, SVEvent::GetCurrentTicks(), std::move(characters),
                         flags.control, key);
    converted.SetUnshiftedText(UnshiftedText(key, event.modifiers(), event.nativeScanCode()));
    return converted;
}

std::int32_t SCEventConverter::ToButton(Qt::MouseButton button) {
    switch (button) {
    case Qt::RightButton:
        return SVMouseEvent::kRightButton;
    case Qt::MiddleButton:
        return SVMouseEvent::kMiddleButton;
    case Qt::BackButton:
        return SVMouseEvent::kBackButton;
    case Qt::ForwardButton:
        return SVMouseEvent::kForwardButton;
    // Move events carry NoButton and so also report the left button; their derived click count of
    // 0 sets them apart from clicks.
    default:
        return SVMouseEvent::kLeftButton;
    }
}

SVMouseEvent SCEventConverter::ToMouseEvent(const QMouseEvent& event, int clickCount) {
    // A negative count asks for one derived from the event type. A caller that counts clicks
    // itself, for a triple click say, passes 3 and it is kept.
    if (clickCount < 0) {
        switch (event.type()) {
        case QEvent::MouseButtonDblClick:
            clickCount = 2;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            clickCount = 1;
            break;
        default:
            clickCount = 0;
            break;
        }
    }
    const SVModifierFlags flags = ToModifierFlags(event.modifiers());
    // Rounds to the nearest whole point: 10.6 becomes 11.
    const QPoint location = event.position().toPoint();
    return SVMouseEvent(flags.command, flags.option, flags.shift, SVEvent::GetCurrentTicks(), ToButton(event.button()),
                        SVGenericPoint<int>(location.x(), location.y()), clickCount);
}

void SCEventConverter::NoteKeyTransition(const QKeyEvent& event) {
    // A held key can produce repeated release and press pairs; counting them would make it look
    // released while still down.
    if (event.isAutoRepeat() || IsModifierKey(event.key()))
        return;
    const SVTypingState::Holder& typing = SVTypingState::GetInstance();
    if (!typing)
        return;
    if (event.type() == QEvent::KeyPress)
        typing->SetKeyReleased(false);
    else if (event.type() == QEvent::KeyRelease)
        typing->SetKeyReleased(true);
}

SVModifierFlags SCModifierKeys::GetCurrentModifiers() const {
    // Without a GUI application, as in a console tool, there is no keyboard to ask, so no modifier
    // is reported.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return {};
    // Queries the window system for the keys held now, whereas keyboardModifiers() would give the
    // state as of the last event received.
    return SCEventConverter::ToModifierFlags(QGuiApplication::queryKeyboardModifiers());
}

bool SCModifierKeys::IsMouseButtonDown() const {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    // Unlike the modifiers, this follows the mouse events Qt has already processed.
    return QGuiApplication::mouseButtons() != Qt::NoButton;
}

void sv::platform::InstallModifierKeys() {
    SVModifierKeys::SetCreator([] { return std::make_unique<SCModifierKeys>(); });
    SVModifierKeys::GetInstance(std::make_unique<SCModifierKeys>());
}
