#include "core/services/SVPreferenceImp.h"

SVPreferenceImp::~SVPreferenceImp() = default;

void SVPreferenceImp::GetWindowFrame(const std::string& key, Rect& value) const { GetRect(key, value); }

void SVPreferenceImp::SetWindowFrame(const std::string& key, const Rect& value) { SetRect(key, value); }
