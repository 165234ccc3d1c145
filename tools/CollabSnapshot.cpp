/*
 * Brings the collaboration windows into a fixed state with sample names and messages and hands
 * them one after another to the caller's save function. The host and join windows live only in
 * their own blocks, while the chat window is reached through the existing collaboration factory
 * and its session.
 */
#include "CollabSnapshot.h"

#include "model/collab/chat/SVCollabChatController.h"
#include "model/collab/controller/SVCollabController.h"
#include "model/collab/controller/SVScrivoraCollabFactory.h"
#include "model/collab/wire/SVCollabPacketTypes.h"
#include "ui/collab/SCCollabChatController.h"
#include "ui/collab/SCCollabChatDialog.h"
#include "ui/collab/SCCollabHostController.h"
#include "ui/collab/SCCollabJoinController.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>


int GrabCollaboration(const std::function<int(QWidget&, const char*)>& save) {
    int status = 0;
    {
        SCCollabHostController host("Hana", [](const std::string&, bool) {});
        host.show();
        // The larger status is kept, so a later success cannot hide an earlier failure: 2 followed
        // by 0 stays 2.
        status = std::max(status, save(host, "Host Collaboration"));
    }
    {
        SCCollabJoinController join("Anna", [](const std::string&, const std::string&, bool) {});
        join.show();
        if (auto* room = join.findChild<QLineEdit*>(QStringLiteral("sessionId")))
            QTest::keyClicks(room, QStringLiteral("ab-12"));
        status = std::max(status, save(join, "Join Collaboration"));
    }
    // Both a factory that does not exist and one of another kind come out null here and give at
    // least 6; a worse status from the earlier windows is kept.
    auto* factory = dynamic_cast<SVScrivoraCollabFactory*>(SVCollabFactory::GetExisting());
    if (!factory)
        return std::max(status, 6);
    const std::shared_ptr<SVCollabController> controller = factory->GetCollabController();
    // Reset before and after the sample conversation, so the picture does not build on an earlier
    // session and the sample one is not left running.
    controller->ResetSession();
    controller->SetMyUser("Hana");
    auto chat = std::dynamic_pointer_cast<SVCollabChatController>(controller->GetChatController());
    auto* dialog = chat ? dynamic_cast<SCCollabChatDialog*>(chat->GetDialog()) : nullptr;
    if (!dialog || !dialog->GetWindow())
        return std::max(status, 6);
    namespace types = SVCollabPacketTypes;
    chat->InitializeDialog(false, "AB-12");
    chat->SetDocumentTitle("Sample Script.svx");
    chat->ShowStatus("Hana", true, types::kUserAdd, "", "");
    chat->ShowStatus("Anna", true, types::kUserAdd, "", "");
    chat->ShowChat("Anna", true, "Morning! I'll take the harbour scene.");
    chat->ShowChat("Hana", true, "Good, I'm on the letters. <b>Tags</b> stay as typed.");
    chat->ShowStatus("Anna", true, types::kControlRequest, "", "");
    chat->ShowDialog();
    status = std::max(status, save(*dialog->GetWindow(), "Chat"));
    controller->ResetSession();
    return status;
}
