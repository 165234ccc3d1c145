#pragma once

#include "core/services/app/SVApplicationLauncher.h"

#include <functional>

class QUrl;

// The launcher over the desktop's default handlers (QDesktopServices). Addresses and paths the
// core refuses, and addresses that are not ASCII, are never handed on; characters not allowed in an address (blanks in a query)
// are percent-escaped. An address the desktop could not open is told to the writer in an alert.
// Tests give it an opener of their own.
class SCApplicationLauncher : public SVApplicationLauncher {
public:
    using Opener = std::function<bool(const QUrl&)>;

    // The alert when the desktop opened nothing for an address (the address follows).
    static constexpr char kNotOpenedMessage[] = "The page could not be opened.";
    static constexpr char kNotOpenedInformative[] =
        "No web browser or mail program on this computer opened it. Its address is ";

    // Opens through QDesktopServices::openUrl.
    SCApplicationLauncher();
    explicit SCApplicationLauncher(Opener opener);

    void OpenURL(const std::string& url) override;
    // Takes a path or a "file://" address.
    void OpenFile(const std::string& text) override;

private:
    Opener mOpener;
};

namespace sv::platform {
// Makes SCApplicationLauncher the launcher the singleton creates on first use.
void InstallApplicationLauncher();
} // namespace sv::platform
