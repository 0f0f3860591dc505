// The measured tables as Markdown, readable as they stand in a terminal.
#pragma once
#include <string>

#include "measurement.h"

namespace accuracy {

std::string markdown_report(const Measurement& m);

}  // namespace accuracy
