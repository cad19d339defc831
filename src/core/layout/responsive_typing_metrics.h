#pragma once

namespace keypip {

// Sizes of the on-screen keyboard, in logical pixels (scale excepted).
struct ResponsiveTypingMetrics {
    double keyWidth = 0;   // a letter key
    double keyHeight = 0;  // every key row
    double keyGap = 0;     // horizontal margin on each side of a key; space above and below a row
    double spaceWidth = 0; // the space bar
    double scale = 1;      // the scale the sizes were computed for

    // Sizes for a keyboard area of `height` × `width` at `scale`. A width or
    // height that is not finite or ≤ 0 counts as 960 or 280. Where the area is
    // too small for the readable minimum, the area wins: sizes shrink towards
    // 0 instead of overflowing, and never go negative.
    static ResponsiveTypingMetrics forKeyboardSlot(double height, double scale, double width);
    // A keyboard that measures its own space: unbounded width counts as 960 and
    // unbounded height as 280; the scale follows the width.
    static ResponsiveTypingMetrics forKeyboardArea(double width, double height);

    bool operator==(const ResponsiveTypingMetrics&) const = default;
};

// Every size of a typing page, from the space the page is given.
struct TypingViewportMetrics {
    double scale = 1;
    double pageInset = 24; // on all four sides
    double promptFontSize = 28;
    double hintFontSize = 14;
    double donutDiameter = 88;
    double donutIconSize = 32;
    double donutValueFontSize = 22;
    double donutLabelFontSize = 13;
    ResponsiveTypingMetrics keyboard; // for the keyboard's 58 % share of the page

    // A width that is not finite or ≤ 0 counts as 960; such a height as 560.
    static TypingViewportMetrics fromSize(double width, double height);

    bool operator==(const TypingViewportMetrics&) const = default;
};

} // namespace keypip
