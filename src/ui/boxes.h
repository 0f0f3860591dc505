// Frames for the text screens: a double-line box, a single-line box with a
// double top line, and that top line alone as a page heading. All three are
// centred on the 80-column screen; they draw the frame only (no clearing, no
// colours) and leave the cursor hidden.
#pragma once
#include <string_view>

#include "ui/console.h"

namespace vormik {

// The column of a text centred on the 80-column screen: 40 − length / 2, halves
// to the even column (31 characters start at 24), never left of column 1.
int centred_column(int length);

// Left column of a frame of the given width: floor((80 - width) / 2) + 1.
int box_left_column(int width);

// Titles are code page 437 byte strings, at most width - 2 of them (a longer
// one gets no fill). With odd free space the extra fill stands left of the title.
// After a box the cursor stands just after its bottom-right corner; after a title
// bar at column 1 of the next row.
void draw_double_box(Console& console, int row, int width, int height, std::string_view title);
void draw_single_box(Console& console, int row, int width, int height, std::string_view title);
void draw_title_bar(Console& console, int row, int width, std::string_view title);

}  // namespace vormik
