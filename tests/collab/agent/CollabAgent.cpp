/*
 * Runs one writer of a collaboration session as a process driven by text lines on standard input,
 * answering with JSON events on standard output. Run's loop reads lines into a queue, runs the
 * main-thread tasks and due timers, executes the queued commands in order and lets Watch report
 * changes of session state. The delegate, chat and client classes pass the session's callbacks on
 * to the agent or straight to events. Commands that touch the script wait at the head of the queue
 * until there is a document, a live connection and mHostHeard is true.
 */
#include "CollabAgent.h"

#include "AgentBoardSide.h"
#include "AgentDialogs.h"
#include "AgentDocuments.h"
#include "AgentDump.h"
#include "AgentEvent.h"
#include "AgentTimers.h"

#include "model/collab/scripttext/CollabScriptActions.h"
#include "model/collab/scripttext/CollabTextDump.h"

#include "model/collab/boards/SVDisplayBoardCollabCmdDelegate.h"
#include "model/collab/client/SVCollabClient.h"
#include "model/collab/client/SVNetworkIPAddress.h"
#include "model/collab/controller/SVCollabChatControllerBase.h"
#include "model/collab/controller/SVCollabContext.h"
#include "model/collab/controller/SVCollabController.h"
#include "model/collab/controller/SVCollabControllerDelegate.h"
#include "model/collab/controller/SVCollabPacketQueue.h"
#include "model/collab/controller/SVCollabPayload.h"
#include "model/collab/document/SVCollabDocumentOpener.h"
#include "model/collab/document/SVExpandDualDialogueAction.h"
#include "model/collab/document/SVScrivoraCollabDelegate.h"
#include "model/collab/scripttext/SVSPTextCollabCommandDelegate.h"
#include "model/boards/SVItem.h"
#include "model/documents/SVSPDocument.h"
#include "model/documents/SVXMLDocument.h"
#include "model/plotwall/SVBeatDisplayBoard.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "support/runtime/ManualMainThreadQueue.h"

#include "core/services/dialogs/SVDialogFactory.h"
#include "core/text/ranges/SVRangeSpec.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <list>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>

using namespace collab_actions;

namespace {

// The program's document side of the session, its steps reported to the agent.
class AgentDocumentDelegate : public SVScrivoraCollabDelegate {
public:
    AgentDocumentDelegate(CollabAgent& agent, std::weak_ptr<SVCollabController> controller,
                          std::shared_ptr<SVCollabDocumentOpener> windows)
        : SVScrivoraCollabDelegate(std::move(controller), std::move(windows)), mAgent(agent)
    {
    }

    bool OpenReceivedDocument(SVCollabController& controller, std::uint32_t lockId, SVXMLDocument* xml) override
    {
        // The base class opens the document first, because DidOpenDocument then looks it up
        // through the controller's lock 0.
        const bool opened = SVScrivoraCollabDelegate::OpenReceivedDocument(controller, lockId, xml);
        mAgent.DidOpenDocument(opened);
        return opened;
    }
    void HandlePacket(SVCollabController& controller, const SVCollabPacket& packet) override
    {
        // Activity is noted before the packet is applied, but DidHandleCommand comes after it, so
        // script commands are not let through until the first packet has been dealt with.
        mAgent.NoteActivity();
        SVScrivoraCollabDelegate::HandlePacket(controller, packet);
        mAgent.DidHandleCommand();
    }
    void WillSendPacket(SVCollabController&, const SVCollabPacket& packet) override
    {
        // Packets of other types leave the idle time alone; otherwise a copy with nothing left to
        // do could go on looking busy.
        if (packet.GetType() == "command")
            mAgent.NoteActivity();
    }
    void DidSendDocument(SVCollabController& controller, std::uint64_t recipient) override
    {
        mAgent.NoteActivity();
        SVScrivoraCollabDelegate::DidSendDocument(controller, recipient);
    }
    void DidRemoveUser(const std::uint64_t& id) override
    {
        AgentEvent("left").Number("id", static_cast<std::int64_t>(id)).Print();
        SVScrivoraCollabDelegate::DidRemoveUser(id);
    }
    void WillEndSession(SVCollabController& controller, bool hostEnded, bool lost) override
    {
        AgentEvent("ending").Flag("hostEnded", hostEnded).Flag("lost", lost).Print();
        SVScrivoraCollabDelegate::WillEndSession(controller, hostEnded, lost);
    }

private:
    CollabAgent& mAgent;
};

// The chat window's lines, as events.
class AgentChat : public SVCollabChatControllerBase {
public:
    explicit AgentChat(CollabAgent& agent) : mAgent(agent) {}

    void ShowChat(const std::string& name, bool verified, const std::string& text) override
    {
        AgentEvent("chat").Text("name", name).Flag("verified", verified).Text("text", text).Print();
    }
    void ShowBroadcast(const std::string& text) override { mAgent.Broadcast(text); }
    void ShowStatus(const std::string& name, bool, const std::string& word, const std::string&,
                    const std::string&) override
    {
        AgentEvent("chatstatus").Text("name", name).Text("word", word).Print();
    }
    void ShowRoomName(const std::string&) override {}
    void SetDocumentTitle(const std::string&) override {}
    void UpdateParticipants() override {}
    void UpdateUser(const SVSessionUser&) override {}
    void NoteDocumentSent() override {}
    bool ConfirmClose() override { return true; }
    void SetUpDialog(bool, const std::string&) override {}

private:
    CollabAgent& mAgent;
};

// The real client, its statuses reported as they come.
class AgentClient : public SVCollabClient {
public:
    AgentClient(SVCollabPacketHandler* handler, const SVCollabTimings& timings) : SVCollabClient(handler, timings) {}

    bool Connect(const SVNetworkIPAddress& address, StatusCallback callback) override
    {
        // The status as the connection reported it, and as the session's decision left it (a
        // lost connection can turn out to be a lost host).
        return SVCollabClient::Connect(address, [callback = std::move(callback)](sv::io_service::SVPubSubStatus& status) {
            // The callback takes the status by reference and may change it, so the reported value
            // is copied beforehand; the event then carries both, which differ when the session
            // decided otherwise.
            const int reported = static_cast<int>(status);
            callback(status);
            AgentEvent("status").Number("reported", reported).Number("status", static_cast<int>(status)).Print();
        });
    }
};

SVCollabTimings AgentTimings(const AgentOptions& options)
{
    SVCollabTimings timings;
    // The ping timeout spans five ping intervals (1000 ms against 200 ms). Of all these times, the
    // broadcast expiry alone comes from the options.
    timings.pingInterval = std::chrono::milliseconds(200);
    timings.pingTimeout = std::chrono::milliseconds(1000);
    timings.idleInterval = std::chrono::minutes(5);
    timings.broadcastExpiry = std::chrono::milliseconds(options.expiryMs);
    timings.leaveWait = std::chrono::seconds(1);
    timings.connectDeadline = std::chrono::seconds(5);
    timings.writeDeadline = std::chrono::seconds(5);
    timings.roomIdTimeout = std::chrono::seconds(5);
    timings.welcomeWait = std::chrono::seconds(20);
    return timings;
}

std::string FileText(const std::string& path)
{
    // A file that cannot be opened gives an empty string, not an error.
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The rest of the line after the words already read, without the one space before it.
std::string Rest(std::istringstream& in)
{
    // Just one space goes, so text to type can itself begin with spaces: two spaces before a word
    // leave one in the result.
    std::string rest;
    std::getline(in, rest);
    if (!rest.empty() && rest.front() == ' ')
        rest.erase(0, 1);
    return rest;
}

// The position just after the first place of the words in the text as this copy has it now, as
// a writer clicks after the words they see (in the text's UTF-16 units); none when the text does
// not have them.
std::optional<int> PositionAfter(SVSPText& text, const std::string& words)
{
    const std::string all = text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
    const std::size_t found = all.find(words);
    if (found == std::string::npos)
        return std::nullopt;
    // The search works on UTF-8 bytes but the editor counts UTF-16 units, so the bytes up to the
    // end of the words are converted. With "a", an accented letter of two bytes and an emoji of
    // four, the place after the emoji is byte 7 but unit 1 + 1 + 2 = 4. Empty words are found at
    // byte 0 and give position 0.
    int units = 0;
    for (std::size_t at = 0; at < found + words.size(); ++at) {
        const auto byte = static_cast<unsigned char>(all[at]);
        // A lead byte starts a character; one beyond the basic plane takes two units.
        if ((byte & 0xC0) != 0x80)
            units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

} // namespace

CollabAgent::CollabAgent(const AgentOptions& options, ManualMainThreadQueue& mainThread, AgentTimers& timers,
                         AgentDialogs& dialogs)
    : mOptions(options),
      mMainThread(mainThread),
      mTimers(timers),
      mDialogs(dialogs),
      mOwn(options.name, SVColor(), "writer-" + options.name),
      mContext(std::make_unique<SVCollabContext>()),
      mWindows(std::make_shared<AgentDocuments>())
{
    // This process is this writer's computer: its current writer is the agent's own.
    SVWriter::SetCurrentWriterSource([own = mOwn] { return own; });
    const SVCollabTimings timings = AgentTimings(options);
    mContext->timings = timings;
    mContext->versionText = [] { return std::string("13.3.4"); };
    mContext->localWriter = [own = mOwn] { return own; };
    // This lambda captures the agent itself, and the chat it makes keeps a reference to it, so the
    // context must not outlive the agent; the destructor resets it.
    mContext->makeChat = [this](SVCollabController&) -> std::shared_ptr<SVCollabChatControllerBase> {
        return std::make_shared<AgentChat>(*this);
    };
    mContext->makeClient = [timings](SVCollabPacketHandler* handler) -> std::shared_ptr<SVCollabClientBase> {
        return std::make_shared<AgentClient>(handler, timings);
    };
    mController = mContext->GetController();
    mController->SetClient(mContext->makeClient(mController.get()));
    auto delegate = std::make_unique<AgentDocumentDelegate>(*this, mController, mWindows);
    auto boards = std::make_unique<AgentBoardSide>(std::make_unique<SVDisplayBoardCollabCmdDelegate>(mController));
    // mBoards and, below, mDelegate are plain pointers taken before ownership moves away: the
    // boards go to the delegate and the delegate to the controller. They are good for as long as
    // the controller keeps this delegate.
    mBoards = &boards->GetBoards();
    delegate->SetBoardSide(std::move(boards));
    mDelegate = delegate.get();
    mController->SetDelegate(std::move(delegate));
    mController->ResetSession();
    mController->SetUser(options.name, SVColor(), mOwn.GetID());
    // The authority option is a path, and the address receives the content of that file.
    mController->GetServerAddress() = SVNetworkIPAddress(FileText(options.authority), options.address, options.port);
}

CollabAgent::~CollabAgent()
{
    // Teardown goes from what delivers work to what the work is done on: workers and packets
    // first, then the delegate, the connection, the controller with its context, and last the
    // document.
    mController->StopWorkers();
    mController->StopPacketProcessing();
    // The document side leaves the session document before the document goes.
    mController->SetDelegate(nullptr);
    mController->Disconnect();
    mController.reset();
    mContext.reset();
    mDocument.reset();
    // The writer source is global and was set by the constructor, so it is cleared here and does
    // not stay behind after the agent.
    SVWriter::SetCurrentWriterSource({});
}

// A host brings its document and can edit at once. A guest starts with a room id and no document;
// mDocument is filled later by DidOpenDocument, when the host's copy arrives.
void CollabAgent::Start()
{
    if (mOptions.host) {
        // The host's script read from its file the way every guest reads its copy.
        const std::unique_ptr<SVXMLDocument> file = ScriptFile(mOptions.rows);
        // The cast gives null both when nothing could be read and when the result is another kind
        // of document, so the one check below covers both cases.
        mDocument = std::dynamic_pointer_cast<SVSPDocument>(SVCollabDocumentOpener::ReadScript(*file));
        if (!mDocument)
            throw std::runtime_error("the host's script cannot be read");
        mWindows->Adopt(mDocument);
        // A host has no other copy to wait for. Without this, Execute would hold back its script
        // commands, since they need mHostHeard.
        mHostHeard = true;
        mContext->hostFlag = true;
        mController->StartSession(true, nullptr, mDocument, false, nullptr);
    } else {
        mController->SetRoomID(mOptions.room);
        mController->StartSession(false, nullptr, nullptr, false, nullptr);
    }
}

// One turn of the loop does input, main-thread tasks, timers and commands, in that order. Watch
// runs after the tasks as well as at the end, so that a state change they made is reported before
// a timer or command can change it again.
int CollabAgent::Run()
{
    AgentEvent("started").Text("name", mOptions.name).Flag("host", mOptions.host).Print();
    Start();
    while (!mQuit) {
        ReadInput();
        if (mMainThread.RunPending() > 0)
            Watch();
        mTimers.FireDue();
        RunCommands();
        Watch();
        // The end of input does not end the agent while commands are queued: one still waiting for
        // the session keeps the loop going. The quit command, by contrast, leaves the loop with
        // later commands unrun.
        if (mInputEnded && mCommands.empty())
            break;
    }
    // A session already ended, by the leave command or by the host, is not ended a second time.
    if (mController->IsInSession())
        mController->EndSession(false, false);
    // The leave goes out before the connection closes.
    const Clock::time_point end = Clock::now() + std::chrono::seconds(2);
    // Running a task may queue another, so the count is read again on each pass; the two-second
    // limit keeps a queue that does not drain from holding up the exit.
    while (mMainThread.GetPendingCount() > 0 && Clock::now() < end)
        mMainThread.RunPending();
    AgentEvent("ended").Print();
    return 0;
}

void CollabAgent::ReadInput()
{
    pollfd input{STDIN_FILENO, POLLIN, 0};
    // A millisecond's wait when nothing is to be done, so that the loop neither spins nor lags.
    const int wait = mMainThread.GetPendingCount() > 0 ? 0 : 1;
    if (mInputEnded || ::poll(&input, 1, wait) <= 0)
        return;
    char buffer[4096];
    const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
    // Zero is the end of input and a negative count is a failed read; both stop further reading,
    // while lines already queued can still run.
    if (count <= 0) {
        mInputEnded = true;
        return;
    }
    // One read may bring several lines or a piece of one. After "type 5 a", a newline and "qui",
    // the first line is queued and "qui" stays in mPartial until "et" and its newline complete it.
    mPartial.append(buffer, static_cast<std::size_t>(count));
    for (std::size_t end; (end = mPartial.find('\n')) != std::string::npos;) {
        std::string line = mPartial.substr(0, end);
        mPartial.erase(0, end + 1);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The driver's question is answered at once: it asks about the commands waiting too.
        if (line == "quiet")
            ReportQuiet();
        else
            mCommands.push_back(std::move(line));
    }
}

// A command that cannot run yet stays at the front, and nothing behind it runs either, so the
// script commands keep the order in which they were sent.
void CollabAgent::RunCommands()
{
    while (!mCommands.empty() && !mQuit) {
        if (!Execute(mCommands.front()))
            return;
        mCommands.pop_front();
        // Noted once the command is finished, so the idle time counts from the end of its work,
        // not from when its line was read.
        NoteActivity();
    }
}

// Answers true when the line is finished with, including when it was refused with an error event,
// and false when it must be tried again later. A retry parses the whole line afresh, so nothing
// may be changed before false is returned.
bool CollabAgent::Execute(const std::string& line)
{
    std::istringstream in(line);
    std::string verb;
    in >> verb;
    if (verb.empty())
        return true;
    // Commands about the agent itself and its session.
    if (verb == "answer") {
        const std::string rule = Rest(in);
        // The last equals sign splits the rule, so the text may contain others: "a=b=2" answers 2
        // to "a=b". A part after the sign that is not a number counts as 0, by the rule of atoi.
        const std::size_t equals = rule.rfind('=');
        if (equals == std::string::npos)
            AgentEvent("error").Text("command", line).Text("reason", "answer TEXT=N").Print();
        else
            mDialogs.AddRule(rule.substr(0, equals), std::atoi(rule.c_str() + equals + 1));
        return true;
    }
    if (verb == "default-answer") {
        int answer = 0;
        in >> answer;
        mDialogs.SetDefaultAnswer(answer);
        return true;
    }
    if (verb == "echo") {
        AgentEvent("echo").Text("text", Rest(in)).Print();
        return true;
    }
    if (verb == "quit") {
        // RunCommands and Run both test this flag, so the commands queued behind this one are not
        // started.
        mQuit = true;
        return true;
    }
    if (verb == "leave") {
        mController->EndSession(false, false);
        return true;
    }
    if (verb == "pause") {
        mController->PausePacketProcessing();
        return true;
    }
    if (verb == "resume") {
        mController->ResumePacketProcessing();
        return true;
    }
    if (verb == "request-control") {
        // As the chat window's button asks for the editing role.
        const std::string name = mController->GetMyUserName();
        mController->HandlePacket(SVCollabPacket(
            "status", SVCollabPayloadWriter().String(name).String("ctlReq").GetPayload(), 1));
        mController->HandlePacket(SVCollabPacket("ctlReq", name, 2));
        return true;
    }
    if (verb == "alert") {
        ShowAlert(Rest(in), std::string(), kAlertOK);
        return true;
    }
    if (verb == "dump") {
        // Reported even before there is a document or after the connection has gone, since it
        // stands ahead of the conditions on script commands.
        ReportDump();
        return true;
    }
    // Commands on the script wait until the session has one that takes edits, over a live
    // connection: a writer who knows the connection is gone waits for the reconnect.
    if (!mDocument || !mDelegate->GetTextCommandDelegate() || !mController->IsInSession() || !mHostHeard ||
        !mController->IsConnected())
        return false;
    // From here on each path answers true, so an edit is carried out once and is not repeated on
    // the next turn of the loop.
    SVSPText& text = *mDocument->GetScriptText();
    // A place in the text: a number, or "@WORDS", just after the first place of the words in the
    // copy's text as it is when the command runs (as a writer clicks after the words they see,
    // wherever the other writers' edits have reached this copy by then).
    bool unplaced = false;
    // Reads the next word as a place. A missing word gives -1, and sets unplaced unless the place
    // was optional. The flag stays set once raised, so a command can read two places and test it
    // once. Since the word ends at white space, an "@" place searches for a single word.
    const auto place = [&](bool optional = false) {
        std::string word;
        if (!(in >> word)) {
            unplaced = unplaced || !optional;
            return -1;
        }
        std::optional<int> at;
        if (word.front() == '@') {
            at = PositionAfter(text, word.substr(1));
        } else {
            int number = 0;
            const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
            // The whole word must be a number: "12x" is no place, rather than 12.
            if (error == std::errc() && end == word.data() + word.size())
                at = number;
        }
        // A number outside the text is moved to its nearest end instead of being refused: with 40
        // characters, 99 becomes 40 and -5 becomes 0. Words that are not found do raise unplaced.
        unplaced = unplaced || !at;
        return std::clamp(at.value_or(0), 0, text.GetTextSize());
    };
    const auto refused = [&] {
        AgentEvent("error").Text("command", line).Text("reason", "no such place in the text").Print();
        return true;
    };
    if (verb == "type" || verb == "replace") {
        const int start = place();
        // For type both ends are the same, a bare caret; for replace the typing goes over a
        // selected range.
        const int end = verb == "replace" ? place() : start;
        if (unplaced)
            return refused();
        Select(text, start, end);
        Type(text, Rest(in));
    } else if (verb == "delete" || verb == "select") {
        const int start = place();
        const int end = place();
        if (unplaced)
            return refused();
        Select(text, start, end);
        if (verb == "delete")
            Press(text, "FwdDelete");
    } else if (verb == "backspace") {
        const int at = place();
        // With nothing after the place, the read below fails before it touches count, and one key
        // is pressed. "backspace 7 3" sets the caret at 7 and presses three times.
        int count = 1;
        in >> count;
        if (unplaced)
            return refused();
        Select(text, at);
        for (int i = 0; i < count; ++i)
            Press(text, "Delete");
    } else if (verb == "key") {
        std::string name;
        in >> name;
        // The place may be left out; -1 then keeps the selection as earlier commands left it, so
        // keys can follow one another.
        const int at = place(true);
        if (unplaced)
            return refused();
        if (at >= 0)
            Select(text, at);
        Press(text, name);
    } else if (verb == "paste") {
        const int at = place();
        std::string element;
        in >> element;
        if (unplaced)
            return refused();
        // What follows the element name is the text of a single row, so a paste command brings in
        // one paragraph with its spaces kept.
        const ScriptBuilder pasted(std::vector<ScriptRow>{{element, Rest(in)}});
        text.PasteText(&pasted.Text(), SVRangeSpec(at, at), true, true, 0);
    } else if (verb == "dual-insert") {
        const int at = place();
        if (unplaced)
            return refused();
        text.InsertDualDialogue(SVPositionSpec(at), true, 0, true);
    } else if (verb == "dual-open") {
        // A click on the Nth closed dual dialogue: its action runs once the button is up.
        std::size_t index = 0;
        in >> index;
        // The offsets are worked out afresh for each command because edits move them. The index
        // counts from 0 in text order and covers closed dual dialogues, not the one being edited.
        const std::vector<int> closed = AgentDualDialogues(text);
        if (index >= closed.size()) {
            AgentEvent("error").Text("command", line).Text("reason", "no such dual dialogue").Print();
            return true;
        }
        SVMouseAction::RunAtRelease(text, std::make_shared<SVExpandDualDialogueAction>(
                                              &text, closed[index], SVGenericRange<int>(1, 1, false), mController.get()));
        text.RunMouseUpAction();
    } else if (verb == "dual-type") {
        int offset = 0;
        in >> offset;
        const SVGenericRange<int> open = text.GetDualDialogueInEdit().range;
        if (!text.IsDualDialogueInEdit()) {
            AgentEvent("error").Text("command", line).Text("reason", "no dual dialogue is open").Print();
            return true;
        }
        // The offset counts from the start of the open range and is held within it: in a range
        // from 20 to 35, offset 4 is position 24 and offset 50 becomes 35.
        Select(text, std::clamp(open.start + offset, open.start, open.end));
        Type(text, Rest(in));
    } else if (verb == "dual-close") {
        text.CloseDDsInEdit(true, false);
    } else if (ExecuteBoardCommand(verb, in)) {
    } else if (verb == "undo") {
        mDocument->Undo();
    } else if (verb == "redo") {
        mDocument->Redo();
    } else if (verb == "press") {
        // The button goes down in the text, as the session's mouse listener has it.
        if (SVSPTextCommandDelegate* delegate = text.GetCommandDelegate())
            delegate->HoldOutgoingCommands();
    } else if (verb == "release") {
        if (SVSPTextCommandDelegate* delegate = text.GetCommandDelegate())
            delegate->ReleaseOutgoingCommands();
    } else {
        // An unknown verb is recognised after the conditions on script commands, so its error also
        // waits until the session can take edits.
        AgentEvent("error").Text("command", line).Text("reason", "unknown command").Print();
    }
    return true;
}

// Adds up what this copy still has to do: command lines, main-thread tasks, received packets and
// requests without an answer. Two commands, one task and three packets in a paused queue give 2 +
// 1 + 3 + 1 = 7.
std::size_t CollabAgent::QueueLength() const
{
    std::size_t length = mCommands.size() + mMainThread.GetPendingCount();
    const SVCollabPacketQueue& incoming = mController->GetIncomingPackets();
    length += incoming.GetCount();
    // A paused queue counts as one more even when it is empty, so a paused copy does not report a
    // length of 0.
    if (incoming.GetState() == SVCollabPacketQueue::kPaused)
        ++length;
    // There is no text delegate until the session has a script, and then there are no requests to
    // count.
    if (const SVSPTextCollabCommandDelegate* text = mDelegate ? mDelegate->GetTextCommandDelegate() : nullptr)
        length += text->GetUnansweredRequestCount();
    return length;
}

void CollabAgent::ReportQuiet()
{
    // The question itself leaves the idle time alone: ReadInput answers it directly, without
    // passing through RunCommands, which notes activity. Idle time and queue length are reported
    // together because an empty queue says nothing about a packet still on its way.
    const auto idle = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - mLastActivity);
    AgentEvent("quiet")
        .Number("idle", idle.count())
        .Number("queue", static_cast<std::int64_t>(QueueLength()))
        .Flag("session", mController->IsInSession())
        .Print();
}

void CollabAgent::ReportDump()
{
    // Without a document the dump is an empty string and modified is false, so the event has the
    // same keys in either case.
    const std::string dump = mDocument ? AgentDump(*mDocument->GetScriptText()) : std::string();
    AgentEvent("dump")
        .Text("dump", dump)
        .Flag("session", mController->IsInSession())
        .Flag("modified", mDocument && mDocument->IsModified())
        .Number("dropped", (mDelegate->GetTextCommandDelegate() ? mDelegate->GetTextCommandDelegate()->GetDroppedCount() : 0) +
                               mBoards->GetDroppedCount())
        .Text("locks", LockText())
        .Print();
}

// Compares the session's present state with what was last reported and prints an event where they
// differ, so it can be called as often as the loop likes without repeating itself.
void CollabAgent::Watch()
{
    const int state = mController->GetSessionState();
    if (state != mReportedState) {
        mReportedState = state;
        AgentEvent("session").Number("state", state).Print();
        if (!mController->IsInSession()) {
            // Cleared so that joining again is reported again.
            mReportedJoined = false;
            // A guest that joins again edits once the copy it then receives has its sequence.
            if (!mOptions.host)
                mHostHeard = false;
        }
    }
    // Leaving the session counts as losing the editing role, whatever the controller still holds
    // about it.
    const bool control = mController->IsInSession() && mController->HasEditingRole();
    if (control != mReportedControl) {
        mReportedControl = control;
        AgentEvent("control").Flag("mine", control).Print();
    }
    // A guest counts as joined when script commands could have a copy to work on: its document is
    // there and ready, and a first packet has been handled since it was opened. A host needs just
    // the join and the room id.
    const bool joined = mController->IsJoined() && !mController->GetRoomID().empty() &&
                        (mOptions.host || (mDocument && mController->IsDocumentReady() && mHostHeard));
    if (joined && !mReportedJoined) {
        mReportedJoined = true;
        AgentEvent("joined")
            .Number("id", static_cast<std::int64_t>(mController->GetMyUserId()))
            .Text("room", mController->GetRoomID())
            .Text("user", mController->GetMyUserName())
            .Print();
    }
}

void CollabAgent::DidOpenDocument(bool opened)
{
    // A failed opening leaves the previous document and mHostHeard as they were, and prints no
    // document event.
    if (!opened)
        return;
    // The session's copy, in a new document or the one refilled.
    const SVCollabLock* control = mController->FindLock(0);
    // The lock holds the document weakly, so it is locked here and then kept alive by mDocument.
    // No lock, an expired document or one of another type gives null, and script commands wait.
    mDocument = control ? std::dynamic_pointer_cast<SVSPDocument>(control->document.lock()) : nullptr;
    // What was heard before belongs to the earlier copy. Script commands wait again until
    // HandlePacket has dealt with a packet for this one.
    mHostHeard = false;
    AgentEvent("document").Number("count", ++mDocuments).Print();
    NoteActivity();
}

void CollabAgent::DidHandleCommand()
{
    // Every command a guest receives comes from the host, the first one with its sequence.
    mHostHeard = true;
}

void CollabAgent::Broadcast(const std::string& text)
{
    AgentEvent("broadcast").Text("text", text).Print();
}

// ---- boards ----

namespace {

// The board's item ids in order: the same order on every copy that has the same items.
std::vector<SVUUID> SortedIds(const SVDisplayBoard& board)
{
    std::list<SVUUID> ids = board.GetItemIDs();
    ids.sort();
    return {ids.begin(), ids.end()};
}

} // namespace

// Null when there is no document, when its script is not an SVScript, or when the script has no
// such board or one of another type; callers must test for it.
SVBeatDisplayBoard* CollabAgent::Plotwall() const
{
    auto* script = mDocument ? dynamic_cast<SVScript*>(mDocument->GetScriptText()->GetScript()) : nullptr;
    return script ? dynamic_cast<SVBeatDisplayBoard*>(script->GetBoard(1, 0).get()) : nullptr;
}

// True means the verb belongs to the boards, even when the command failed with an error event;
// false lets Execute go on to its remaining verbs. Nothing is read from the stream before the verb
// is known, so those verbs find their arguments untouched.
bool CollabAgent::ExecuteBoardCommand(const std::string& verb, std::istringstream& in)
{
    static const std::set<std::string> kVerbs = {"add-beat", "move-beat", "place-beat", "remove-beat", "select-beat",
                                                 "unselect-beat"};
    if (!kVerbs.count(verb))
        return false;
    SVBeatDisplayBoard* board = Plotwall();
    if (!board) {
        AgentEvent("error").Text("command", verb).Text("reason", "the script has no Plotwall").Print();
        return true;
    }
    if (verb == "add-beat") {
        int x = 0;
        // The two numbers are the new beat's corner; its size is fixed at 240 by 100.
        int y = 0;
        in >> x >> y;
        board->CreateItemInRect({x, y, 240, 100}, SVItemType::Beat, SVUUID::Generate());
        return true;
    }
    // The other commands name an item by its place among the board's ids.
    std::size_t index = 0;
    in >> index;
    // The index holds for this command alone: after "remove-beat 0" the beat that was 1 becomes 0,
    // and an added beat takes the place its id sorts to, not the end.
    const std::vector<SVUUID> ids = SortedIds(*board);
    if (index >= ids.size()) {
        AgentEvent("error").Text("command", verb).Text("reason", "no such beat").Print();
        return true;
    }
    const SVUUID& id = ids[index];
    // May be empty, so moving and placing test it first; removing, selecting and unselecting go by
    // the id.
    const std::shared_ptr<SVItem> item = board->FindItem(id);
    if (verb == "move-beat") {
        // These are distances from where the beat is now, whereas place-beat gives the whole
        // rectangle outright.
        int dx = 0;
        int dy = 0;
        in >> dx >> dy;
        if (item)
            board->MoveItemRect(*item, dx, dy, {0, 0}, false);
    } else if (verb == "place-beat") {
        SVGenericRect<int> rect{};
        in >> rect.x >> rect.y >> rect.width >> rect.height;
        if (item)
            board->SetItemRect(*item, rect, false);
    } else if (verb == "remove-beat") {
        board->RemoveItem(id);
    } else if (verb == "select-beat") {
        board->SelectItem(id);
    } else {
        board->UnSelectItem(id);
    }
    return true;
}

// Lists the held beats as index:holder pairs with spaces between them: "0:7 3:9" means that user 7
// holds beat 0 and user 9 beat 3. No Plotwall gives an empty string, as does one with no locks.
std::string CollabAgent::LockText() const
{
    SVBeatDisplayBoard* board = Plotwall();
    if (!board)
        return {};
    // The same order as in the board commands, so an index here names the beat that the same index
    // would name there.
    const std::vector<SVUUID> ids = SortedIds(*board);
    std::string text;
    // A holder of 0 stands for no lock, and that beat is left out.
    for (std::size_t index = 0; index < ids.size(); ++index)
        if (const std::uint64_t holder = mBoards->GetLockHolder(ids[index]))
            text += (text.empty() ? "" : " ") + std::to_string(index) + ":" + std::to_string(holder);
    return text;
}
