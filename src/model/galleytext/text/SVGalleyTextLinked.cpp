#include "model/galleytext/text/SVGalleyText.h"

#include "core/services/undo/SVUndoMgr.h"
#include "model/galleytext/text/SVGalleyTextDelegate.h"

#include <stdexcept>
#include <utility>

namespace {

// The change code that hands the undo step in progress the text's new delegate.
constexpr int kDelegateInstalledCode = 1108;

} // namespace

void SVGalleyText::SetLinkedText(std::shared_ptr<SVGalleyText> linked)
{
    // A chain that leads back here would keep its texts alive for ever and make every forwarding
    // step run in a circle.
    for (SVGalleyText* step = linked.get(); step; step = step->mLinkedText.get()) {
        if (step == this)
            throw std::invalid_argument("A text cannot be linked to itself");
    }
    std::scoped_lock lock(GetMutex());
    if (linked)
        linked->SetLock(GetLock());
    mLinkedText = std::move(linked);
}

void SVGalleyText::CreateLinkedText() {}

void SVGalleyText::SyncLinkedText() {}

void SVGalleyText::ReleaseLinkedText()
{
    mLinkedText.reset();
}

std::shared_ptr<SVAbstractParagraphDataMgr> SVGalleyText::GetParagraphDataMgr() const
{
    return mParagraphDataMgr;
}

void SVGalleyText::SetParagraphDataMgr(std::shared_ptr<SVAbstractParagraphDataMgr> manager)
{
    mParagraphDataMgr = std::move(manager);
}

void SVGalleyText::SetDelegate(std::weak_ptr<SVGalleyTextDelegate> delegate)
{
    mDelegate = std::move(delegate);
    // The step being recorded keeps the delegate, so that undoing it can give the text the same
    // callbacks back. The data is the shared pointer, valid during the call.
    std::shared_ptr<SVGalleyTextDelegate> alive = mDelegate.lock();
    if (!alive)
        return;
    if (SVUndoMgr* manager = GetUndoMgr())
        manager->NotifyCurrentUndoObject(kDelegateInstalledCode, &alive);
}

void SVGalleyText::SetRunRemovalCallbacks(RunRemovalTest test, RunRemovalNotice notice)
{
    mRunRemovalTest = std::move(test);
    mRunRemovalNotice = std::move(notice);
}

std::list<std::string> SVGalleyText::GetTypeList() const
{
    std::scoped_lock lock(GetMutex());
    return mTypeList;
}

void SVGalleyText::SetTypeList(const std::list<std::string>& types)
{
    std::scoped_lock lock(GetMutex());
    mTypeList = types;
}

std::list<std::string> SVGalleyText::GetList() const
{
    return GetTypeList();
}
