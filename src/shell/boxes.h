#pragma once
#include <string_view>
#include "shell/console.h"
namespace vormik {
int box_left_column(int width);
void draw_double_box(Console&, int row, int width, int height, std::string_view title);
void draw_single_box(Console&, int row, int width, int height, std::string_view title);
void draw_title_bar(Console&, int row, int width, std::string_view title);
}
