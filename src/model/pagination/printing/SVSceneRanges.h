#pragma once

#include "model/script/scenes/SVScene.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

class SVPrintSpec;
class SVRevisionMgr;
class SVScript;

// Scene ranges of print jobs: a scene range text ("3-5, 9", "4A", "12-") names scenes of the
// script's scene list, and the labels of every page those scenes touch become a page range text
// of the page navigator's grammar ("3,4,5,9"), so that a print job only ever sees page ranges.
//
// A scene is named by its scene number text, or, without one, by its position in the list
// counted from 1 unless another scene carries that very text as its number (then it has no name;
// a scene without a name is never selected). Comparisons are exact ("4a" does not name "4A").
namespace sv {

using SceneList = std::vector<SVScene>;

// The text without its ASCII blanks, split at each of the delimiters, empty pieces dropped.
std::vector<std::string> SplitRangeText(const std::string& text, const std::string& delimiters);

// A copy of the script's scene list in script order, brought up to date first when it is stale.
SceneList GetSceneList(SVScript& script);

// The name of the scene in the list; empty when it has none or is not in the list.
std::string GetSceneLabel(const SVScene& scene, const SceneList& scenes);
// Some scene of the list carries the text as its scene number.
bool IsSceneNumberUsed(const std::string& text, const SceneList& scenes);
// The token names the scene: its number equals the token; or no scene carries the token as a
// number and the scene's position name equals it.
bool SceneMatchesToken(const SVScene& scene, const std::string& token, const SceneList& scenes);

// The names of the scenes the tokens (pieces of the text split at ",") name, in token order:
// a token is one scene ("7"; "7-" and "-7" too) or, with a "-", every scene from the first one
// the first piece names to the last one the last piece names, in list order whichever is first
// (pieces between are not read). A range with one end that names no scene is its other end.
std::vector<std::string> ExpandSceneTokens(const std::vector<std::string>& tokens, const SceneList& scenes);
std::vector<std::string> ExpandSceneRange(const std::string& first, const std::string& last, const SceneList& scenes);
// The labels of every page of the scenes of those names, ordered byte by byte, once each.
std::set<std::string> CollectScenePages(const std::vector<std::string>& sceneLabels, const SceneList& scenes);

// The page range text of a scene range text: the page labels joined by "," in byte order. An
// empty text (nothing but blanks) is every page: an empty page range. A text that names no scene
// has no page range (std::nullopt): the job has nothing to print.
std::optional<std::string> ScenesToPageRange(const std::string& text, SVScript& script);

// The message for a scene range text that names no scene: the page-range message's two halves
// around the quoted text.
std::string GetNoSceneMessage(const std::string& text);

// Stores what a confirmed print panel chose as the spec's page range: the page range text as
// typed, or, for scenes, the page range of the scene range text. A scene range text that names
// no scene stores nothing, shows the no-scene message through the dialog factory and answers
// false: the job must not print.
bool StorePrintRange(SVPrintSpec& spec, bool scenes, const std::string& text, SVScript& script);

// The revision set a script's print panel preselects: the later, in list order, of the last
// full-draft set (the first set when none is) and the active set (the default sets made first
// when the active index is out of range); its name.
std::string GetSelectedRevisionName(SVRevisionMgr& revisions);

} // namespace sv
