#pragma once

// The standard coroutine types under one name, Engine::Coro. The web build's standard library
// (libc++ 14) has them only as the Coroutines TS's <experimental/coroutine>, which clang 14 also
// accepts for C++20 coroutines.
#if __has_include(<coroutine>)
#include <coroutine>
namespace Engine::Coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace Engine::Coro
#else
#include <experimental/coroutine>
namespace Engine::Coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace Engine::Coro
#endif
