#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/services/notify/SVMessage.h"

#include <string>

class SVSpellCheck;

// "Invalidate Range": a range of a text that its as-you-type checkers check again; the text is the
// sender. The flag asks for the range before others.
class SVSpellingInvalidateRangeMessage : public SVMessage {
public:
    static constexpr char kName[] = "Invalidate Range";

    SVSpellingInvalidateRangeMessage(SVSpellCheck* manager, const SVGenericRange<int>& range, bool priority)
        : mManager(manager), mRange(range), mPriority(priority) {}

    std::string GetName() const override { return kName; }
    SVSpellCheck* GetManager() const { return mManager; }
    const SVGenericRange<int>& GetRange() const { return mRange; }
    bool IsPriority() const { return mPriority; }

private:
    SVSpellCheck* mManager;
    SVGenericRange<int> mRange;
    bool mPriority;
};
