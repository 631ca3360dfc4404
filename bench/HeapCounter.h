// The heap that C++ code holds in a benchmark program, counted by the global operator new and delete that
// HeapCounter.cpp replaces: bytes in use now, and the most in use since the peak was last reset. Memory
// that C code takes with malloc is not counted. A build with AddressSanitizer keeps the sanitizer's
// operators and counts nothing.
#pragma once

#include <cstddef>

namespace heap {

bool Counted();
std::size_t InUse();
std::size_t Peak();
// The peak starts again from what is in use now.
void ResetPeak();

}  // namespace heap
