/*
 * Gives a script window its tag display: Install registers Decorate, which answers a new manager
 * for a script window, and the manager makes its edit controller and builds itself in the
 * constructor.
 */
#include "ui/tags/SCTagDisplayMgr.h"

#include "ui/tags/SCTagEditController.h"
#include "ui/tags/SCTagsPickerDlgFactory.h"
#include "ui/windows/SCSPWindow.h"

SCTagDisplayMgr::SCTagDisplayMgr(SCSPWindow& window) : SVTagDisplayMgr(window), mSCWindow(window)
{
    SetTagEditController(std::make_unique<SCTagEditController>(this));
    Rebuild();
}

SCTagDisplayMgr::~SCTagDisplayMgr() = default;

SCTagEditController* SCTagDisplayMgr::GetSCTagEditController() const
{
    // The cast holds because the constructor installs this type of controller.
    return static_cast<SCTagEditController*>(GetTagEditController());
}

std::unique_ptr<SCWindowDecoration> SCTagDisplayMgr::Decorate(SCDocumentWindow& window)
{
    auto* script = dynamic_cast<SCSPWindow*>(&window);
    if (!script)
        return nullptr;
    return std::make_unique<SCTagDisplayMgr>(*script);
}

int SCTagDisplayMgr::Install()
{
    InstallTagDisplayRefresher();
    SVTagsPickerDlgFactory::GetInstance(std::make_unique<SCTagsPickerDlgFactory>());
    // Made only when there are none, so decorators already added stay.
    if (!SCWindowDecorators::GetInstance())
        SCWindowDecorators::GetInstance(std::make_unique<SCWindowDecorators>());
    return SCWindowDecorators::GetInstance()->Add(&SCTagDisplayMgr::Decorate);
}
