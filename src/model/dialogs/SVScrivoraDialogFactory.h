#pragma once

#include "core/kernel/SVAbstractSingleton.h"
#include "model/dialogs/SVScrivoraDialogKind.h"

#include <functional>
#include <memory>
#include <unordered_map>

class SVScrivoraDialogInterface;

// The application's dialogs by kind (agreement, What's New, launch window, About, consent), so
// that start-up code, menu commands and the onboarding flow show them without naming a window.
// The dialog object of a kind is made on its first request, kept until the factory goes and
// shown again on later requests. The windows' layers register the maker of their kind; a kind
// whose maker has not been registered is not shown (and nothing is stored for it). Main thread
// only.
class SVScrivoraDialogFactory : public SVAbstractSingleton<SVScrivoraDialogFactory> {
public:
    static constexpr char kUnknownKind[] = "Unkown dialog type";
    using Maker = std::function<std::unique_ptr<SVScrivoraDialogInterface>()>;

    SVScrivoraDialogFactory();
    ~SVScrivoraDialogFactory() override;

    // Makes the kind's object on first request, then shows it; false when the kind has no maker.
    // A code outside 0 to 4 throws std::runtime_error kUnknownKind and stores nothing.
    bool ShowDialog(SVScrivoraDialogKind kind);
    // Closes the kind's dialog when its object exists; never makes one.
    void CloseDialog(SVScrivoraDialogKind kind);
    // Whether the kind's dialog shows; false when no object of the kind exists.
    bool IsDialogVisible(SVScrivoraDialogKind kind) const;
    // Whether an object of the kind has been made.
    bool HasDialog(SVScrivoraDialogKind kind) const;

    // A new object of the kind from its registered maker (null without one), owned by the caller;
    // throws std::runtime_error kUnknownKind for a code outside 0 to 4.
    static std::unique_ptr<SVScrivoraDialogInterface> CreateDialog(SVScrivoraDialogKind kind);
    // Registers (or with an empty maker removes) the maker of a kind.
    static void RegisterMaker(SVScrivoraDialogKind kind, Maker maker);

private:
    std::unordered_map<std::uint8_t, std::unique_ptr<SVScrivoraDialogInterface>> mDialogs;
};
