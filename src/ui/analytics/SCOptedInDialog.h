#pragma once

#include "model/app/SVScrivoraDialogInterface.h"

// The application dialog of kind 4 over the process's consent window.
class SCOptedInDialog : public SVScrivoraDialogInterface {
public:
    void Show() override;
    void Close() override;
    bool IsVisible() const override;

    // Registers the maker of kind 4 with the application dialog factory.
    static void Register();
    // Lets the window go (before the Qt application goes).
    static void Release();
};
