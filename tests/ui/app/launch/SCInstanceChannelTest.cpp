// The instance channel over real local sockets in a folder of the test's own: a later start's
// messages reach the listening one, oversized or unknown messages are dropped, a stale socket
// is replaced. (A peer of another user is refused by its credentials; a test cannot run as
// another user, so that refusal is not tested here.)
#include "ui/app/launch/SCInstanceChannel.h"

#include "support/scoped/SVTempFolder.h"
#include "ui/app/launch/ServeWhile.h"

#include <QLocalSocket>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

class SCInstanceChannelTest : public testing::Test {
protected:
    SCInstanceChannelTest() { ::chmod(folder.GetPath().c_str(), 0700); }

    // Sends the raw bytes as a peer and answers what came back before the channel closed.
    std::string SendRaw(const std::string& bytes) const {
        std::string answer;
        ServeWhile([&] {
            QLocalSocket socket;
            socket.connectToServer(QString::fromStdString(primary.GetSocketPath()));
            if (!socket.waitForConnected(SCInstanceChannel::kTimeoutMs))
                return;
            socket.write(bytes.data(), static_cast<qint64>(bytes.size()));
            socket.waitForBytesWritten(SCInstanceChannel::kTimeoutMs);
            while (socket.state() == QLocalSocket::ConnectedState && socket.waitForReadyRead(3000))
                answer += socket.readAll().toStdString();
            answer += socket.readAll().toStdString();
        });
        return answer;
    }

    SVTempFolder folder;
    std::vector<std::string> received;
    SCInstanceChannel primary{folder.GetPath(), [this](const std::string& message) { received.push_back(message); }};
};

TEST_F(SCInstanceChannelTest, ALaterStartForwardsItsMessagesToTheListeningOne) {
    ASSERT_EQ(primary.Start({}), SCInstanceChannel::Role::kPrimary);
    const std::vector<std::string> messages = {"open /home/writer/Pilot.svx", "url scrivora://script=/a.svx", "activate"};
    SCInstanceChannel::Role role = SCInstanceChannel::Role::kAlone;
    ServeWhile([&] {
        SCInstanceChannel second(folder.GetPath(), nullptr);
        role = second.Start(messages);
    });
    EXPECT_EQ(role, SCInstanceChannel::Role::kForwarded);
    EXPECT_EQ(received, messages);
}

TEST_F(SCInstanceChannelTest, AStartWaitsForAProgramThatIsStillLaunching) {
    ASSERT_EQ(primary.Start({}), SCInstanceChannel::Role::kPrimary);
    std::atomic<bool> done = false;
    SCInstanceChannel::Role role = SCInstanceChannel::Role::kAlone;
    std::thread second([&] {
        role = SCInstanceChannel(folder.GetPath(), nullptr).Start({"activate"});
        done = true;
    });
    // The running program is busy launching: its event loop does not turn for longer than a
    // message may take.
    std::this_thread::sleep_for(std::chrono::milliseconds(SCInstanceChannel::kTimeoutMs + 500));
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    second.join();
    EXPECT_EQ(role, SCInstanceChannel::Role::kForwarded);
    EXPECT_EQ(received, std::vector<std::string>{"activate"});
}

TEST_F(SCInstanceChannelTest, DropsOversizedAndUnknownMessages) {
    ASSERT_EQ(primary.Start({}), SCInstanceChannel::Role::kPrimary);
    EXPECT_EQ(SendRaw(std::string(SCInstanceChannel::kMaxMessage + 100, 'a')), "");
    EXPECT_EQ(SendRaw(std::string("open relative/path.svx") + '\0'), std::string("refused") + '\0');
    EXPECT_EQ(SendRaw(std::string("rm -rf /") + '\0' + "activate" + '\0'), std::string("refused") + '\0');
    // The channel still serves.
    EXPECT_EQ(SendRaw(std::string("activate") + '\0'), std::string("ok") + '\0');
    EXPECT_EQ(received, std::vector<std::string>{"activate"});
}

TEST_F(SCInstanceChannelTest, AStaleSocketIsReplaced) {
    // A socket file nobody listens on, as a program that was killed leaves it.
    const std::string path = folder.File(SCInstanceChannel::kSocketName);
    const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(stale);
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(primary.Start({"activate"}), SCInstanceChannel::Role::kPrimary);
    EXPECT_EQ(SendRaw(std::string("activate") + '\0'), std::string("ok") + '\0');
}

TEST(SCInstanceChannelFolderTest, TheFolderIsTheUsersAlone) {
    const SVTempFolder root;
    const std::string runtime = root.File("run");
    const std::string temporary = root.File("tmp");
    std::filesystem::create_directories(runtime);
    std::filesystem::create_directories(temporary);
    const std::string oldRuntime = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
    const std::string oldTemporary = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    ::setenv("TMPDIR", temporary.c_str(), 1);
    std::string error;
    // Made with mode 0700.
    EXPECT_EQ(SCInstanceChannel::DefaultFolder(error), runtime + "/scrivora");
    struct stat status {};
    ::stat((runtime + "/scrivora").c_str(), &status);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    // One that others may enter is not used: the checked folder in the temporary folder is.
    ::chmod((runtime + "/scrivora").c_str(), 0755);
    const std::string fallback = temporary + "/scrivora-" + std::to_string(::getuid());
    EXPECT_EQ(SCInstanceChannel::DefaultFolder(error), fallback);
    ::chmod(fallback.c_str(), 0777);
    EXPECT_EQ(SCInstanceChannel::DefaultFolder(error), std::nullopt);
    ::unsetenv("XDG_RUNTIME_DIR");
    ::chmod(fallback.c_str(), 0700);
    EXPECT_EQ(SCInstanceChannel::DefaultFolder(error), fallback);
    ::setenv("XDG_RUNTIME_DIR", oldRuntime.c_str(), 1);
    if (oldTemporary.empty())
        ::unsetenv("TMPDIR");
    else
        ::setenv("TMPDIR", oldTemporary.c_str(), 1);
}

TEST(SCInstanceChannelMessagesTest, AStartSendsItsFilesAndLinksOrAsksToComeToTheFront) {
    EXPECT_EQ(SCInstanceChannel::MessagesFor({}, {}), std::vector<std::string>{"activate"});
    EXPECT_EQ(SCInstanceChannel::MessagesFor({"/a/b/../Pilot.svx"}, {"scrivora://"}),
              (std::vector<std::string>{"open /a/Pilot.svx", "url scrivora://"}));
    EXPECT_FALSE(SCInstanceChannel::IsMessage("activate now"));
    EXPECT_FALSE(SCInstanceChannel::IsMessage("url "));
    EXPECT_FALSE(SCInstanceChannel::IsMessage("open Pilot.svx"));
    EXPECT_FALSE(SCInstanceChannel::IsMessage("open /" + std::string(SCInstanceChannel::kMaxMessage, 'a')));
}

} // namespace
