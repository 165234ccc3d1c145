#pragma once

#include "core/services/events/SVEvent.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/keys/SVTextPane.h"

#include <string>
#include <vector>

// A text pane over a real text, as the concrete panes will be: the text's own scroller, keys that
// no handler took go to the text's key hook (and are recorded).
class KeysTestPane : public SVTextPane {
public:
    explicit KeysTestPane(SVGalleyText& text) : mText(text) {}

    SVTextInterface* GetText() const override { return &mText; }
    SVGenericRect<int> GetContentRect() const override { return mText.GetViewRect(); }
    SVGalleyTextScroller* GetScroller() const override { return mText.GetScroller(); }
    SVGenericRect<int> ConvertTextRect(const SVGenericRect<int>& rect) const override { return rect; }
    SVScriptInterface* GetScript() override { return nullptr; }
    void HandleKey(SVKeyEvent& event) override
    {
        passedKeys.push_back(event.GetKey().GetName());
        if (mText.HandleKeyEvent(event))
            event.SetHandled();
    }

    std::vector<std::string> passedKeys;

private:
    SVGalleyText& mText;
};

// Key events as the platform layer makes them: Command is Ctrl, Option is Alt, Control is Meta.
struct KeyMods {
    bool command = false;
    bool option = false;
    bool shift = false;
    bool control = false;
};

inline SVKeyEvent MakeNamedKey(std::uint32_t code, KeyMods mods = {})
{
    return SVKeyEvent(mods.command, mods.option, mods.shift, SVEvent::GetCurrentTicks(), std::string(), mods.control,
                      SVKey(code));
}

inline SVKeyEvent MakeCharKey(const std::string& text, KeyMods mods = {})
{
    return SVKeyEvent(mods.command, mods.option, mods.shift, SVEvent::GetCurrentTicks(), text, mods.control,
                      SVKey(text));
}
