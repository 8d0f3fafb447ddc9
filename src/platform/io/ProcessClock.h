#pragma once
// What the running process has cost so far, read from the kernel: CPU time of
// all its threads, time since the process started, and its peak memory.
// Linux and Android (/proc); a figure that cannot be read is negative.
namespace cs::ProcessClock {

// User and system CPU time of every thread of the process, in seconds.
double CpuSeconds();
// Real time since the kernel started the process (not since main()), in
// seconds. The start is known to the kernel's clock tick (10 ms on most
// systems); the first call reads it and later calls only the clock.
double SecondsSinceStart();
// Peak resident memory (VmHWM), in MiB.
double PeakRssMiB();

}  // namespace cs::ProcessClock
