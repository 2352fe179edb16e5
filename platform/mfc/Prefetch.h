// PrefetchLine: starts loading the cache line that holds p, for a caller that knows what it reads
// next. GCC 12 drops __builtin_prefetch of some addresses (an object-map slot computed from a key
// lost its prefetch in every caller), so x86 issues the instruction through an asm statement the
// compiler must keep.
#pragma once

inline void PrefetchLine(const void* p) {
#if defined(__x86_64__) || defined(__i386__)
    asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(p)));
#else
    __builtin_prefetch(p);
#endif
}
