/*
 * Looks up texts by key in a sequence of tables, each read from a file of tab-separated lines. The
 * factory functions choose the files, from a folder, a single path or the application's resources,
 * and feed them to AddTable. GetString then asks the tables in the order they were added, so that
 * order decides which text wins.
 */
#include "core/strings/SVStringTableMgr.h"

#include "core/files/SVDirectoryFactory.h"
#include "core/files/SVDirectorySpec.h"
#include "core/services/SVException.h"
#include "core/strings/SVEncodings.h"
#include "core/strings/SVStringResList.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw SVFileException(errno);
    std::string text;
    char buffer[8192];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            // Saved before close, which may change errno.
            const int error = errno;
            ::close(fd);
            throw SVFileException(error);
        }
        if (count == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    return text;
}

} // namespace

std::unique_ptr<SVStringTableMgr> SVStringTableMgr::FromFolder(const std::string& folder) {
    std::error_code error;
    std::vector<fs::path> files;
    // A folder that cannot be opened sets error and skips the loop, which leaves a manager without
    // tables instead of a failure.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        // The type check has its own error code, because the loop ends as soon as error is set.
        if (it->path().extension() == kTableExtension && !it->is_directory(typeError))
            files.push_back(it->path());
    }
    // Directory order is unspecified; sorting fixes which table answers first when a key occurs in
    // several.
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
    }
    std::string_view rest(text);
    if (rest.substr(0, 3) == "\xEF\xBB\xBF")
        rest.remove_prefix(3);
    std::unordered_map<std::string, std::string> table;
    while (!rest.empty()) {
        const std::size_t end = rest.find_first_of("\r\n");
        const std::string_view line = rest.substr(0, end);
        // Takes off one line-end byte per round. CR LF therefore leaves an empty line behind,
        // which the next test skips.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (line.empty() || line.substr(0, 2) == "//")
            continue;
        // The first tab splits the line, so later tabs belong to the text. A line without a tab is
        // passed over.
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            continue;
        // emplace keeps the first text when a key is repeated within a file. Only the text is
        // unescaped; the key is taken byte for byte.
        table.emplace(std::string(line.substr(0, tab)), sv::UnescapeResourceString(line.substr(tab + 1)));
    }
    mTables.push_back(std::move(table));
    return true;
}

std::string SVStringTableMgr::GetString(const std::string& key) {
    for (const auto& table : mTables) {
        const auto it = table.find(key);
        // An empty text counts as absent, so a later table can still supply the key.
        if (it != table.end() && !it->second.empty())
            return it->second;
    }
    return std::string();
}

std::string SVStringTableMgr::Transcode(const char16_t* xmlText) { return xmlText ? sv::ToUTF8(xmlText) : std::string(); }
