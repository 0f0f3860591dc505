// The decimal values a listing uses, derived from the entered fields.
#pragma once
#include "model/input_set.h"

namespace vormik {

// The decimal position, zone time and index correction from the entered
// fields; the position from the magnitudes of the packed numbers, made
// negative by the hemisphere "S" and the side "E".
void derive_from_entered_fields(InputSet& in);

}  // namespace vormik
