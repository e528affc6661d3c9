#pragma once
// Counts heap allocations in the benchmark binary (global operator new is
// replaced in AllocationCounter.cpp), so a benchmark can report how many
// allocations a steady-state frame makes.

#include <cstdint>

namespace zd::bench {

std::uint64_t AllocationCount();

// Allocations made while this scope is alive.
class AllocationScope {
  public:
    AllocationScope() : start_(AllocationCount()) {}
    std::uint64_t Count() const { return AllocationCount() - start_; }

  private:
    std::uint64_t start_;
};

}  // namespace zd::bench
