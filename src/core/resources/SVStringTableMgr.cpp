#include "core/resources/SVStringTableMgr.h"

#include "core/files/SVDirectoryFactory.h"
#include "core/files/SVDirectorySpec.h"
#include "core/files/SVFile.h"
#include "core/files/SVFileSpec.h"
#include "core/kernel/SVException.h"
#include "core/resources/SVStringResList.h"
#include "core/streams/SVFileStream.h"
#include "core/strings/SVEncodings.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const std::string& path) {
    SVFileStream stream(SVFile(SVFileSpec(path)), SVFileStream::kRead);
    if (stream.GetOpenError() != 0)
        throw SVFileException(stream.GetOpenError());
    std::string text(static_cast<std::size_t>(stream.GetSize()), '\0');
    text.resize(static_cast<std::size_t>(stream.Read(text.data(), static_cast<int>(text.size()))));
    return text;
}

} // namespace

std::unique_ptr<SVStringTableMgr> SVStringTableMgr::FromFolder(const std::string& folder) {
    std::error_code error;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        if (it->path().extension() == kTableExtension && !it->is_directory(typeError))
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    auto manager = std::make_unique<SVStringTableMgr>();
    for (const fs::path& file : files)
        manager->AddTable(file.string());
    return manager;
}

std::unique_ptr<SVStringTableMgr> SVStringTableMgr::FromFile(const std::string& path) {
    auto manager = std::make_unique<SVStringTableMgr>();
    manager->AddTable(path);
    return manager;
}

std::unique_ptr<SVStringTableMgr> SVStringTableMgr::FromApplicationResources() {
    const auto& factory = SVDirectoryFactory::GetInstance();
    if (!factory)
        return std::make_unique<SVStringTableMgr>();
    const std::string resources = factory->GetApplicationResourcesFolderSpec().GetPath();
    if (resources.empty())
        return std::make_unique<SVStringTableMgr>();
    return FromFolder((fs::path(resources) / kTablesFolder).string());
}

bool SVStringTableMgr::AddTable(const std::string& path) {
    std::string text;
    try {
        text = ReadFile(path);
    } catch (const SVException& e) {
        std::cerr << "Unable to read the string table " << path << ": " << e.GetMessage() << " " << e.GetCode()
                  << std::endl;
        return false;
    } catch (const std::exception& e) {
        std::cerr << "Unable to read the string table " << path << ": " << e.what() << std::endl;
        return false;
    }
    std::string_view rest(text);
    if (rest.substr(0, 3) == "\xEF\xBB\xBF")
        rest.remove_prefix(3);
    std::unordered_map<std::string, std::string> table;
    while (!rest.empty()) {
        const std::size_t end = rest.find_first_of("\r\n");
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (line.empty() || line.substr(0, 2) == "//")
            continue;
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            continue;
        table.emplace(std::string(line.substr(0, tab)), sv::UnescapeResourceString(line.substr(tab + 1)));
    }
    mTables.push_back(std::move(table));
    return true;
}

std::string SVStringTableMgr::GetString(const std::string& key) {
    for (const auto& table : mTables) {
        const auto it = table.find(key);
        if (it != table.end() && !it->second.empty())
            return it->second;
    }
    return std::string();
}

std::string SVStringTableMgr::Transcode(const char16_t* xmlText) { return xmlText ? sv::ToUTF8(xmlText) : std::string(); }
