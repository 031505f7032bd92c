// SPDX-License-Identifier: MIT
// Memory for the large tables of the searches, on the processor's large pages
// where the system gives them.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace sharpmind {

// An allocator for std::vector whose blocks of 2 MiB and more start on a
// 2 MiB boundary and are offered to the kernel as transparent huge pages.
// A table probe lands on a random cell of tens of MiB: with 4 KiB pages most
// probes also miss the processor's cache of address translations (the
// solver's table probes took about 16 % of its time on a position of 24
// empties, about 10 % on 2 MiB pages).
template <typename T>
struct LargePageAllocator {
  using value_type = T;
  static constexpr size_t kLargePage = size_t{2} << 20;

  LargePageAllocator() = default;
  template <typename U>
  LargePageAllocator(const LargePageAllocator<U>&) {}

  T* allocate(size_t count) {
    size_t bytes = count * sizeof(T);
    const size_t alignment = bytes >= kLargePage ? kLargePage : alignof(std::max_align_t);
    bytes = (bytes + alignment - 1) / alignment * alignment;  // as aligned_alloc requires
    void* memory = std::aligned_alloc(alignment, bytes);
    if (memory == nullptr) throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Only advice: where the kernel gives no huge pages the table works the
    // same on small ones.
    if (alignment == kLargePage) madvise(memory, bytes, MADV_HUGEPAGE);
#endif
    return static_cast<T*>(memory);
  }
  void deallocate(T* memory, size_t) {
    std::free(memory);
  }

  template <typename U>
  bool operator==(const LargePageAllocator<U>&) const {
    return true;
  }
};

}  // namespace sharpmind
