#pragma once

class SCGalleyTextViewController;

// What fills a window's status bar (the window controller): told that the controller's page,
// zoom and buttons changed, it hands each of its placards to the controller's update methods.
class SCPlacardsHost {
public:
    SCPlacardsHost() = default;
    SCPlacardsHost(const SCPlacardsHost&) = delete;
    SCPlacardsHost& operator=(const SCPlacardsHost&) = delete;
    virtual ~SCPlacardsHost() = default;

    virtual void UpdatePlacards(SCGalleyTextViewController& controller) = 0;
};
