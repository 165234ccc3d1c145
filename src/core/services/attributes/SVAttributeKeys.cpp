/*
 * Defines the one object behind each attribute key that the header declares. Because maps compare
 * keys by address, a key must be defined once and reached through the header, never copied under
 * the same name. The objects are constructed from top to bottom, but the language fixes no order
 * against globals of other source files, whose initialisers therefore cannot count on them.
 */
#include "core/services/attributes/SVAttributeKeys.h"

namespace sv::attributes {

const SVAttributeKey<std::string> Title("Title");
// A key only names its value type, so the header's forward declarations are enough here.
const SVAttributeKey<std::shared_ptr<SVSPScrapText>> Content("Content");
const SVAttributeKey<double> PageGoal("PageGoal");
const SVAttributeKey<double> GoalLength("GoalLength");
const SVAttributeKey<SVColor> Color("Color");
const SVAttributeKey<int> StyleID("StyleID");
const SVAttributeKey<std::list<SVUUID>> PeerLinks("PeerLinks");
const SVAttributeKey<bool> IsSelected("IsSelected");
const SVAttributeKey<double> Page("Page");
const SVAttributeKey<double> PageEnd("PageEnd");
const SVAttributeKey<std::string> PageString("PageString");
const SVAttributeKey<int> Level("Level");
const SVAttributeKey<int> SceneIndex("SceneIndex");
const SVAttributeKey<std::shared_ptr<SVGalleyText>> Summary("Summary");
const SVAttributeKey<std::weak_ptr<SVSPText>> LinkedContent("LinkedContent");
const SVAttributeKey<std::list<SVUUID>> Paragraphs("Paragraphs");
const SVAttributeKey<int> DragTickCount("DragTickCount");
const SVAttributeKey<std::string> FrontCap("FrontCap");
const SVAttributeKey<std::string> EndCap("EndCap");
const SVAttributeKey<SVUUID> LaneID("LaneID");
const SVAttributeKey<std::shared_ptr<SVListItem>> Principal("Principal");

const std::string kCapNone = "None";
const std::string kCapArrow = "Arrow";

} // namespace sv::attributes
