#include "platform/dialogs/SCUserLiason.h"

#include <QApplication>

#include <memory>

void SCUserLiason::Beep(int) { QApplication::beep(); }

void sv::platform::InstallUserLiason() {
    SVUserLiason::SetCreator([] { return std::make_unique<SCUserLiason>(); });
}
