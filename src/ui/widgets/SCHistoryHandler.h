#pragma once

#include <cstdint>
#include <string>

#include <QString>

// One entry of the chat history list. Dates are whole seconds since 1970 (UTC) and identifiers
// 64-bit, so dates past 2038 and any identifier the host uses fit.
struct SCHistoryRowData {
    QString name;
    std::int64_t date = 0;
    std::int64_t index = 0;    // the host's identifier of the entry
    std::int64_t rowIndex = 0; // the table row the entry is shown in
};

// The host that owns the conversations: the history list hands it every request. Each operation
// must be provided; each also has an empty body a host may call.
class SCHistoryHandler {
public:
    SCHistoryHandler() = default;
    virtual ~SCHistoryHandler() = default;
    SCHistoryHandler(const SCHistoryHandler&) = delete;
    SCHistoryHandler& operator=(const SCHistoryHandler&) = delete;

    virtual void ShowHideHistory() = 0;
    virtual void AddEntry() = 0;
    virtual void DeleteEntry(std::int64_t index) = 0;
    virtual void SelectEntry(std::int64_t index) = 0;
    virtual void RenameEntry(const std::string& name, std::int64_t index, std::int64_t rowIndex) = 0;
    virtual void ApplyFilter(const std::string& filter) = 0;
    virtual void DismissHistory() = 0;
};

inline void SCHistoryHandler::ShowHideHistory() {}
inline void SCHistoryHandler::AddEntry() {}
inline void SCHistoryHandler::DeleteEntry(std::int64_t) {}
inline void SCHistoryHandler::SelectEntry(std::int64_t) {}
inline void SCHistoryHandler::RenameEntry(const std::string&, std::int64_t, std::int64_t) {}
inline void SCHistoryHandler::ApplyFilter(const std::string&) {}
inline void SCHistoryHandler::DismissHistory() {}

// The date text of an entry: "Today" on the calendar day of now, "Yesterday" on the day before,
// else the date as "MM/dd/yy" in the current locale, all in the local time zone.
QString SCHistoryDateText(std::int64_t seconds, std::int64_t now);
