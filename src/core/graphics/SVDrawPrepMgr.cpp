#include "core/graphics/SVDrawPrepMgr.h"

#include <map>

namespace {

// The nesting count of each manager that has drawn, by address. A manager's entry goes with it,
// so that a later manager at the same address starts from 0.
std::map<const SVDrawPrepMgr*, long long>& NestingTable() {
    static std::map<const SVDrawPrepMgr*, long long> table;
    return table;
}

} // namespace

SVDrawPrepMgr::~SVDrawPrepMgr() {
    NestingTable().erase(this);
}

void SVDrawPrepMgr::AddDrawOperation(DrawOperation operation) {
    mOperations.push_back(std::move(operation));
}

void SVDrawPrepMgr::RunDrawOperations() {
    while (!mOperations.empty()) {
        mOperations.front()(*this); // an empty callable throws std::bad_function_call
        mOperations.pop_front();
    }
}

void SVDrawPrepMgr::ClearDrawOperations() {
    std::deque<DrawOperation> dropped = std::move(mOperations);
    mOperations.clear();
}

void SVDrawPrepMgr::BeginCountedDrawing(SVDrawPrepMgr& manager) {
    long long& count = NestingTable()[&manager];
    if (count == 0)
        manager.WillBeginDrawing();
    ++count;
}

void SVDrawPrepMgr::EndCountedDrawing(SVDrawPrepMgr& manager) {
    long long& count = NestingTable()[&manager];
    const long long before = count--;
    if (before == 1)
        manager.DidEndDrawing();
}

long long SVDrawPrepMgr::GetDrawingCount(const SVDrawPrepMgr& manager) {
    const auto found = NestingTable().find(&manager);
    return found == NestingTable().end() ? 0 : found->second;
}

SVDrawPrepGuard::SVDrawPrepGuard(SVDrawPrepMgr* manager, bool active) : mManager(manager), mActive(active) {
    if (mManager && mActive)
        mManager->BeginDrawing();
}

SVDrawPrepGuard::~SVDrawPrepGuard() {
    if (mManager && mActive)
        mManager->EndDrawing();
}
