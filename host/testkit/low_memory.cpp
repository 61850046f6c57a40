// Low memory for tests: a failing operator new and a smaller address space.
// This file is linked only into the test programs that use it; its operator
// new hands every allocation it does not fail to the one it replaces (the
// run-time's, or the sanitizer's), so allocations keep their checks.
#include <dlfcn.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "host/testkit/testkit.h"

namespace {

std::atomic<bool> failing{false};
std::atomic<std::size_t> failing_from{0};
std::atomic<int> spared{0};

using NewFunction = void* (*)(std::size_t);

NewFunction ReplacedNew() {
  static const NewFunction next = reinterpret_cast<NewFunction>(::dlsym(RTLD_NEXT, "_Znwm"));
  return next;
}

}  // namespace

void* operator new(std::size_t bytes) {
  if (failing.load(std::memory_order_relaxed) && bytes >= failing_from.load() &&
      spared.fetch_sub(1) <= 0)
    throw std::bad_alloc();
  return ReplacedNew()(bytes);
}

namespace testkit {

void FailAllocations(std::size_t min_bytes, int spare) {
  ReplacedNew();
  failing_from = min_bytes;
  spared = spare;
  failing = true;
}

void StopFailingAllocations() { failing = false; }

void LeaveAddressSpace(std::size_t bytes) {
  unsigned long pages = 0;
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (!statm || std::fscanf(statm, "%lu", &pages) != 1) std::abort();
  std::fclose(statm);
  rlimit limit;
  ::getrlimit(RLIMIT_AS, &limit);
  limit.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + bytes;
  if (::setrlimit(RLIMIT_AS, &limit) != 0) std::abort();
}

}  // namespace testkit
