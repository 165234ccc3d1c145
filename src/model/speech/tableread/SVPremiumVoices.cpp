/*
 * Fetches the voice list through the gateway, indexes it, caches samples on disk and turns single
 * lines into temporary MP3 files. Load starts a thread that posts the request, passes the answer
 * through HasError and ReadVoices, and gives the actors to Install, which wakes the waiters. Only
 * then does that thread look for samples, queueing absent ones on a dispatch pool. mMutex guards
 * the actor list and its indexes. RequestAudio does not use the list: it blocks on its own
 * request, and HasError, ParseAudio and LooksLikeMp3 must all accept the answer before
 * WriteAudioFile stores it.
 */
#include "model/speech/tableread/SVPremiumVoices.h"

#include "core/files/SVDirectoryFactory.h"
#include "core/files/SVDirectorySpec.h"
#include "core/files/SVFileSpec.h"
#include "core/kernel/SVUUID.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/loop/DispatchPool.h"
#include "core/services/loop/SVMainThread.h"
#include "core/services/net/SVIORequest.h"
#include "core/services/net/SVIORequestDictionary.h"
#include "core/services/net/SVJson.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/strings/SVCase.h"

#include <rapidjson/document.h>

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

constexpr char kTimeouts[] = "30000";
constexpr char kConnectTimeout[] = "10000";

std::string Preference(const char* key, const char* fallback = "")
{
    std::string value = fallback;
    try {
        SVPreferences().GetString(key, value);
    } catch (const std::exception&) {
        // No preferences (a host without them): the default.
    }
    return value;
}

// The id becomes a file name in Load and a request field in RequestAudio, so dots and slashes are
// refused: "ab_9-X" passes, "../x" does not. The lambda takes an unsigned char because
// std::isalnum is undefined for negative values.
bool IsVoiceID(const std::string& id)
{
    if (id.empty() || id.size() > 64)
        return false;
    return std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
}

// Null stands for both "not an object" and "no such member", so lookups can be chained into Text.
// The object test has to come first, since FindMember requires an object.
const rapidjson::Value* Member(const rapidjson::Value& object, const char* name)
{
    if (!object.IsObject())
        return nullptr;
    const auto found = object.FindMember(name);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

// Anything but a JSON string, null included, reads as "". Passing the length keeps a string that
// contains a zero character whole.
std::string Text(const rapidjson::Value* value)
{
    return value && value->IsString() ? std::string(value->GetString(), value->GetStringLength()) : std::string();
}

// The service's answer inside an envelope: its "body" object, or an object written as text.
struct Answer {
    SVJson envelope;
    SVJson inner;
    // Points into envelope or inner, so it is valid only while this Answer lives. It stays null
    // when either parse fails or the body is not an object.
    const rapidjson::Value* body = nullptr;

    explicit Answer(const std::string& text) : envelope(text) {
        if (envelope.HasParseError() || !envelope.GetRoot().IsObject())
            return;
        const rapidjson::Value* value = Member(envelope.GetRoot(), "body");
        // A body such as "{\"voices\":[]}" is JSON inside a JSON string and needs a second parse.
        // The inner document is a member so that the nodes body points to outlive the constructor.
        if (value && value->IsString()) {
            inner.Parse(Text(value));
            value = inner.HasParseError() ? nullptr : &inner.GetRoot();
        }
        body = value && value->IsObject() ? value : nullptr;
    }
};

struct ListedVoice {
    std::shared_ptr<SVPremiumActor> actor;
    std::string previewURL;
};

// One bad entry is skipped without losing the rest, while an answer without a "voices" array gives
// an empty list. The order of the answer is kept, because GetSampleActor picks voices by position.
std::vector<ListedVoice> ReadVoices(const std::string& body, const std::string& service)
{
    std::vector<ListedVoice> listed;
    const Answer answer(body);
    const rapidjson::Value* voices = answer.body ? Member(*answer.body, "voices") : nullptr;
    if (!voices || !voices->IsArray())
        return listed;
    for (const auto& entry : voices->GetArray()) {
        if (!entry.IsObject())
            continue;
        const std::string id = Text(Member(entry, "voice_id"));
        const rapidjson::Value* name = Member(entry, "name");
        if (!IsVoiceID(id) || !name || !name->IsString())
            continue;
        auto actor = std::make_shared<SVPremiumActor>(id);
        actor->SetName(Text(name));
        if (const rapidjson::Value* labels = Member(entry, "labels"); labels && labels->IsObject()) {
            for (const auto& label : labels->GetObject()) {
                // Labels that are not text are dropped. Keys are normalised before they are added,
                // so "use_case" and "use case" become one key and the first of them keeps its
                // value.
                if (label.value.IsString())
                    actor->AddLabel(SVPremiumVoices::NormalizeLabelKey(label.name.GetString()), Text(&label.value));
            }
        }
        if (const rapidjson::Value* description = Member(entry, "description"); description && description->IsString())
            actor->SetDescription(Text(description));
        actor->SetService(service);
        // A missing preview address becomes "", for which HTTPSHost gives no host, so the voice is
        // listed but nothing is downloaded for it.
        listed.push_back({actor, Text(Member(entry, "preview_url"))});
    }
    return listed;
}

// The host of an https address ("" for any other), and the rest after it.
std::string HTTPSHost(const std::string& url)
{
    const std::string scheme = "https://";
    if (url.compare(0, scheme.size(), scheme) != 0)
        return {};
    // The host ends at the first "/", "?" or "#", or at the end of the text. A port stays part of
    // it, so an address with a port matches only an allowed entry written with the same port.
    const std::size_t end = url.find_first_of("/?#", scheme.size());
    std::string host = url.substr(scheme.size(), end == std::string::npos ? std::string::npos : end - scheme.size());
    if (host.find('@') != std::string::npos)
        return {}; // no user part: it hides the real host
    sv::ToLowerASCII(host);
    return host;
}

// Builds the set that Load compares with HTTPSHost, both sides in lower case. The setting "One,
// ,TWO" adds "one" and "two". Empty entries must stay out: HTTPSHost answers "" for a refused
// address, and an empty entry would let that match.
std::set<std::string> SampleHosts()
{
    std::set<std::string> hosts;
    std::string gateway = Preference(SVPremiumVoices::kGatewayKey);
    sv::ToLowerASCII(gateway);
    if (!gateway.empty())
        hosts.insert(gateway);
    std::stringstream list(Preference(SVPremiumVoices::kSampleHostsKey));
    std::string host;
    while (std::getline(list, host, ',')) {
        host.erase(std::remove(host.begin(), host.end(), ' '), host.end());
        sv::ToLowerASCII(host);
        if (!host.empty())
            hosts.insert(host);
    }
    return hosts;
}

// The address is "" when no usable gateway is set, so callers test IsEnabled before they send the
// request.
sv::IORequest::dictionary GatewayRequest(const std::string& envelope, bool withHeader)
{
    sv::IORequest::dictionary request;
    request["url"] = SVPremiumVoices::GetGatewayURL();
    request["data"] = envelope;
    request["timeout"] = std::string(kTimeouts);
    request["connectTimeout"] = std::string(kConnectTimeout);
    if (withHeader)
        request["headers"] = std::vector<std::string>{"Content-Type: application/json"};
    return request;
}

// Fetches one sample into the file, once it has been checked; the voice then has it.
void FetchSample(const std::string& url, const std::string& path, const std::shared_ptr<SVPremiumActor>& actor)
{
    sv::IORequest::dictionary request;
    request["url"] = url;
    request["timeout"] = std::string(kTimeouts);
    request["connectTimeout"] = std::string(kConnectTimeout);
    const sv::IORequest::Response response = SVIORequest(0).Get(request);
    // An incomplete transfer, an oversized answer or one that does not begin like an MP3 leaves no
    // file and no sample path; the voice itself stays usable.
    if (response.status != sv::IORequest::kStatusDone || response.value.size() > SVPremiumVoices::kMaxSampleBytes ||
        !SVPremiumVoices::LooksLikeMp3(response.value))
        return;
    // The bytes go to a neighbouring name first and are renamed when written. Load accepts any
    // regular file under the final name as a finished sample, so a half-written one must not
    // appear there.
    const std::string partial = path + ".partial";
    {
        // The inner block closes the stream, and so flushes it, before the rename.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(response.value.data(), static_cast<std::streamsize>(response.value.size()));
        if (!out)
            return;
    }
    std::error_code error;
    std::filesystem::rename(partial, path, error);
    if (error) {
        std::filesystem::remove(partial, error);
        return;
    }
    actor->SetSamplePath(path);
}

// This run's folder of premium audio: made private (0700) inside the user's temporary folder on
// first use (and again should something remove it meanwhile), and removed with whatever is still
// in it when the process ends. Workers of the voice pool may still ask for it while the process
// ends (the pool waits for them after the statics made later are gone), so it is never destroyed:
// the exit removes its folders and from then on it answers none.
class RunAudioFolder {
public:
    RunAudioFolder() = default;
    RunAudioFolder(const RunAudioFolder&) = delete;
    RunAudioFolder& operator=(const RunAudioFolder&) = delete;

    // The folder; "" when none can be made, and once the process is ending.
    std::string GetPath() {
        std::lock_guard<std::mutex> lock(mMutex);
        if (mRemoved)
            return {};
        std::error_code error;
        // The newest folder is reused as long as it still exists. If something removed it, the
        // code below makes another and the old path merely stays in the list.
        if (!mMade.empty() && std::filesystem::is_directory(mMade.back(), error))
            return mMade.back();
        try {
            std::string pattern = SVDirectoryFactory::Instance().GetTemporaryFolderSpec().GetPath();
            if (!pattern.empty() && pattern.back() != '/')
                pattern += '/';
            pattern += "table-read-XXXXXX";
            // mkdtemp replaces the six X characters in place, so the pattern itself becomes the
            // folder's path and is what gets stored and returned.
            if (::mkdtemp(pattern.data())) {
                mMade.push_back(pattern);
                return pattern;
            }
        } catch (const std::exception&) {
            // No temporary folder: no audio.
        }
        return {};
    }
    // Removes every folder made, with what is in it; none is made after.
    void RemoveAll() {
        std::lock_guard<std::mutex> lock(mMutex);
        // Set under the same lock that GetPath takes: a worker waiting for the lock finds the flag
        // afterwards and gets "" instead of making a folder nobody would remove.
        mRemoved = true;
        std::error_code error;
        for (const std::string& path : mMade)
            std::filesystem::remove_all(path, error);
        mMade.clear();
    }

private:
    std::mutex mMutex;
    // The last entry is the folder in use; earlier ones are folders that had vanished when a new
    // one was needed.
    std::vector<std::string> mMade;
    bool mRemoved = false;
};

// The static's initialiser runs once even when several workers arrive together, so the exit
// handler is registered once. The handler calls AudioFolder again, which is fine because by then
// the pointer has been set.
RunAudioFolder& AudioFolder()
{
    static RunAudioFolder* const folder = [] {
        auto* made = new RunAudioFolder;
        std::atexit([] { AudioFolder().RemoveAll(); });
        return made;
    }();
    return *folder;
}

// The bytes in a new file of the run's audio folder, made exclusively (0600); null on failure.
sv::fs::TemporaryFileSpec WriteAudioFile(const std::string& bytes)
{
    const std::string folder = AudioFolder().GetPath();
    if (folder.empty())
        return nullptr;
    std::string path = folder + "/line-XXXXXX.mp3";
    // The 4 is the length of the suffix ".mp3", which mkstemps leaves alone while it fills in the
    // six X characters before it.
    const int file = ::mkstemps(path.data(), 4);
    if (file < 0)
        return nullptr;
    // The spec takes over the path before anything is written, so each return below, failed or
    // not, leaves the file's removal to it. The descriptor is separate and has to be closed by
    // hand.
    sv::fs::TemporaryFileSpec spec(new SVFileSpec(path));
    std::size_t written = 0;
    // write may take fewer bytes than offered. With 10000 bytes and a first count of 4096, the
    // next call starts at offset 4096 and offers the remaining 5904.
    while (written < bytes.size()) {
        const ssize_t count = ::write(file, bytes.data() + written, bytes.size() - written);
        if (count <= 0) {
            ::close(file);
            return nullptr; // the spec's deleter removes the file
        }
        written += static_cast<std::size_t>(count);
    }
    // close can report a write error that the earlier calls did not, so the file counts as written
    // only when it succeeds.
    if (::close(file) != 0)
        return nullptr;
    return spec;
}

} // namespace

SVPremiumVoices::SVPremiumVoices() = default;

// Joining is also required by the language: destroying a std::thread that is still joinable ends
// the program. Queued sample downloads are not waited for here, as they do not use this object.
SVPremiumVoices::~SVPremiumVoices()
{
    // The loader uses this object until it has loaded (at most its time limit).
    if (mLoader.joinable())
        mLoader.join();
}

std::unique_ptr<SVPremiumVoices> SVPremiumVoices::CreateInstance()
{
    auto voices = std::make_unique<SVPremiumVoices>();
    voices->Load();
    return voices;
}

bool SVPremiumVoices::IsPremiumLevel()
{
    return Preference(kLevelKey, "standard") == "premium";
}

// The setting must be a bare host. A path, query, fragment, user part or space in it gives "",
// which makes IsEnabled false, so neither the list nor any audio is requested.
std::string SVPremiumVoices::GetGatewayURL()
{
    const std::string host = Preference(kGatewayKey);
    if (host.empty() || host.find_first_of("/?#@ ") != std::string::npos)
        return {};
    return "https://" + host + kGatewayPath;
}

std::string SVPremiumVoices::NormalizeLabelKey(const std::string& key)
{
    std::string text = key;
    std::replace(text.begin(), text.end(), '_', ' ');
    sv::ToTitleCase(text, "", "", 1);
    return text;
}

// A file passes with an "ID3" tag or with eleven set bits at its start. 0xFF 0xFB passes because
// 0xFB & 0xE0 is 0xE0; 0xFF 0xD8 fails because the result is 0xC0. The casts matter where char is
// signed, since 0xFF would then compare as -1.
bool SVPremiumVoices::LooksLikeMp3(const std::string& bytes)
{
    if (bytes.size() >= 3 && bytes.compare(0, 3, "ID3") == 0)
        return true;
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
           (static_cast<unsigned char>(bytes[1]) & 0xE0) == 0xE0;
}

std::vector<std::shared_ptr<SVPremiumActor>> SVPremiumVoices::ParseVoiceList(const std::string& body, const std::string& service)
{
    std::vector<std::shared_ptr<SVPremiumActor>> actors;
    for (ListedVoice& voice : ReadVoices(body, service))
        actors.push_back(std::move(voice.actor));
    return actors;
}

// The size limit is applied before parsing, so an oversized answer costs no parse. An array [73,
// 68, 51] gives the bytes "ID3". An empty array, or one value outside 0 to 255, fails the whole
// answer and leaves bytes empty, never partly filled.
bool SVPremiumVoices::ParseAudio(const std::string& body, std::string& bytes)
{
    bytes.clear();
    if (body.size() > kMaxAnswerBytes)
        return false;
    const Answer answer(body);
    const rapidjson::Value* data = answer.body ? Member(*answer.body, "data") : nullptr;
    if (!data || !data->IsArray() || data->Empty())
        return false;
    bytes.reserve(data->Size());
    for (const auto& value : data->GetArray()) {
        if (!value.IsInt() || value.GetInt() < 0 || value.GetInt() > 255) {
            bytes.clear();
            return false;
        }
        bytes.push_back(static_cast<char>(value.GetInt()));
    }
    return true;
}

std::string SVPremiumVoices::IdentityJSON()
{
    // Made on the first call and kept for the rest of the process, so all requests of one run
    // share it. The installation's id is read from the preferences on each call.
    static const std::string session = SVUUID().ToString();
    // A random id of this installation, never the writer's name.
    std::string installID = Preference(kIdentityKey);
    if (installID.empty()) {
        installID = SVUUID().ToString();
        try {
            SVPreferences().SetString(kIdentityKey, installID);
        } catch (const std::exception&) {
            // Not kept: a new id next run.
        }
    }
    SVJson identity;
    identity.AddMember("userId", SVJson::kString, installID);
    identity.AddMember("sessionId", SVJson::kString, session);
    return identity.ToString();
}

// True means the answer must not be used. Load asks for alerts; RequestAudio does not, so a failed
// line just yields null.
bool SVPremiumVoices::HasError(const sv::IORequest::Response& response, bool alert)
{
    if (response.status != sv::IORequest::kStatusDone) {
        // An HTTP error status is a failure too, but it is not shown to the writer. The message is
        // copied into the task, which may run after the response has gone.
        if (alert && response.status != sv::IORequest::kStatusHTTPError) {
            const std::string message = std::to_string(response.status) + " : " + response.value;
            try {
                RunOnMainThreadAsync([message] { ShowAlert(message, kAlertTitle, 0); });
            } catch (...) {
                // No main thread to tell.
            }
        }
        return true;
    }
    if (response.value.empty() || response.value.size() > kMaxAnswerBytes)
        return true;
    const SVJson envelope(response.value);
    if (envelope.HasParseError() || !envelope.GetRoot().IsObject())
        return true;
    if (!Text(Member(envelope.GetRoot(), "errorType")).empty())
        return true;
    const rapidjson::Value* status = Member(envelope.GetRoot(), "statusCode");
    // An envelope without a "statusCode" counts as success. The code may be a number or text, so
    // 200 and "200" are both accepted, while 500 and "500" are failures.
    if (!status)
        return false;
    if (status->IsInt())
        return status->GetInt() != 200;
    const std::string text = Text(status);
    return !text.empty() && text != "200";
}

// Settings and identity are read on the calling thread, and the finished request is copied into
// the loader, which does the blocking part.
void SVPremiumVoices::Load()
{
    if (!IsEnabled()) {
        // With nothing to load the list counts as loaded at once; otherwise WaitUntilLoaded would
        // block for ever.
        mLoaded = true;
        return;
    }
    const std::string service = Preference(kServiceKey);
    SVJson body(IdentityJSON());
    body.AddMember("text", SVJson::kString, std::string("SAMPLE"));
    SVJson envelope;
    envelope.AddMember("body", SVJson::kJson, &body);
    // The transfer is a POST in both uses of the gateway. This method is only a field inside the
    // envelope: "GET" for the list, "POST" for audio.
    envelope.AddMember("method", SVJson::kString, std::string("GET"));
    const sv::IORequest::dictionary request = GatewayRequest(envelope.ToString(), false);
    // On a thread of its own: the request blocks, and the main thread must not wait for it.
    mLoader = std::thread([this, request, service] {
        std::vector<ListedVoice> listed;
        try {
            const sv::IORequest::Response response = SVIORequest(0).Post(request);
            if (!HasError(response, true))
                listed = ReadVoices(response.value, service);
        } catch (const std::exception&) {
            // An exception ends as an empty list instead of leaving the thread, which would end
            // the program. Install still runs below, so waiters are released after a failure too.
            listed.clear();
        }
        std::vector<std::shared_ptr<SVPremiumActor>> actors;
        for (const ListedVoice& voice : listed)
            actors.push_back(voice.actor);
        // Voices become available before their samples: a loaded list says nothing about whether
        // GetSamplePath has a value yet.
        Install(std::move(actors));
        // Samples: those on disk at once, the others fetched from allowed https hosts.
        std::filesystem::path folder;
        try {
            folder = std::filesystem::path(SVDirectoryFactory::Instance().GetUserSupportFolderSpec().GetPath()) /
                     "Samples" / sv::fs::MakeSafeFileName(service.empty() ? std::string("Voices") : service);
            std::filesystem::create_directories(folder);
        } catch (const std::exception&) {
            // Without a sample folder the voices already installed keep working, only without
            // sample paths.
            return;
        }
        const std::set<std::string> hosts = SampleHosts();
        for (const ListedVoice& voice : listed) {
            const std::filesystem::path file = folder / (voice.actor->GetVoiceID() + ".mp3");
            // The file must lie directly in the sample folder. IsVoiceID already keeps separators
            // out of the name; this holds the rule at the place where the path is used.
            if (file.parent_path() != folder)
                continue;
            std::error_code error;
            if (std::filesystem::is_regular_file(file, error)) {
                voice.actor->SetSamplePath(file.string());
                continue;
            }
            if (hosts.count(HTTPSHost(voice.previewURL)) == 0)
                continue; // https from an allowed host only
            // The task may run after this object is gone, so it gets copies of the strings and
            // shared ownership of the actor, and does not capture this.
            const std::string url = voice.previewURL;
            const std::string path = file.string();
            const std::shared_ptr<SVPremiumActor> actor = voice.actor;
            try {
                sv::async::GetDispatchPool(kPoolName)->Push([url, path, actor] { FetchSample(url, path, actor); });
            } catch (const std::exception&) {
                break;
            }
        }
    });
}

// Replaces the list and all its indexes in one locked step, so readers never see an index that
// belongs to another list. emplace keeps the first voice of a duplicate name. mActors owns the
// voices; the maps hold weak pointers.
void SVPremiumVoices::Install(std::vector<std::shared_ptr<SVPremiumActor>> actors)
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mActors = std::move(actors);
        mByName.clear();
        mByVoiceID.clear();
        mLabelValues.clear();
        for (const auto& actor : mActors) {
            mByName.emplace(actor->GetName(), actor);
            mByVoiceID.emplace(actor->GetVoiceID(), actor);
            for (const auto& [key, value] : actor->GetLabels())
                mLabelValues[key].push_back(value);
        }
        // Sorting comes first because std::unique drops only neighbouring duplicates: "young",
        // "old", "young" sorts to "old", "young", "young" and ends as "old", "young".
        for (auto& [key, values] : mLabelValues) {
            std::sort(values.begin(), values.end());
            values.erase(std::unique(values.begin(), values.end()), values.end());
        }
        // Set while the lock is held, so that a waiter cannot test the flag, miss the signal and
        // then sleep on.
        mLoaded = true;
    }
    mLoadedSignal.notify_all();
}

void SVPremiumVoices::WaitUntilLoaded() const
{
    std::unique_lock<std::mutex> lock(mMutex);
    // The predicate returns at once when the list is already loaded, and goes back to waiting
    // after a spurious wake-up.
    mLoadedSignal.wait(lock, [this] { return mLoaded.load(); });
}

// The name must match exactly, case included. The returned pointer shares ownership, so the voice
// stays alive even if the list is replaced.
std::shared_ptr<SVPremiumActor> SVPremiumVoices::FindActorByName(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    const auto found = mByName.find(name);
    return found == mByName.end() ? nullptr : found->second.lock();
}

std::vector<std::shared_ptr<SVPremiumActor>> SVPremiumVoices::GetActors() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mActors;
}

std::map<std::string, std::vector<std::string>> SVPremiumVoices::GetLabelValues() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mLabelValues;
}

// Blocks for the whole request. The settings are read again on each call, so switching premium
// voices off or clearing the gateway stops requests that have not started yet.
sv::fs::TemporaryFileSpec SVPremiumVoices::RequestAudio(const std::string& line, const SVPremiumActor& actor)
{
    if (!IsEnabled() || !IsVoiceID(actor.GetVoiceID()))
        return nullptr;
    SVJson body(IdentityJSON());
    body.AddMember("voice_id", SVJson::kString, actor.GetVoiceID());
    body.AddMember("text", SVJson::kString, line);
    SVJson envelope;
    envelope.AddMember("body", SVJson::kJson, &body);
    envelope.AddMember("method", SVJson::kString, std::string("POST"));
    const sv::IORequest::Response response = SVIORequest(0).Post(GatewayRequest(envelope.ToString(), true));
    std::string bytes;
    // Order matters: HasError refuses failed envelopes, ParseAudio then fills bytes, and
    // LooksLikeMp3 judges those bytes. No file is made unless all three are satisfied.
    if (HasError(response, false) || !ParseAudio(response.value, bytes) || !LooksLikeMp3(bytes))
        return nullptr;
    return WriteAudioFile(bytes);
}

// The service's own description wins; otherwise one is built from the labels under their
// normalised keys. "young", "female" and "British" give "Young female with British Accent"; the
// accent alone gives "British Accent". Without any of the three labels the result is "".
std::string SVPremiumVoices::GetActorDescription(const SVPremiumActor& actor) const
{
    if (!actor.GetDescription().empty())
        return actor.GetDescription();
    std::string text = actor.GetLabel("Age");
    if (const std::string gender = actor.GetLabel("Gender"); !gender.empty())
        text += (text.empty() ? "" : " ") + gender;
    if (const std::string accent = actor.GetLabel("Accent"); !accent.empty())
        text += (text.empty() ? "" : " with ") + accent + " Accent";
    if (!text.empty())
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

// Visits voices in name order, since mByName is a sorted map, and stops as soon as the callback
// returns true. Filters and search must both match.
void SVPremiumVoices::ForEachActor(const std::string& search, const std::vector<LabelFilter>& filters,
                                   const ActorCallback& callback) const
{
    std::vector<std::shared_ptr<SVPremiumActor>> ordered;
    {
        // The lock covers only the snapshot. The callback runs without it, so it may call other
        // methods here that take the same non-recursive mutex.
        std::lock_guard<std::mutex> lock(mMutex);
        for (const auto& [name, weak] : mByName) {
            if (auto actor = weak.lock())
                ordered.push_back(std::move(actor));
        }
    }
    std::string lowerSearch = search;
    sv::ToLowerASCII(lowerSearch);
    // Decides how labels are compared: a search made only of letters and digits is matched against
    // single words, any other against the whole label value.
    const bool wordSearch = std::all_of(search.begin(), search.end(), [](unsigned char c) { return std::isalnum(c); });
    for (const auto& actor : ordered) {
        if (search.empty() && filters.empty()) {
            if (callback(actor))
                return;
            continue;
        }
        // Every filter must match key and value exactly, case included, so keys have to be in
        // normalised form. No filters at all lets each voice through.
        const bool filtered = std::all_of(filters.begin(), filters.end(), [&](const LabelFilter& filter) {
            const auto found = actor->GetLabels().find(filter.first);
            return found != actor->GetLabels().end() && found->second == filter.second;
        });
        if (!filtered)
            continue;
        // A name matches by its beginning, without regard to case. Such a voice is reported here
        // and its labels are not searched.
        if (search.empty() || sv::StartsWithLowerASCII(actor->GetName(), lowerSearch)) {
            if (callback(actor))
                return;
            continue;
        }
        for (const auto& [key, value] : actor->GetLabels()) {
            std::string lowerValue = value;
            sv::ToLowerASCII(lowerValue);
            if (!wordSearch) {
                if (lowerValue == lowerSearch && callback(actor))
                    return;
                continue;
            }
            std::string piece;
            // Splits the value at each character that is not a letter or digit. "middle-aged"
            // gives "middle" and "aged", so the search "aged" matches and "age" does not. The loop
            // runs one step past the end so that the last word is compared too.
            for (std::size_t i = 0; i <= lowerValue.size(); ++i) {
                if (i < lowerValue.size() && std::isalnum(static_cast<unsigned char>(lowerValue[i]))) {
                    piece += lowerValue[i];
                    continue;
                }
                if (!piece.empty() && piece == lowerSearch && callback(actor))
                    return;
                piece.clear();
            }
        }
    }
}

// Maps a built-in actor name to a position in the service's order. "Man 2" takes the voice at
// index 4; with only three voices, or for an unknown name, the first voice is returned. Null comes
// back only while there are no voices.
std::shared_ptr<SVPremiumActor> SVPremiumVoices::GetSampleActor(const std::string& defaultActorName) const
{
    static const std::map<std::string, std::size_t> kPositions = {
        {"Woman 1", 0}, {"Man 1", 1},  {"Woman 2", 2}, {"Man 2", 4},      {"Boy 2", 8},
        {"Girl 2", 11}, {"Boy 1", 12}, {"Girl 1", 13}, {"Old Woman", 18}, {"Old Man", 19}};
    std::lock_guard<std::mutex> lock(mMutex);
    if (mActors.empty())
        return nullptr;
    const auto found = kPositions.find(defaultActorName);
    if (found == kPositions.end() || found->second >= mActors.size())
        return mActors.front();
    return mActors[found->second];
}
