#include "model/textcommands/SVDisplayBoardCmdHandler.h"

#include "core/services/app/SVAppPrefs.h"
#include "core/services/commands/SVCommand.h"
#include "model/boards/SVDisplayBoard.h"

int SVDisplayBoardCmdHandler::ArcwayZoomForCommand(int id)
{
    constexpr int kLevels[] = {25, 50, 100, 200, 300, 400};
    if (id < kFirstZoomCommand || id > kLastZoomCommand)
        return 0;
    return kLevels[id - kFirstZoomCommand];
}

void SVDisplayBoardCmdHandler::ChangeArcwayZoom(int id)
{
    const int level = ArcwayZoomForCommand(id);
    if (mBoard && level > 0)
        mBoard->SetZoomLevel(level);
}

bool SVDisplayBoardCmdHandler::UpdateArcwayZoomCommand(SVCommandUIObjectImp* ui)
{
    const auto& prefs = SVAppPrefs::GetInstance();
    const bool shown = mBoard && prefs && prefs->GetShowArcway();
    const bool on = shown && mBoard->GetZoomLevel() == ArcwayZoomForCommand(ui->GetCommandID());
    ui->SetEnabled(shown);
    ui->SetState(on ? 1 : 0);
    return on;
}
