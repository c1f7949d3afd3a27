// ScopeExit runs its callable exactly once, when its scope ends by a return
// or by an exception, and clean-ups run in the reverse order of their making.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "common/scopeexit.h"

namespace runqlx {
namespace {

int leaveEarly(std::string& log, bool early)
{
    const ScopeExit done([&log] { log += "x"; });
    if (early)
        return 1;
    log += "-";
    return 2;
}

TEST(ScopeExit, RunsOnceAtEveryWayOut)
{
    std::string log;
    EXPECT_EQ(leaveEarly(log, true), 1);
    EXPECT_EQ(log, "x");
    log.clear();
    EXPECT_EQ(leaveEarly(log, false), 2);
    EXPECT_EQ(log, "-x");

    log.clear();
    try {
        const ScopeExit first([&log] { log += "1"; });
        const ScopeExit second([&log] { log += "2"; });
        throw std::runtime_error("stop");
    } catch (const std::runtime_error&) {
        log += "c";
    }
    EXPECT_EQ(log, "21c");  // both ran, the later first, before the handler
}

}  // namespace
}  // namespace runqlx
