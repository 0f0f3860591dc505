// A listing after the first makes no heap allocation: the computation, the
// lines before the bodies, every page of body lines and the prompts on the
// screen, and the printer copy, through the headless console. This program
// counts every operator new (support/counting_allocator.cpp).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/program.h"
#include "listing/listing.h"
#include "support/counting_allocator.h"
#include "support/headless_backend.h"
#include "support/varied_inputs.h"

namespace vormik {
namespace {

// A headless program with the printer on; the test back end's own buffers are
// reserved up front, so that only the program's allocations are counted.
struct PrintingProgram {
  HeadlessBackend backend;
  Console console{backend};
  Program program{console};

  PrintingProgram() {
    program.switches.printer_on = true;
    backend.printed.reserve(1 << 16);
    backend.tones.reserve(1 << 10);
  }

  // The heap allocations of one listing, paged to its end.
  size_t allocations_of_listing(const InputSet& in) {
    backend.printed.clear();
    backend.tones.clear();
    backend.type(std::string(8, 'Y'));  // more than enough for "More ?" and the end of the list
    const size_t before = testing::heap_allocations();
    run_listing(console, in, program.switches, program.help, program.listing, program.printer_in_use, false);
    const size_t made = testing::heap_allocations() - before;
    while (backend.keys_left() > 0) console.wait_key();
    return made;
  }
};

TEST(ListingAllocations, NoneAfterTheFirstListing) {
  PrintingProgram p;
  const std::vector<InputSet> inputs = testing::varied_inputs(40);
  p.allocations_of_listing(inputs[0]);
  int printed = 0;  // listings with bodies (a twilight without a mid-point prints nothing)
  for (size_t i = 0; i < inputs.size(); ++i) {
    EXPECT_EQ(p.allocations_of_listing(inputs[i]), 0u) << "input set " << i << ", " << inputs[i].time_base;
    printed += p.backend.printed.size() > 64 * 60;
  }
  EXPECT_GT(printed, 30);
}

TEST(ListingAllocations, NoneWhenTheSameListingIsRepeated) {
  PrintingProgram p;
  InputSet in = testing::varied_inputs(1)[0];
  p.allocations_of_listing(in);
  EXPECT_EQ(p.allocations_of_listing(in), 0u);
  EXPECT_EQ(p.allocations_of_listing(in), 0u);
}

// The counter sees what it should: a listing's first run does allocate.
TEST(ListingAllocations, TheCounterCountsAnAllocation) {
  const size_t before = testing::heap_allocations();
  std::vector<int> v(100);
  EXPECT_GT(testing::heap_allocations(), before);
  EXPECT_EQ(v.size(), 100u);
}

}  // namespace
}  // namespace vormik
