#pragma once

class SVNavCastListController;

// A bottom pane that embeds a cast-list pane and hands it out, so that operations on the cast list
// shown find it.
class SVNavCastListControllerProtocol {
public:
    SVNavCastListControllerProtocol() = default;
    SVNavCastListControllerProtocol(const SVNavCastListControllerProtocol&) = delete;
    SVNavCastListControllerProtocol& operator=(const SVNavCastListControllerProtocol&) = delete;
    virtual ~SVNavCastListControllerProtocol() = default;

    virtual SVNavCastListController* GetCastListController() = 0;
};
