/*
 * Keeps window and pane decorators together in one numbered list and runs one kind at a time. An
 * entry fills one of its two function slots; Decorate and DecoratePane give Run a lambda that
 * answers null where their slot is empty, and Run drops the nulls.
 */
#include "ui/windows/SCWindowDecorators.h"

#include <algorithm>
#include <utility>

int SCWindowDecorators::Add(Decorator decorator) {
    // Numbers start at 1 and are not given out again after a removal, so an old number cannot
    // remove a later entry.
    mDecorators.push_back({++mLastNumber, std::move(decorator), {}});
    return mLastNumber;
}

int SCWindowDecorators::AddPaneDecorator(PaneDecorator decorator) {
    mDecorators.push_back({++mLastNumber, {}, std::move(decorator)});
    return mLastNumber;
}

void SCWindowDecorators::Remove(int number) {
    std::erase_if(mDecorators, [number](const Entry& entry) { return entry.number == number; });
}

std::vector<std::unique_ptr<SCWindowDecoration>> SCWindowDecorators::Decorate(SCDocumentWindow& window) const {
    return Run([&window](const Entry& entry) {
        return entry.decorator ? entry.decorator(window) : nullptr;
    });
}

std::vector<std::unique_ptr<SCWindowDecoration>> SCWindowDecorators::DecoratePane(SCDocumentWindow& window,
                                                                                  SCGalleyTextPP& pane) const {
    return Run([&window, &pane](const Entry& entry) {
        return entry.paneDecorator ? entry.paneDecorator(window, pane) : nullptr;
    });
}

std::vector<std::unique_ptr<SCWindowDecoration>> SCWindowDecorators::Run(
    const std::function<std::unique_ptr<SCWindowDecoration>(const Entry& entry)>& decorate) const {
    std::vector<std::unique_ptr<SCWindowDecoration>> decorations;
    // A copy: a decorator may add or remove decorators.
    const std::vector<Entry> decorators = mDecorators;
    try {
        // Since the copy is walked, a decorator removed during the run is still called, and one
        // added waits for the next run.
        for (const Entry& entry : decorators)
            if (std::unique_ptr<SCWindowDecoration> decoration = decorate(entry))
                decorations.push_back(std::move(decoration));
    } catch (...) {
        // Popped by hand because std::vector's destructor promises no last-to-first order.
        while (!decorations.empty())
            decorations.pop_back();
        throw;
    }
    return decorations;
}
