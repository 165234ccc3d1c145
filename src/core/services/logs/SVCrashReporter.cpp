#include "core/services/logs/SVCrashReporter.h"

#include "core/files/SVAtomicFileWriter.h"
#include "core/files/SVDirectory.h"
#include "core/kernel/SVProductIdentity.h"
#include "core/kernel/SVUUID.h"
#include "core/services/logs/SVFatalSignalHandler.h"
#include "core/services/net/SVIORequest.h"
#include "core/services/prefs/SVPreferences.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

constexpr char kEnvironment[] = "release";
constexpr char kSmokeEnvironment[] = "smoke";

void String(JsonWriter& json, std::string_view text) {
    json.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

void Key(JsonWriter& json, std::string_view name) {
    json.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()));
}

std::string HexAddress(const void* address) {
    std::ostringstream text;
    text << "0x" << std::hex << reinterpret_cast<std::uintptr_t>(address);
    return text.str();
}

// 32 lower-case hex digits.
std::string NewEventID() {
    std::string id = SVUUID::Generate().ToString();
    std::erase(id, '-');
    return id;
}

// The members every report carries after its own: platform, release, environment and user.
void WriteContext(JsonWriter& json, const std::string& installationID) {
    Key(json, "platform");
    String(json, "native");
    Key(json, "release");
    String(json, sv::GetProductName() + "@" + sv::GetProductVersion());
    Key(json, "environment");
    String(json, kEnvironment);
    Key(json, "user");
    json.StartObject();
    Key(json, "id");
    String(json, installationID);
    json.EndObject();
}

void WriteHead(JsonWriter& json, const std::string& eventID, std::string_view level, const std::string& installationID) {
    Key(json, "event_id");
    String(json, eventID);
    Key(json, "timestamp");
    json.Int64(static_cast<std::int64_t>(std::time(nullptr)));
    Key(json, "level");
    String(json, level);
    WriteContext(json, installationID);
}

void WriteFrames(JsonWriter& json, void* const* frames, int count) {
    Key(json, "stacktrace");
    json.StartObject();
    Key(json, "frames");
    json.StartArray();
    for (int i = 0; i < count; ++i) {
        json.StartObject();
        Key(json, "instruction_addr");
        String(json, HexAddress(frames[i]));
        Dl_info info{};
        if (::dladdr(frames[i], &info) != 0 && info.dli_fname && info.dli_fname[0] != '\0') {
            Key(json, "package");
            String(json, std::filesystem::path(info.dli_fname).filename().string());
            Key(json, "image_addr");
            String(json, HexAddress(info.dli_fbase));
            if (info.dli_sname) {
                Key(json, "function");
                String(json, info.dli_sname);
            }
        }
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
}

bool IsReportName(const std::string& name) {
    return !name.empty() && name.front() != '.' && name.size() > 5 && name.ends_with(".json");
}

class SVLocalCrashReporter final : public SVCrashReporter {
public:
    ~SVLocalCrashReporter() override { Close(); }

    void Start(const std::string& installationID) override;
    void Close() override;
    bool IsEnabled() const override { return true; }
    void ReportException(const std::string& text, void* const* frames, int count) override;
    void ReportMessage(int level, const std::string& logger, const std::string& text) override;

private:
    std::string GetInstallationID() const {
        std::lock_guard<std::mutex> lock(mMutex);
        return mInstallationID;
    }
    static void Save(const std::string& eventID, const std::string& json);
    void SendWaitingReports(const std::string& folder, const std::string& endpoint);

    mutable std::mutex mMutex;
    std::string mInstallationID;
    std::thread mSender;
    std::atomic<bool> mClosing{false};
};

void SVLocalCrashReporter::Start(const std::string& installationID) {
    Close();
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mInstallationID = installationID;
    }
    const std::string folder = GetReportFolder();
    if (folder.empty())
        return;

    rapidjson::StringBuffer context;
    {
        JsonWriter json(context);
        json.StartObject();
        WriteContext(json, installationID);
        json.EndObject();
    }
    // The members without the object's braces.
    const std::string_view members(context.GetString() + 1, context.GetSize() - 2);
    SVFatalSignalHandler::Install(folder, std::string(members), NewEventID());

    bool consent = false;
    std::string endpoint;
    try {
        const SVPreferences preferences;
        preferences.GetBool(kConsentKey, consent);
        std::string environment;
        preferences.GetString(kEnvironmentKey, environment);
        preferences.GetString(environment == kSmokeEnvironment ? kTestEndpointKey : kEndpointKey, endpoint);
    } catch (...) {
        consent = false;
    }
    if (!consent || endpoint.empty())
        return;
    mClosing = false;
    mSender = std::thread([this, folder, endpoint] { SendWaitingReports(folder, endpoint); });
}

void SVLocalCrashReporter::Close() {
    SVFatalSignalHandler::Remove();
    mClosing = true;
    if (mSender.joinable())
        mSender.join();
}

void SVLocalCrashReporter::SendWaitingReports(const std::string& folder, const std::string& endpoint) {
    try {
        std::vector<std::filesystem::path> reports;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            if (entry.is_regular_file(error) && !entry.is_symlink(error) && IsReportName(entry.path().filename().string()))
                reports.push_back(entry.path());
        }
        std::sort(reports.begin(), reports.end());
        const SVIORequest request(0);
        for (const std::filesystem::path& report : reports) {
            if (mClosing)
                return;
            std::ifstream file(report, std::ios::binary);
            const std::string body((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            if (!file.good() && !file.eof())
                continue;
            const sv::IORequest::dictionary exchange{
                {"url", endpoint},
                {"headers", std::vector<std::string>{"Content-Type: application/json"}},
                {"data", body}};
            if (request.Post(exchange).status == sv::IORequest::kStatusDone)
                std::filesystem::remove(report, error);
        }
    } catch (...) {
        // What was not sent waits for the next start.
    }
}

void SVLocalCrashReporter::Save(const std::string& eventID, const std::string& json) {
    try {
        const std::string folder = GetReportFolder();
        if (!folder.empty())
            sv::WriteFileAtomically(folder + eventID + ".json", json, 0600);
    } catch (...) {
        // Reporting never fails its caller.
    }
}

void SVLocalCrashReporter::ReportException(const std::string& text, void* const* frames, int count) {
    try {
        const std::string eventID = NewEventID();
        rapidjson::StringBuffer buffer;
        JsonWriter json(buffer);
        json.StartObject();
        WriteHead(json, eventID, "error", GetInstallationID());
        Key(json, "exception");
        json.StartObject();
        Key(json, "values");
        json.StartArray();
        json.StartObject();
        Key(json, "type");
        String(json, "UnhandledException");
        Key(json, "value");
        String(json, text);
        if (frames && count > 0)
            WriteFrames(json, frames, count);
        json.EndObject();
        json.EndArray();
        json.EndObject();
        json.EndObject();
        Save(eventID, std::string(buffer.GetString(), buffer.GetSize()));
    } catch (...) {
        // Reporting never fails its caller.
    }
}

void SVLocalCrashReporter::ReportMessage(int level, const std::string& logger, const std::string& text) {
    try {
        const std::string eventID = NewEventID();
        rapidjson::StringBuffer buffer;
        JsonWriter json(buffer);
        json.StartObject();
        WriteHead(json, eventID, level == 2 ? "error" : level == 1 ? "warning" : "info", GetInstallationID());
        Key(json, "logger");
        String(json, logger);
        Key(json, "message");
        json.StartObject();
        Key(json, "formatted");
        String(json, text);
        json.EndObject();
        json.EndObject();
        Save(eventID, std::string(buffer.GetString(), buffer.GetSize()));
    } catch (...) {
        // Reporting never fails its caller.
    }
}

} // namespace

SVCrashReporter::~SVCrashReporter() = default;

std::unique_ptr<SVCrashReporter> SVCrashReporter::CreateInstance() { return CreateCrashReporter(); }

std::unique_ptr<SVCrashReporter> CreateCrashReporter() { return std::make_unique<SVLocalCrashReporter>(); }

std::string SVCrashReporter::GetReportFolder() {
    try {
        return SVDirectory::GetDataDirectory().GetChild(kReportFolderName).GetPath();
    } catch (...) {
        return std::string();
    }
}
