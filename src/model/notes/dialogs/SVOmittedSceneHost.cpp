/*
 * Opens, commits and closes the single omitted-scene window. An open resolves the position to an
 * offset, looks for a scene there, closes the earlier window and only then asks the factory for a
 * new one. While a window is open, the note manager holds a callback that commits it.
 */
#include "model/notes/dialogs/SVOmittedSceneHost.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/omitted/SVEmbeddedOmittedScene.h"
#include "model/scripttext/omitted/SVOmittedSceneWindowFactory.h"

#include <utility>

SVOmittedSceneHost::SVOmittedSceneHost(std::weak_ptr<SVScriptNoteMgr> noteMgr) : mNoteMgr(std::move(noteMgr)) {}

SVOmittedSceneHost::~SVOmittedSceneHost()
{
    CloseOmittedSceneWindow();
}

void SVOmittedSceneHost::ShowOmittedScene(const SVPositionSpec& position)
{
    const std::shared_ptr<SVScriptNoteMgr> noteMgr = mNoteMgr.lock();
    SVSPText* text = noteMgr ? noteMgr->GetScriptText() : nullptr;
    if (!text)
        return;
    SVNotificationCenter::GetInstance().PostNotification("Text Changed");
    OpenOmittedSceneWindow(text->GetPosition(position));
}

void SVOmittedSceneHost::OpenOmittedSceneWindow(int offset)
{
    const std::shared_ptr<SVScriptNoteMgr> noteMgr = mNoteMgr.lock();
    SVSPText* text = noteMgr ? noteMgr->GetScriptText() : nullptr;
    // Another kind of object (or none) at the offset opens nothing and leaves an open window be.
    std::unique_ptr<SVEmbeddedOmittedScene> scene = text ? SVEmbeddedOmittedScene::At(*text, offset) : nullptr;
    if (!scene)
        return;
    CloseOmittedSceneWindow();
    const SVOmittedSceneWindowFactory::Holder& factory = SVOmittedSceneWindowFactory::GetInstance();
    mWindow = factory ? factory->CreateOmittedSceneWindow() : nullptr;
    if (!mWindow)
        return;
    // The callback captures a bare this, so it must not outlive the host; CloseOmittedSceneWindow
    // clears it, and the destructor goes through that method.
    noteMgr->SetOpenViewerStore([this] { CommitOmittedSceneWindow(); });
    // Only the corner of the empty range's rectangle is used: a corner at 40, 200 passes 40, 200,
    // 10, 10 to the window.
    const SVGenericRect<int> place = text->GetTextRect(SVRangeSpec(offset, offset), true, false);
    mWindow->Open(noteMgr, std::move(scene), SVGenericRect<int>(place.x, place.y, 10, 10));
}

void SVOmittedSceneHost::CloseOmittedSceneWindow()
{
    if (!mWindow)
        return;
    if (const std::shared_ptr<SVScriptNoteMgr> noteMgr = mNoteMgr.lock())
        noteMgr->SetOpenViewerStore(nullptr);
    // The member is emptied before Close runs, so a call that comes back here meanwhile finds no
    // window. A true answer means the window disposes of itself and must be released; otherwise it
    // is deleted at the end of this method.
    std::unique_ptr<SVOmittedSceneWindow> window = std::move(mWindow);
    if (window->Close())
        (void)window.release();
}

void SVOmittedSceneHost::CommitOmittedSceneWindow()
{
    if (mWindow)
        mWindow->WriteBack();
}
