// Arbitrary bytes as the payload of a "command" packet that reaches the script text of a
// session document: the frame is decoded, the command's arguments read through their bounded
// readers and the command replayed on a real script. A payload either replays, or is dropped as
// malformed or as naming what the text does not have; nothing else may happen. The first byte
// also chooses a command name, so that every handler meets arbitrary arguments.
#include "model/collab/controller/SVCollabContext.h"
#include "model/collab/controller/SVCollabController.h"
#include "model/collab/scripttext/SVCollabCommandFrame.h"
#include "model/collab/scripttext/SVRemoteCommandNames.h"
#include "model/collab/scripttext/SVSPTextCollabCommandDelegate.h"
#include "model/collab/wire/SVCollabPacket.h"
#include "model/documents/SVSPDocument.h"
#include "model/scripttext/SVSPText.h"

#include "core/text/ranges/SVRangeSpec.h"

#include "fuzz_model_target.h"
#include "fuzz_new_script.h"

#include <cstddef>
#include <cstdint>
#include <string>

void fuzz_one_input(const std::uint8_t* data, std::size_t size)
{
    // The controller of a host that has not shared yet: every replayed edit runs, nothing is sent.
    static SVCollabContext context;
    static const std::shared_ptr<SVCollabController> controller = [] {
        context.hostFlag = true;
        const std::shared_ptr<SVCollabController>& made = context.GetController();
        made->SetUser("Fuzz", SVColor(), "writer-fuzz");
        return made;
    }();
    auto document = std::make_shared<SVSPDocument>();
    document->SetScript(fuzz_new_script());
    SVSPText& text = *document->GetScriptText();
    text.SetSVText(u"INT. HOUSE - DAY\rRain falls.\rANNA\rHello.", SVRangeSpec(0, 0), false, false);
    SVCollabLock lock;
    lock.document = document;
    controller->SetLock(0, lock);
    {
        SVSPTextCollabCommandDelegate delegate(text, controller);
        delegate.DidStartSession();
        const std::string bytes(reinterpret_cast<const char*>(data), size);
        SVCollabPacket packet("command", bytes, 2);
        delegate.HandleCommandPacket(packet);
        if (size > 0) {
            const std::string& name = *sv::collab::GetRemoteCommandNames()[data[0] % 52];
            packet.SetPayload(SVCollabCommandFrame::Encode({0, 0, false}, 0, 0, name, bytes.substr(1)));
            delegate.HandleCommandPacket(packet);
        }
        (void)text.GetTextSize();
        delegate.WillEndSession();
    }
    controller->SetLock(0, SVCollabLock{});
}
