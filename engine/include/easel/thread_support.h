#pragma once
// Whether this build can start threads. The web build runs on the page's one thread (it is built
// without -pthread, where std::thread cannot start): code that would hand work to another thread does
// it in place there, on the calling thread.

namespace easel {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

}  // namespace easel
