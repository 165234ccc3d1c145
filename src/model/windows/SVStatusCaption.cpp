#include "model/windows/SVStatusCaption.h"

namespace {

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

std::string SVStatusCaption::BuildDebugCaption() const
{
    const bool command = mModifiers.IsModifierKeyDown(SVModifierSource::kCommandKey);
    const bool option = mModifiers.IsModifierKeyDown(SVModifierSource::kOptionKey);
    const bool shift = mModifiers.IsModifierKeyDown(SVModifierSource::kShiftKey);
    const bool control = mModifiers.IsModifierKeyDown(SVModifierSource::kControlKey);
    if (command && option && shift)
        return " " + std::to_string(mSource.GetSelectionStart());
    if (command && option && control) {
        const SVGenericPoint<int> scroll = mSource.GetScrollValues();
        return " " + std::to_string(scroll.x) + "," + std::to_string(scroll.y);
    }
    if (shift && option && control)
        return "Screen Location" + Parenthesised(mSource.GetPointerOnScreen()) + "\tWindow Location" +
               Parenthesised(mSource.GetPointerInWindow());
    return " ";
}

std::string SVStatusCaption::BuildStatusAreaCaption() const
{
    std::string debug = BuildDebugCaption();
    if (!IsEmptyCaption(debug))
        return debug;
    const bool command = mModifiers.IsModifierKeyDown(SVModifierSource::kCommandKey);
    const bool option = mModifiers.IsModifierKeyDown(SVModifierSource::kOptionKey);
    const bool shift = mModifiers.IsModifierKeyDown(SVModifierSource::kShiftKey);
    const bool control = mModifiers.IsModifierKeyDown(SVModifierSource::kControlKey);
    std::string caption = " ";
    if (command && !control)
        caption += mSource.GetCommandKeyHint();
    else if (command && control)
        caption += mSource.GetCommandControlKeyHint();
    else if (option && !control)
        caption += mSource.GetOptionKeyHint(shift, false, true);
    return caption;
}

bool SVStatusCaption::Update(std::string& shown) const
{
    std::string caption = Build();
    if (caption == shown)
        return false;
    shown = std::move(caption);
    return true;
}
