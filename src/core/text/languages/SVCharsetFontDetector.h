#pragma once

#include "core/text/languages/SVScriptFontDetector.h"

// The typing-font switch's detector, answered by SVCharsetDetector: the script font classes are
// the detector's groups. The script-text mask (every group but "Arial") uses the prepared groups.
class SVCharsetFontDetector : public SVScriptFontDetector {
public:
    SVFontDesc GetFirstRunFont(const std::string& text, std::uint32_t classMask) const override;
    SVAttributedString GetFontRuns(const std::string& text, std::uint32_t classMask) const override;

    // Makes this the detector unless one is installed.
    static void Install();
};
