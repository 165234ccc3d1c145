#pragma once

class SVGalleyText;

// Hides a text's caret for the extent of a scope and shows it again at its end when it was shown
// at the start. Main thread only.
class StHideGalleyCaret {
public:
    explicit StHideGalleyCaret(SVGalleyText& text);
    ~StHideGalleyCaret();
    StHideGalleyCaret(const StHideGalleyCaret&) = delete;
    StHideGalleyCaret& operator=(const StHideGalleyCaret&) = delete;

    bool WasShown() const { return mWasShown; }

private:
    SVGalleyText& mText;
    bool mWasShown;
};
