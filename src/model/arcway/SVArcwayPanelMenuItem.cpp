/*
 * Builds lane menu entries and reads the style id back from them; the string overload of Make
 * wraps its title and hands over to the other one.
 */
#include "model/arcway/SVArcwayPanelMenuItem.h"

std::shared_ptr<SVArcwayPanelMenuItem> SVArcwayPanelMenuItem::Make(SVAttributedString title, std::int32_t command,
                                                                   bool enabled, std::string kind, int styleID,
                                                                   std::string imageName)
{
    // The inherited constructors take no style id, so it is set on the finished entry.
    auto item = std::make_shared<SVArcwayPanelMenuItem>(std::move(title), command, enabled, false, std::move(kind),
                                                        std::move(imageName));
    item->mStyleID = styleID;
    return item;
}

std::shared_ptr<SVArcwayPanelMenuItem> SVArcwayPanelMenuItem::Make(const std::string& title, std::int32_t command,
                                                                   bool enabled, std::string kind, int styleID,
                                                                   std::string imageName)
{
    return Make(SVAttributedString(title), command, enabled, std::move(kind), styleID, std::move(imageName));
}

int SVArcwayPanelMenuItem::StyleIDOf(const SVContextMenuItem& item)
{
    // Menus hold entries by their base type; the pointer cast gives null for a plain entry, where
    // a reference cast would throw.
    const auto* entry = dynamic_cast<const SVArcwayPanelMenuItem*>(&item);
    return entry ? entry->mStyleID : 0;
}
