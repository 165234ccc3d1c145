#include "model/galleytext/text/SVGalleyText.h"

SVGalleyText::Lock SVGalleyText::GetLock() const
{
    return mLock;
}

void SVGalleyText::SetLock(Lock lock)
{
    // A text always has a lock: a null one leaves the current lock in place.
    if (lock)
        mLock = std::move(lock);
}

std::recursive_timed_mutex& SVGalleyText::GetMutex() const
{
    return *mLock;
}

bool SVGalleyText::ShouldLock(bool flag) const
{
    return flag && mUpdateCount == 0;
}
