#pragma once

#include "core/services/dialogs/SVUserLiason.h"

#include <memory>
#include <string>
#include <vector>

// A user liaison for model tests: counts beeps and keeps the macro prompt's state as a prompt
// popup would (hiding one that is not shown does nothing).
class SVRecordingUserLiason : public SVUserLiason {
public:
    void Beep(int) override { ++beeps; }
    void ShowMacroPrompt(const std::string& text, const SVGenericRect<int>& where) override {
        promptShown = true;
        promptText = text;
        promptRect = where;
        ++promptsShown;
    }
    void HideMacroPrompt() override {
        if (promptShown)
            ++promptsHidden;
        promptShown = false;
    }

    int beeps = 0;
    bool promptShown = false;
    std::string promptText;
    SVGenericRect<int> promptRect;
    int promptsShown = 0;
    int promptsHidden = 0;
};

// Installs a recording liaison while it lives, then resets the singleton.
class SVScopedRecordingUserLiason {
public:
    SVScopedRecordingUserLiason() {
        auto liaison = std::make_unique<SVRecordingUserLiason>();
        mLiaison = liaison.get();
        SVUserLiason::GetInstance(std::move(liaison));
    }
    ~SVScopedRecordingUserLiason() { SVUserLiason::Reset(); }
    SVScopedRecordingUserLiason(const SVScopedRecordingUserLiason&) = delete;
    SVScopedRecordingUserLiason& operator=(const SVScopedRecordingUserLiason&) = delete;

    SVRecordingUserLiason& operator*() const { return *mLiaison; }
    SVRecordingUserLiason* operator->() const { return mLiaison; }

private:
    SVRecordingUserLiason* mLiaison;
};
