#include "core/services/SVOfflineModeSetting.h"

bool SVOfflineModeSetting::IsOfflineMode() {
    const auto& reader = GetInstance();
    return reader && reader->IsOn();
}
