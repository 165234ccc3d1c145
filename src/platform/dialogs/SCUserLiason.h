#pragma once

#include "core/services/dialogs/SVUserLiason.h"

#include <memory>

class QLabel;

// The user liaison of the platform: the desktop's alert beep, and the prompt of a waiting text
// macro as a small popup that does not take the focus. The prompt's rectangle is in the
// coordinates of the widget that has the focus (the text view the writer types in), or of the
// screen when none has it; the popup opens just below the rectangle.
class SCUserLiason : public SVUserLiason {
public:
    SCUserLiason();
    ~SCUserLiason() override;

    // The beep; the number is not used.
    void Beep(int kind) override;
    // Shows the text at the rectangle; a prompt already shown takes the new text and place.
    void ShowMacroPrompt(const std::string& text, const SVGenericRect<int>& where) override;
    // Hides the prompt; nothing happens when none is shown.
    void HideMacroPrompt() override;

    // The popup, made when a prompt is first shown (null before).
    const QLabel* GetMacroPrompt() const { return mPrompt.get(); }
    bool IsMacroPromptShown() const;

private:
    std::unique_ptr<QLabel> mPrompt;
};

namespace sv::platform {
// Makes SCUserLiason the liaison the singleton creates on first use.
void InstallUserLiason();
} // namespace sv::platform
