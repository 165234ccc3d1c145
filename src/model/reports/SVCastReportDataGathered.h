#pragma once

#include "core/services/notify/SVMessage.h"
#include "model/cuewise/SVCharacterDataMgr.h"

#include <memory>
#include <string>
#include <vector>

// One character of a cast tally: name, dialogues, speaking scenes and scenes present.
using SVCharacterData = SVCharacterDataMgr::Entry;

// Announces a cast tally for the characters tables that show it ("Cast Report Data Gathered",
// no info). It never owns the list: once the list's owners let it go, the reference is empty.
class SVCastReportDataGathered : public SVMessage {
public:
    static constexpr char kName[] = "Cast Report Data Gathered";

    explicit SVCastReportDataGathered(const std::shared_ptr<std::vector<SVCharacterData>>& data) : mData(data) {}
    explicit SVCastReportDataGathered(std::weak_ptr<std::vector<SVCharacterData>> data) : mData(std::move(data)) {}

    std::string GetName() const override { return kName; }
    const std::weak_ptr<std::vector<SVCharacterData>>& GetData() const { return mData; }

private:
    std::weak_ptr<std::vector<SVCharacterData>> mData;
};
