#pragma once
#include <cstddef>
#include <vector>

namespace vorna {

// How many positions of an insert string are read at most.
constexpr size_t INSERT_POSITIONS = 2000;

// The characters typed for an insert string: the bytes of text up to its terminating zero, where
// the four characters backslash, "r", backslash, "n" stand for one Enter (13). Only positions 0
// to 1999 start a character (an escape starting there takes four positions); a backslash that
// does not begin that escape is typed as it is.
std::vector<unsigned char> InsertKeystrokes(const char* text);

}  // namespace vorna
