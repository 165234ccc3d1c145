#pragma once

// Starts a tutorial: opens the document of its format and shows the first step next to the
// Plotwall. The platform gives the starter; a caller makes one for each start and keeps none.
class SVTraining {
public:
    virtual ~SVTraining() = default;
    virtual void Start() = 0;
};
