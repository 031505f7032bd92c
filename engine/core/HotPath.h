// SPDX-License-Identifier: MIT
#pragma once

// The search loops of a thinking routine are compiled twice: for the
// baseline x86-64 processor the package is built for, and for x86-64-v3
// processors, whose popcount and leading-zero-count instructions the
// bit-board code maps onto directly (the baseline computes both in several
// steps). The dynamic loader picks one copy when the library is opened, so
// one build runs everywhere and at full speed where it can. The results are
// the same either way. Elsewhere (other processors, other compilers,
// Windows, or a build configured with -DVALDORA_CPU_CLONES=OFF, as the
// sanitizer build is so that its tests run the baseline copy) a function is
// compiled once, as usual.
//
// Helpers called from such a function are only compiled into both copies
// when inlined, hence VALDORA_INLINE on the bit-board primitives.
//
// The legal moves and the stones a move turns have a four-lane form besides
// (core/BitBoard.h): with AVX2 four directions take the instructions of one.
// It is compiled for AVX2 alone and chosen at each call by the processor's
// features, which the loader has read at start-up; in the x86-64-v3 copy it
// is inlined, the baseline copy calls it only where the processor has AVX2
// (in a build without the two copies, such as the sanitizers', too).
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__ELF__) && \
    !defined(VALDORA_NO_CPU_CLONES)
#define VALDORA_HOT_PATH __attribute__((target_clones("arch=x86-64-v3", "default")))
#define VALDORA_INLINE [[gnu::always_inline]] inline
#else
#define VALDORA_HOT_PATH
#define VALDORA_INLINE inline
#endif
