// The text of `vormik plan --help`.
#pragma once
#include <ostream>

namespace vormik {

void write_plan_help(std::ostream& out);

}  // namespace vormik
