#pragma once

#include <QString>

#include <functional>

class QMenu;

namespace sv::platform {

// The application's font sub-menu's tag.
inline constexpr int kFontMenuTag = 50001;

// Replaces the menu's items by one per font family of the font manager, in its order, each with
// the tag as its data and calling chosen with its family when triggered.
void FillFontMenu(QMenu& menu, const std::function<void(const QString& family)>& chosen, int tag);

} // namespace sv::platform
