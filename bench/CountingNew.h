// Counts the bytes the program allocates through operator new: the global
// allocation functions are replaced (include in exactly one file of a
// program, which every bench/*.cpp is). Read allocatedBytes() before and
// after the work to count. Any thread; relaxed counting.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace benchalloc {

inline std::atomic<uint64_t> g_bytes{0};
inline std::atomic<uint64_t> g_calls{0};

inline uint64_t allocatedBytes() { return g_bytes.load(std::memory_order_relaxed); }
inline uint64_t allocations() { return g_calls.load(std::memory_order_relaxed); }

inline void* allocate(std::size_t size) {
  g_bytes.fetch_add(size, std::memory_order_relaxed);
  g_calls.fetch_add(1, std::memory_order_relaxed);
  void* p = std::malloc(size ? size : 1);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

// Over-aligned types (nodes and actions are aligned to a cache line).
inline void* allocateAligned(std::size_t size, std::align_val_t alignment) {
  g_bytes.fetch_add(size, std::memory_order_relaxed);
  g_calls.fetch_add(1, std::memory_order_relaxed);
  const auto align = static_cast<std::size_t>(alignment);
  // aligned_alloc wants a size that is a multiple of the alignment.
  void* p = std::aligned_alloc(align, (size + align - 1) / align * align);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

}  // namespace benchalloc

void* operator new(std::size_t size) { return benchalloc::allocate(size); }
void* operator new[](std::size_t size) { return benchalloc::allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  benchalloc::g_bytes.fetch_add(size, std::memory_order_relaxed);
  benchalloc::g_calls.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void* operator new(std::size_t size, std::align_val_t alignment) {
  return benchalloc::allocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return benchalloc::allocateAligned(size, alignment);
}
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
