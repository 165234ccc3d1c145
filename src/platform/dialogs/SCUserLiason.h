#pragma once

#include "core/services/dialogs/SVUserLiason.h"

// The user liaison of the platform: the desktop's alert beep. There is no macro prompt here;
// showing and hiding it do nothing, so the text macros work without one.
class SCUserLiason : public SVUserLiason {
public:
    // The beep; the number is not used.
    void Beep(int kind) override;
};

namespace sv::platform {
// Makes SCUserLiason the liaison the singleton creates on first use.
void InstallUserLiason();
} // namespace sv::platform
