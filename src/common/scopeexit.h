// Runs a callable once when a scope ends, however it ends (a return, an
// exception), for the clean-ups that must happen: closing a descriptor,
// clearing a busy flag, telling a window to refresh. Like any destructor it
// must not throw: a callable that does ends the program.
#pragma once
#include <utility>

namespace runqlx {

template <class F> class ScopeExit {
public:
    explicit ScopeExit(F f) : f_(std::move(f)) {}
    ~ScopeExit() { f_(); }

    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ScopeExit(ScopeExit&&) = delete;
    ScopeExit& operator=(ScopeExit&&) = delete;

private:
    F f_;
};

}  // namespace runqlx
