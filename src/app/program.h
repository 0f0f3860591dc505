// The state of one run of the program: every record the screens and the
// almanac read and write, held in one place.
#pragma once
#include <filesystem>

#include "model/almanac_records.h"
#include "model/input_set.h"
#include "model/program_switches.h"
#include "help/help_viewer.h"
#include "model/body_place.h"
#include "ui/console.h"

namespace vormik {

struct Program {
  explicit Program(Console& c) : console(c) {}

  Console& console;
  InputSet inputs;
  ProgramSwitches switches;
  int opening_mode = 0;          // 2: the title screen is followed by the main screen
  double last_whole_hours = 0;   // whole hours of the latest time conversion; 99 marks no event
  SightTime sight_time;
  SiderealState sidereal;
  MeanElements elements;
  BodyPlace body;
  SightReduction reduction;
  HelpState help;
  bool printer_in_use = false;
  std::filesystem::path data_directory = ".";  // where the saved-inputs file lives
};

}  // namespace vormik
