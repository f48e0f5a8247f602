#pragma once

// The coroutine names routines are built on. Standard libraries that predate C++20's
// <coroutine> (the libc++ of the WebAssembly toolchain) still ship the same machinery as
// <experimental/coroutine>; the compiler accepts either.
#if __has_include(<coroutine>)
#include <coroutine>
namespace Vostrel::co {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
}  // namespace Vostrel::co
#else
#include <experimental/coroutine>
namespace Vostrel::co {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
}  // namespace Vostrel::co
#endif

// A coroutine that resumes another from its await_suspend can hand over directly (symmetric
// transfer, by returning the next handle) only where the compiler turns that return into a tail
// call. WebAssembly without the tail-call feature does not, and every hand-over would grow the
// stack; there the routines resume each other nested instead. CUBEDIVE_ROUTINE_NESTED_RESUME
// forces the nested variant so native tests can run it.
#if defined(CUBEDIVE_ROUTINE_NESTED_RESUME) || (defined(__wasm__) && !defined(__wasm_tail_call__))
#define CUBEDIVE_ROUTINE_HANDOVER_NESTED 1
#else
#define CUBEDIVE_ROUTINE_HANDOVER_NESTED 0
#endif
