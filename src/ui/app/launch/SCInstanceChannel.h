#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLocalServer;
class QLocalSocket;

// The channel through which a second start of the program hands its files and links to the
// running one: a local socket "instance.sock" in a folder only this user may enter. A start
// connects under a lock file; when a program answers there, it sends its messages ("open <absolute
// path>", "url <text>", "activate"), each acknowledged, and may end. Else it removes a stale
// socket and listens, with access for this user only; a peer of another user is dropped, as is
// one that sends a message longer than kMaxMessage, an unknown message, or nothing complete
// within kTimeoutMs. A start waits up to kAnswerTimeoutMs for each acknowledgement: the running
// program answers only once its event loop turns, which may be some seconds after it began to
// listen while it is still launching.
class SCInstanceChannel : public QObject {
public:
    static constexpr char kSocketName[] = "instance.sock";
    static constexpr char kLockName[] = "instance.lock";
    // Written by the listening program once it is up (its first window drawn): its process id and
    // a line end. Scripts and tests that start the program wait for it before they signal it.
    static constexpr char kReadyName[] = "ready";
    static constexpr std::size_t kMaxMessage = 64 * 1024;
    static constexpr int kTimeoutMs = 2000;
    static constexpr int kAnswerTimeoutMs = 30000;

    enum class Role {
        kForwarded, // a running program acknowledged every message
        kPrimary,   // this start listens
        kAlone,     // neither: the folder or the socket could not be used
    };

    using Receiver = std::function<void(const std::string& message)>;

    // "$XDG_RUNTIME_DIR/scrivora", else "scrivora-<uid>" in the temporary folder; made with mode
    // 0700 when missing, and used only when it is a real folder of this user with that mode.
    static std::optional<std::string> DefaultFolder(std::string& error);
    // Whether the message is one the channel carries: "activate", "url " and a text, "open " and
    // an absolute path, none longer than kMaxMessage.
    static bool IsMessage(const std::string& message);
    // The messages of a start: one "open" per file (absolute), one "url" per link; "activate"
    // when there are neither.
    static std::vector<std::string> MessagesFor(const std::vector<std::string>& files,
                                                const std::vector<std::string>& urls);

    // The receiver gets each message a later start sends, on the main thread.
    SCInstanceChannel(std::string folder, Receiver receiver);
    ~SCInstanceChannel() override;
    SCInstanceChannel(const SCInstanceChannel&) = delete;
    SCInstanceChannel& operator=(const SCInstanceChannel&) = delete;

    // Connect and send, or listen: once.
    Role Start(const std::vector<std::string>& messages);
    const std::string& GetSocketPath() const { return mSocketPath; }
    // Writes kReadyName in the folder (whole, through a rename) when this start listens; the
    // channel removes it when it goes, while it is still this process's.
    void MarkReady();

private:
    bool Forward(QLocalSocket& socket, const std::vector<std::string>& messages) const;
    void Accept();
    void Read(QLocalSocket* socket);

    std::string mFolder;
    std::string mSocketPath;
    Receiver mReceiver;
    std::unique_ptr<QLocalServer> mServer;
    bool mMarkedReady = false;
};
