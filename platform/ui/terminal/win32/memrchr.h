#pragma once
// The C library's reverse byte search, which the Windows C runtime lacks.
// Given to every file of the model on Windows.
#include <cstddef>

extern "C" void* memrchr(const void* memory, int byte, std::size_t size);
