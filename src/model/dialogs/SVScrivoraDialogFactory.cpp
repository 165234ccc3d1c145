/*
 * Keeps two stores: a process-wide table of makers, filled by the static registration call, and a
 * map of made dialogs held by the factory object. A maker has to be registered before its kind can
 * be shown. Showing a kind looks in the map first, and goes to the table when nothing is there.
 */
#include "model/dialogs/SVScrivoraDialogFactory.h"

#include "model/app/SVScrivoraDialogInterface.h"

#include <array>
#include <stdexcept>
#include <utility>

namespace {

constexpr std::size_t kKinds = 5;

// A static local is built on the first call, so makers can be registered during static
// initialisation, whichever file's initialisers run first.
std::array<SVScrivoraDialogFactory::Maker, kKinds>& Makers() {
    static std::array<SVScrivoraDialogFactory::Maker, kKinds> makers;
    return makers;
}

std::size_t IndexOf(SVScrivoraDialogKind kind) {
    const auto index = static_cast<std::size_t>(kind);
    if (index >= kKinds)
        throw std::runtime_error(SVScrivoraDialogFactory::kUnknownKind);
    return index;
}

} // namespace

SVScrivoraDialogFactory::SVScrivoraDialogFactory() = default;

SVScrivoraDialogFactory::~SVScrivoraDialogFactory() = default;

std::unique_ptr<SVScrivoraDialogInterface> SVScrivoraDialogFactory::CreateDialog(SVScrivoraDialogKind kind) {
    const SVScrivoraDialogFactory::Maker& maker = Makers()[IndexOf(kind)];
    return maker ? maker() : nullptr;
}

void SVScrivoraDialogFactory::RegisterMaker(SVScrivoraDialogKind kind, Maker maker) {
    Makers()[IndexOf(kind)] = std::move(maker);
}

bool SVScrivoraDialogFactory::ShowDialog(SVScrivoraDialogKind kind) {
    // IndexOf comes before the lookup, so that an unknown code throws before the map is touched.
    const auto code = static_cast<std::uint8_t>(IndexOf(kind));
    auto found = mDialogs.find(code);
    if (found == mDialogs.end()) {
        std::unique_ptr<SVScrivoraDialogInterface> made = CreateDialog(kind);
        // With nothing stored, a maker registered later is found on the next request.
        if (!made)
            return false;
        found = mDialogs.emplace(code, std::move(made)).first;
    }
    found->second->Show();
    return true;
}

void SVScrivoraDialogFactory::CloseDialog(SVScrivoraDialogKind kind) {
    if (const auto found = mDialogs.find(static_cast<std::uint8_t>(kind)); found != mDialogs.end())
        found->second->Close();
}

bool SVScrivoraDialogFactory::IsDialogVisible(SVScrivoraDialogKind kind) const {
    const auto found = mDialogs.find(static_cast<std::uint8_t>(kind));
    return found != mDialogs.end() && found->second->IsVisible();
}

bool SVScrivoraDialogFactory::HasDialog(SVScrivoraDialogKind kind) const {
    return mDialogs.count(static_cast<std::uint8_t>(kind)) != 0;
}
