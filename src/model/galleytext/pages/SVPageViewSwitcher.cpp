#include "model/galleytext/pages/SVPageViewSwitcher.h"

#include "model/galleytext/pages/SVMultiPageText.h"

SVPageViewSwitcher::SVPageViewSwitcher(SVMultiPageText& text) : mText(text)
{
    if (mText.IsNormalView()) {
        mText.SetPageView();
        mSwitched = true;
    }
}

SVPageViewSwitcher::~SVPageViewSwitcher()
{
    if (!mSwitched)
        return;
    try {
        mText.SetNormalView();
    } catch (...) {
        // A destructor cannot report: the text stays in page view, which shows all of it.
    }
}
