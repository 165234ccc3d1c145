#pragma once

#include "core/services/attributes/SVAttributeKey.h"

#include <list>
#include <memory>
#include <string>

class SVColor;
class SVGalleyText;
class SVListItem;
class SVSPScrapText;
class SVSPText;
class SVUUID;

// The global keys of the board items' attributes, created in this order before start-up and
// kept until exit.
namespace sv::attributes {

extern const SVAttributeKey<std::string> Title;
extern const SVAttributeKey<std::shared_ptr<SVSPScrapText>> Content;
extern const SVAttributeKey<double> PageGoal;
extern const SVAttributeKey<double> GoalLength;
extern const SVAttributeKey<SVColor> Color;
extern const SVAttributeKey<int> StyleID;
extern const SVAttributeKey<std::list<SVUUID>> PeerLinks;
extern const SVAttributeKey<bool> IsSelected;
extern const SVAttributeKey<double> Page;
extern const SVAttributeKey<double> PageEnd;
extern const SVAttributeKey<std::string> PageString;
extern const SVAttributeKey<int> Level;
extern const SVAttributeKey<int> SceneIndex;
extern const SVAttributeKey<std::shared_ptr<SVGalleyText>> Summary;
extern const SVAttributeKey<std::weak_ptr<SVSPText>> LinkedContent;
extern const SVAttributeKey<std::list<SVUUID>> Paragraphs;
extern const SVAttributeKey<int> DragTickCount;
extern const SVAttributeKey<std::string> FrontCap;
extern const SVAttributeKey<std::string> EndCap;
extern const SVAttributeKey<SVUUID> LaneID;
// The item whose attributes a proxy list item mirrors.
extern const SVAttributeKey<std::shared_ptr<SVListItem>> Principal;

// The values board items give FrontCap and EndCap.
extern const std::string kCapNone;  // "None"
extern const std::string kCapArrow; // "Arrow"

} // namespace sv::attributes
