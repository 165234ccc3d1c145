#include "ui/cuewise/SCCuewiseWindowFactory.h"

#include "model/cuewise/manager/SVCuewiseMgrImp.h"
#include "ui/cuewise/SCCuewiseWindow.h"

std::unique_ptr<SVCuewiseWindow> SCCuewiseWindowFactory::CreateListWindow()
{
    return std::make_unique<SCCuewiseWindow>();
}

void sv::ui::RegisterCuewiseWindow()
{
    SVCuewiseWindowFactory::GetInstance(std::make_unique<SCCuewiseWindowFactory>());
}

void sv::ui::ReleaseCuewiseWindow()
{
    // A manager that has made no window yet takes the place of the one that had: a later launch
    // in this process initialises it again, with a window of its own.
    if (SVCuewiseMgr::GetExisting())
        SVCuewiseMgr::GetInstance(std::make_unique<SVCuewiseMgrImp>());
    SVAbstractSingleton<SVCuewiseWindowFactory>::Reset();
}
