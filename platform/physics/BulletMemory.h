#pragma once
// Bullet's heap: every Bullet allocation goes through free lists of small
// blocks kept for reuse, so that steady driving allocates nothing. Bullet
// makes and frees small arrays whenever a pair of objects starts or stops
// meeting (a compound body's pair keeps arrays of its child algorithms and
// manifolds), and the road's pieces and the traffic meet the car all the time.
// Blocks up to 2 KB are kept once made; larger ones go straight to the heap.

#include <cstdint>

namespace zd {

// Installs the allocator (once per process, before any Bullet object exists).
void InstallBulletMemory();

// Heap allocations made for Bullet since the allocator was installed.
std::uint64_t BulletHeapAllocations();

}  // namespace zd
