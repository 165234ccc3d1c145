/*
 * Lets one running program per folder take over the files and links of later starts through a
 * local socket. Start takes a lock and tries to connect: if a program is there, Forward sends it
 * the messages one by one and waits for each answer; otherwise this start listens itself. Accept
 * then admits connections of the same user, and Read cuts their bytes into messages for the
 * receiver. A zero byte ends each message and answer, which is why IsMessage refuses one inside.
 * MarkReady does nothing unless Start has returned kPrimary, since it needs the server.
 */
#include "ui/app/launch/SCInstanceChannel.h"

#include "core/services/logs/SVLogStream.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kAcknowledged[] = "ok";
constexpr char kRefused[] = "refused";

// The folder made with mode 0700 when missing; true when it is a folder (not a link) of this
// user that nobody else may enter.
bool UsableFolder(const std::string& folder, std::string& error) {
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error = "The folder " + folder + " could not be made";
        return false;
    }
    struct stat status {};
    // The mode has to match exactly: an existing folder with 0755 or 0750 is turned down, not
    // corrected.
    if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::getuid() ||
        (status.st_mode & 0777) != 0700) {
        error = "The folder " + folder + " is not this user's alone";
        return false;
    }
    return true;
}

// The user id comes from the kernel's record of the connection's other end, not from anything the
// peer sends.
bool SameUser(const QLocalSocket& socket) {
    struct ucred credentials {};
    socklen_t length = sizeof credentials;
    return ::getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials,
                        &length) == 0 &&
           credentials.uid == ::getuid();
}

} // namespace

// An unusable runtime folder is not final: the temporary folder is tried next, with the user id in
// its name to keep users apart. The error may be left over from the first try, so it counts only
// when the result is empty.
std::optional<std::string> SCInstanceChannel::DefaultFolder(std::string& error) {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        const std::string folder = std::string(runtime) + "/scrivora";
        if (UsableFolder(folder, error))
            return folder;
    }
    const std::string folder = QDir::tempPath().toStdString() + "/scrivora-" + std::to_string(::getuid());
    if (UsableFolder(folder, error))
        return folder;
    return std::nullopt;
}

bool SCInstanceChannel::IsMessage(const std::string& message) {
    if (message.size() > kMaxMessage || message.find('\0') != std::string::npos)
        return false;
    if (message == "activate")
        return true;
    // The prefix alone, four characters, is refused; "url x" with five passes.
    if (message.starts_with("url "))
        return message.size() > 4;
    return message.starts_with("open /");
}

// Paths are made absolute here because the receiving program may have another working directory:
// ../b.txt given in /home/x becomes "open /home/b.txt".
std::vector<std::string> SCInstanceChannel::MessagesFor(const std::vector<std::string>& files,
                                                        const std::vector<std::string>& urls) {
    std::vector<std::string> messages;
    for (const std::string& file : files)
        messages.push_back("open " + std::filesystem::absolute(file).lexically_normal().string());
    for (const std::string& url : urls)
        messages.push_back("url " + url);
    if (messages.empty())
        messages.emplace_back("activate");
    return messages;
}

// mSocketPath is built from mFolder, so mFolder has to be declared before it in the class.
SCInstanceChannel::SCInstanceChannel(std::string folder, Receiver receiver)
    : mFolder(std::move(folder)), mSocketPath(mFolder + "/" + kSocketName), mReceiver(std::move(receiver)) {}

SCInstanceChannel::~SCInstanceChannel() {
    if (mServer)
        mServer->close();
    const std::string ready = mFolder + "/" + kReadyName;
    std::ifstream marked(ready);
    std::string pid;
    // The mark is removed only if it still holds this process's id, since another program may have
    // replaced it.
    if (mMarkedReady && std::getline(marked, pid) && pid == std::to_string(::getpid()))
        ::unlink(ready.c_str());
}

void SCInstanceChannel::MarkReady() {
    if (!mServer || mMarkedReady)
        return;
    const std::string ready = mFolder + "/" + kReadyName;
    // The id goes into a file of its own that is then renamed into place, so a reader never finds
    // a half-written mark.
    const std::string written = ready + "." + std::to_string(::getpid());
    {
        std::ofstream out(written, std::ios::trunc);
        out << ::getpid() << '\n';
        if (!out.flush()) {
            ::unlink(written.c_str());
            return;
        }
    }
    mMarkedReady = ::rename(written.c_str(), ready.c_str()) == 0;
    if (!mMarkedReady)
        ::unlink(written.c_str());
}

SCInstanceChannel::Role SCInstanceChannel::Start(const std::vector<std::string>& messages) {
    // Two starts never both listen: connecting, or removing a stale socket and listening, happen
    // under the lock.
    QLockFile lock(QString::fromStdString(mFolder + "/" + kLockName));
    if (!lock.tryLock(2 * kTimeoutMs)) {
        SVLogStream::Log("The program's instance lock could not be taken");
        return Role::kAlone;
    }
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(mSocketPath));
    if (socket.waitForConnected(kTimeoutMs)) {
        if (Forward(socket, messages))
            return Role::kForwarded;
        SVLogStream::Log("The running program did not take this start's files");
        return Role::kAlone;
    }
    // What a program that was killed left behind: its socket and its ready mark.
    QLocalServer::removeServer(QString::fromStdString(mSocketPath));
    ::unlink((mFolder + "/" + kReadyName).c_str());
    mServer = std::make_unique<QLocalServer>();
    mServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!mServer->listen(QString::fromStdString(mSocketPath))) {
        SVLogStream::Log("The program's instance channel could not listen: " + mServer->errorString().toStdString());
        mServer.reset();
        return Role::kAlone;
    }
    connect(mServer.get(), &QLocalServer::newConnection, this, &SCInstanceChannel::Accept);
    return Role::kPrimary;
}

bool SCInstanceChannel::Forward(QLocalSocket& socket, const std::vector<std::string>& messages) const {
    for (const std::string& message : messages) {
        if (!IsMessage(message))
            return false;
        // The size plus one sends the string's closing zero byte along as the end of the message.
        socket.write(message.c_str(), static_cast<qint64>(message.size() + 1));
        if (!socket.waitForBytesWritten(kTimeoutMs))
            return false;
        QByteArray answer;
        // The answer may arrive in pieces: "ok" is three bytes with its zero, "refused" eight, and
        // more than 16 is given up.
        while (!answer.endsWith('\0')) {
            if (!socket.bytesAvailable() && !socket.waitForReadyRead(kAnswerTimeoutMs))
                return false;
            answer += socket.read(16);
            if (answer.size() > 16)
                return false;
        }
        if (answer.chopped(1) != kAcknowledged)
            return false;
    }
    socket.disconnectFromServer();
    return true;
}

void SCInstanceChannel::Accept() {
    while (QLocalSocket* socket = mServer->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!SameUser(*socket)) {
            SVLogStream::Log("A start of another user was refused");
            socket->abort();
            continue;
        }
        // A peer that sends nothing complete for the time is dropped.
        auto* timer = new QTimer(socket);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, socket, [socket] { socket->abort(); });
        timer->start(kTimeoutMs);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, timer] {
            timer->start(kTimeoutMs);
            Read(socket);
        });
        // Bytes that arrived before readyRead was connected may raise no further signal, so they
        // are read at once.
        Read(socket);
    }
}

void SCInstanceChannel::Read(QLocalSocket* socket) {
    QByteArray buffer = socket->property("scrivoraPending").toByteArray() + socket->readAll();
    qsizetype end = buffer.indexOf('\0');
    // With "open /a", a zero byte and "url" in the buffer, the first message is handled and "url"
    // waits in the socket's property for the rest.
    while (end >= 0) {
        const std::string message(buffer.constData(), static_cast<std::size_t>(end));
        buffer.remove(0, end + 1);
        if (!IsMessage(message)) {
            SVLogStream::Log("A start sent a message the program does not take");
            socket->write(kRefused, sizeof kRefused);
            socket->disconnectFromServer();
            return;
        }
        // The answer goes out before the receiver runs, so the sender need not wait for its work;
        // it says that the message was taken, not that it succeeded.
        socket->write(kAcknowledged, sizeof kAcknowledged);
        socket->flush();
        if (mReceiver)
            mReceiver(message);
        end = buffer.indexOf('\0');
    }
    // What is left has no closing zero yet; the limit keeps an endless message from growing the
    // buffer.
    if (static_cast<std::size_t>(buffer.size()) > kMaxMessage) {
        SVLogStream::Log("A start sent a message longer than the program takes");
        socket->abort();
        return;
    }
    socket->setProperty("scrivoraPending", buffer);
}
