#pragma once

class SVMultiPageText;

// Shows a text in normal view in page view for its lifetime (printing works on pages) and puts it
// back in normal view afterwards. A text in page or speed view is left alone.
class SVPageViewSwitcher {
public:
    explicit SVPageViewSwitcher(SVMultiPageText& text);
    ~SVPageViewSwitcher();
    SVPageViewSwitcher(const SVPageViewSwitcher&) = delete;
    SVPageViewSwitcher& operator=(const SVPageViewSwitcher&) = delete;

private:
    SVMultiPageText& mText;
    bool mSwitched = false;
};
