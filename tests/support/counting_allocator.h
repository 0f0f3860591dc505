// The count of heap allocations made so far, for a test program that links
// counting_allocator.cpp: it replaces the global operator new and counts every
// call. Only a program of its own may link it.
#pragma once
#include <cstddef>

namespace vormik::testing {

std::size_t heap_allocations();

}  // namespace vormik::testing
