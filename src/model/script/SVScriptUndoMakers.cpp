// The script's undo: its own table of script-level steps, the text's table behind it, and the
// text's undo-manager delegate on the document's manager.

#include "model/script/SVScript.h"

#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoObject.h"
#include "model/galleytext/undo/SVGalleyUndo.h"
#include "model/script/SVNullUndoObject.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/undo/SVSPTextUndoMgrDelegate.h"

std::unique_ptr<SVUndoObject> SVScript::CreateUndoObject(int kind)
{
    if (std::unique_ptr<SVUndoObject> own = CreateScriptUndoObject(kind, true))
        return own;
    if (mText)
        return mText->CreateUndo(kind);
    return std::make_unique<SVNullUndoObject>();
}

std::unique_ptr<SVUndoObject> SVScript::CreateScriptUndoObject(int kind, bool ownOnly)
{
    if (const auto found = mUndoMakers.find(kind); found != mUndoMakers.end()) {
        if (std::unique_ptr<SVUndoObject> step = found->second(*this, kind))
            return step;
    }
    if (ownOnly)
        return nullptr;
    return CreateUndoObject(kind);
}

void SVScript::SetUndoMaker(int kind, UndoMaker maker)
{
    if (maker)
        mUndoMakers[kind] = std::move(maker);
    else
        mUndoMakers.erase(kind);
}

void SVScript::InstallTextUndoDelegate()
{
    if (!mUndoOwner || !mText || mText->GetUndoMgrDelegate())
        return;
    SVUndoMgr* manager = mUndoOwner->GetUndoMgr();
    if (!manager)
        return;
    std::unique_ptr<SVUndoMgrDelegate> delegate = std::make_unique<SVSPTextUndoMgrDelegate>(*mText);
    mText->SwapUndoMgrDelegate(delegate);
    manager->PushDelegate(mText->GetUndoMgrDelegate());
    mPushedUndoDelegate = mText->GetUndoMgrDelegate();
    mPushedOnUndoMgr = manager;
}

void SVScript::RemoveTextUndoDelegate() noexcept
{
    if (!mPushedUndoDelegate)
        return;
    // The manager keeps its delegates by pointer: the text's must not stay behind it.
    mPushedOnUndoMgr->RemoveDelegate(mPushedUndoDelegate);
    mPushedUndoDelegate = nullptr;
    mPushedOnUndoMgr = nullptr;
}
