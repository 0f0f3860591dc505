#include "shell/boxes.h"
#include "shell/opening_screens.h"
#include "shell/cp437.h"
namespace vormik {
int box_left_column(int width) { return (80 - width) / 2 + 1; }
void draw_double_box(Console& c, int row, int width, int height, std::string_view title) {
  int L = box_left_column(width); int f = width - (int)title.size() - 2; 
  std::string fill; for (int i=0;i<f/2;++i) fill += cp437("═");
  c.move_cursor(row, L); c.write_text(cp437("╔") + (f%2?cp437("═"):"") + fill + std::string(title) + fill + cp437("╗")); c.end_line();
  for (int k=1;k<=height-2;++k){c.move_cursor(row+k,L);c.write_text(cp437("║"));c.end_line();c.move_cursor(row+k,L+width-1);c.write_text(cp437("║"));c.end_line();}
  std::string b; for(int i=0;i<width-2;++i) b+=cp437("═");
  c.move_cursor(row+height-1,L); c.write_text(cp437("╚")+b+cp437("╝")); c.set_cursor_visible(false);
}
void draw_single_box(Console&, int, int, int, std::string_view) {}
void draw_title_bar(Console&, int, int, std::string_view) {}
void show_help(Console&, HelpState&) {}
void pause_one_second(Console&) {}
void show_title_screen(Console& c, int&) { c.read_key(); }
bool show_description_screen(Console&, const ProgramSwitches&, int) { return true; }
OpeningCommand opening_prompt(Console& c, ProgramSwitches&, HelpState&) { c.move_cursor(14,72); auto l = c.read_line(); if (l=="R") return OpeningCommand::Restart; return OpeningCommand::Accept; }
}
