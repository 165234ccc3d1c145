#pragma once

#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "model/boards/commands/SVBoardCommands.h"
#include "model/boards/streams/SVListItemsStream.h"
#include "model/boards/transfer/SVBoardClipboard.h"
#include "model/plotwall/PlotwallFixture.h"
#include "support/fakes/SVAnsweringChooseDialogs.h"
#include "support/fakes/SVFakeClipboard.h"
#include "support/recording/SVRecordingDialogFactory.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVTempFolder.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

// A Plotwall with the board commands, a clipboard in memory, recorded alerts and an image chooser
// (the "Insert Image" choice answers images->answer);
// the view shows the area {0, 0, 1200, 900}.
class BoardCommandsFixture : public PlotwallFixture {
protected:
    void SetUp() override
    {
        sv::boards::InstallBoardTransfer();
        sv::boards::InstallBoardCommands();
        auto chooser = std::make_unique<SVAnsweringChooseDialogs>();
        images = chooser.get();
        SVCommonDialogFactory::GetInstance(std::move(chooser));
        PlotwallFixture::SetUp();
        view->visibleArea = SVGenericRect<int>{0, 0, 1200, 900};
    }
    void TearDown() override
    {
        owner.manager.ClearUndoStacks();
        PlotwallFixture::TearDown();
        SVCommonDialogFactory::Reset();
    }

    // Every board of the script: its items in stacking order as the board's copy writes them
    // (each with its rectangle on every board), then each rectangle as the board holds it.
    std::string BoardBytes() const
    {
        std::string bytes;
        for (const auto& [kind, shown] : Script().GetBoards()) {
            SVListItemsStream stream({SVListItemsStream::ItemCount, SVListItemsStream::Items});
            stream.SetBoard(shown);
            std::string rects;
            for (const SVUUID& id : shown->GetItemIDs()) {
                stream.GetItems().push_back(shown->FindListItem(id));
                const SVGenericRect<int> r = shown->FindItem(id)->GetRect();
                rects += std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) + "," +
                         std::to_string(r.height) + ";";
            }
            SVMemObject block;
            SVOStream out(block);
            stream.Write(out);
            bytes += std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<std::size_t>(block.GetSize()));
            bytes += rects;
        }
        return bytes;
    }
    // A one-pixel PNG in the test's folder.
    std::string WritePng()
    {
        const std::string path = folder.GetPath() + "/photo.png";
        static const unsigned char kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 0x0D, 'I', 'H', 'D', 'R',
                                             0, 0, 0, 1, 0, 0, 0, 1, 8, 6, 0, 0, 0, 0x1F, 0x15, 0xC4, 0x89};
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(kPng), sizeof(kPng));
        return path;
    }

    SVScopedPreferences preferences;
    SVScopedFakeClipboard clipboard;
    SVScopedDialogFactory<> alerts;
    SVTempFolder folder;
    SVAnsweringChooseDialogs* images = nullptr;
};
