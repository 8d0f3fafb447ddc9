#pragma once
// Heap allocations made through operator new since the program started. The
// counting operator new lives in AllocationCounter.cpp; a bench or test that
// links it (cs_alloc_counter) counts every allocation of the process (its own
// and the libraries').
namespace cs {
long long AllocationCount();
}  // namespace cs
