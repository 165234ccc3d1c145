#pragma once

#include "core/services/notify/SVMessageDispatcher.h"

#include <string>

// The base of every small edit field: its whole text as UTF-8. It sends its editing messages only
// to the handlers registered on it.
class SVEdit : public SVMessageDispatcher {
public:
    ~SVEdit() override = default;

    // Whether the field takes the writer's input; true in every field of this program.
    virtual bool IsEditable() const = 0;
    // Named apart from the pane's GetText, which hands out the text object.
    virtual std::string GetTextUTF8() const = 0;
    virtual void SetText(const std::string& text) = 0;
};
