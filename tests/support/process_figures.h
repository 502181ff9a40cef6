#pragma once
#include <map>
#include <string>

namespace lunesk {

// Figures of this process, read from the kernel: what benchmarks print and
// what tests check about threads, descriptors and wake-ups.

// CPU seconds of this process, all threads, which other work on a shared
// machine does not inflate.
double CpuSeconds();

// A "<field>:" figure of /proc/self/status in KiB ("VmRSS", "VmHWM"), or 0.
long StatusKiB(const char* field);
// The most resident memory this process has had, in KiB.
inline long PeakKiB() { return StatusKiB("VmHWM"); }
// Starts the peak over from what is resident now, so that a later peak is
// that of the work in between; false where the kernel does not allow it.
bool ResetPeak();

// Bytes this process holds from the allocator now, in all its arenas and in
// blocks of their own: what a leak raises, without the pages the allocator
// keeps for later that the resident figure counts.
long HeapInUse();

// Threads and open descriptors of this process.
int ThreadCount();
int OpenDescriptorCount();

// How many of this process's descriptors are open on the device that `fd`
// is open on (by device number, so it still counts once the device node is
// gone).
int DescriptorsOnDeviceOf(int fd);

// Context switches (voluntary and forced) of every thread of this process
// but the calling one, summed: how often the other threads woke.
long OtherThreadsSwitches();

// Voluntary context switches (how often each slept and was woken) of every
// thread of this process, by thread id, with each thread's name.
struct ThreadSwitches {
  std::string name;
  long voluntary = 0;
};
std::map<long, ThreadSwitches> VoluntarySwitchesByThread();

}  // namespace lunesk
