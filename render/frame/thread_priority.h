#pragma once

#include <cstddef>
#include <string_view>

namespace gf {

// Raises the nice value of this process's threads whose name starts with namePrefix to niceness (lowering their
// priority; a thread already nicer is left alone). Returns how many threads were changed. Linux only: elsewhere,
// or when the threads cannot be listed, nothing changes and 0 is returned.
size_t LowerPriorityOfThreads(std::string_view namePrefix, int niceness);

}  // namespace gf
