#pragma once
// Heap allocations made through operator new since the program started. The
// counting operator new lives in AllocationCounter.cpp; a bench that compiles
// it in counts every allocation of the process (its own and the libraries').
namespace cs {
long long AllocationCount();
}  // namespace cs
