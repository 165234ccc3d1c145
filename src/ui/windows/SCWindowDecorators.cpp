#include "ui/windows/SCWindowDecorators.h"

#include <algorithm>
#include <utility>

int SCWindowDecorators::Add(Decorator decorator) {
    mDecorators.push_back({++mLastNumber, std::move(decorator)});
    return mLastNumber;
}

void SCWindowDecorators::Remove(int number) {
    std::erase_if(mDecorators, [number](const Entry& entry) { return entry.number == number; });
}

std::vector<std::unique_ptr<SCWindowDecoration>> SCWindowDecorators::Decorate(SCDocumentWindow& window) const {
    std::vector<std::unique_ptr<SCWindowDecoration>> decorations;
    // A copy: a decorator may add or remove decorators.
    const std::vector<Entry> decorators = mDecorators;
    try {
        for (const Entry& entry : decorators)
            if (std::unique_ptr<SCWindowDecoration> decoration = entry.decorator(window))
                decorations.push_back(std::move(decoration));
    } catch (...) {
        while (!decorations.empty())
            decorations.pop_back();
        throw;
    }
    return decorations;
}
