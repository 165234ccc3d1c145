#pragma once

class SVSceneNumberMgr;

namespace sv::paragraphnumbers {

// Whether the paragraph numbers dialog changed the settings it was opened on: scheme, font, the
// three drawing flags and both offsets agree.
bool SameSettings(const SVSceneNumberMgr& a, const SVSceneNumberMgr& b);

} // namespace sv::paragraphnumbers
