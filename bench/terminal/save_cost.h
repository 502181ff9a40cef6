#pragma once
// Cost of "Save As..." with a large terminal text, printed as figures.
#include <cstddef>
#include <string>

namespace lunesk {

// In a child process of its own, so that its peak memory is its own: fills
// a terminal view with `total` bytes of repeated `piece`, then times saving
// it to a file in a scratch folder and prints how much resident memory the
// save added at its peak.
void PrintSaveCostInChild(const std::string& piece, std::size_t total);

}  // namespace lunesk
