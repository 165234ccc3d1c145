#include "model/arcway/SVArcwayPanelMenuItem.h"

#include <charconv>

std::shared_ptr<SVArcwayPanelMenuItem> SVArcwayPanelMenuItem::Make(SVAttributedString title, std::int32_t command,
                                                                   bool enabled, std::string kind, int styleID,
                                                                   std::string imageName)
{
    auto item = std::make_shared<SVArcwayPanelMenuItem>(std::move(title), command, enabled, false, std::move(kind),
                                                        styleID != 0 ? std::to_string(styleID) : std::string());
    item->mImageName = std::move(imageName);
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
    const std::string& data = item.GetUserData();
    int value = 0;
    const auto [end, error] = std::from_chars(data.data(), data.data() + data.size(), value);
    return error == std::errc() && end == data.data() + data.size() ? value : 0;
}

std::string SVArcwayPanelMenuItem::ImageNameOf(const SVContextMenuItem& item)
{
    const auto* entry = dynamic_cast<const SVArcwayPanelMenuItem*>(&item);
    return entry ? entry->mImageName : std::string();
}
