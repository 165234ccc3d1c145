#pragma once

// Points and rectangles of the text services, in points.

// A point or an advance.
struct gal_glyph_point {
    double x = 0;
    double y = 0;
};

// A rectangle: its origin and size.
struct gal_rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};
