#pragma once

// The coroutine machinery under one name: the standard library's where it has <coroutine>,
// the same machinery from <experimental/coroutine> where it is older (libc++ before 14, as the
// browser build's toolchain ships).
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif
