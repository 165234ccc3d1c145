/*
 * Chooses the status line's text from the modifier keys held and the hints of its source. Debug
 * readouts for three-key combinations come first, then the hint of the command or option key, and
 * last the element hint. A single space stands for nothing to say and lets the next choice have
 * its turn.
 */
#include "model/windows/SVStatusCaption.h"

namespace {

// Real captions start with a space or are longer, so " " counts as empty while " 5" does not.
bool IsEmptyCaption(const std::string& caption)
{
    return caption.size() < 2;
}

std::string Parenthesised(const SVGenericPoint<int>& point)
{
    return "(" + std::to_string(point.x) + ",\t" + std::to_string(point.y) + ")";
}

} // namespace

SVStatusCaption::SVStatusCaption(const SVModifierSource& modifiers, const SVStatusCaptionSource& source)
    : mModifiers(modifiers), mSource(source)
{
}

std::string SVStatusCaption::Build() const
{
    std::string caption = BuildStatusAreaCaption();
    if (IsEmptyCaption(caption))
        caption = mSource.GetElementHint();
    return caption;
}

SVStatusCaption::Held SVStatusCaption::ReadHeld() const
{
    return {mModifiers.IsModifierKeyDown(SVModifierSource::kCommandKey),
            mModifiers.IsModifierKeyDown(SVModifierSource::kOptionKey),
            mModifiers.IsModifierKeyDown(SVModifierSource::kShiftKey),
            mModifiers.IsModifierKeyDown(SVModifierSource::kControlKey)};
}

std::string SVStatusCaption::BuildDebugCaption() const
{
    return DebugCaption(ReadHeld());
}

std::string SVStatusCaption::DebugCaption(const Held& held) const
{
    // The order decides when all four keys are held: the selection start wins over the scroll
    // values and the pointer locations.
    if (held.command && held.option && held.shift)
        return " " + std::to_string(mSource.GetSelectionStart());
    if (held.command && held.option && held.control) {
        const SVGenericPoint<int> scroll = mSource.GetScrollValues();
        return " " + std::to_string(scroll.x) + "," + std::to_string(scroll.y);
    }
    if (held.shift && held.option && held.control)
        return "Screen Location" + Parenthesised(mSource.GetPointerOnScreen()) + "\tWindow Location" +
               Parenthesised(mSource.GetPointerInWindow());
    return " ";
}

std::string SVStatusCaption::BuildStatusAreaCaption() const
{
    // The keys are read once, so the debug test and the hints below judge the same combination.
    const Held held = ReadHeld();
    std::string debug = DebugCaption(held);
    if (!IsEmptyCaption(debug))
        return debug;
    std::string caption = " ";
    // Command goes before option: with both held, and neither shift nor control, the command hint
    // shows. Option with control alone adds nothing, so Build falls back to the element hint.
    if (held.command && !held.control)
        caption += mSource.GetCommandKeyHint();
    else if (held.command && held.control)
        caption += mSource.GetCommandControlKeyHint();
    else if (held.option && !held.control)
        caption += mSource.GetOptionKeyHint(held.shift, false, true);
    return caption;
}

bool SVStatusCaption::Update(std::string& shown) const
{
    std::string caption = Build();
    // An unchanged caption leaves the string untouched, and false tells the caller that no redraw
    // is needed.
    if (caption == shown)
        return false;
    shown = std::move(caption);
    return true;
}
