// Debug log: lines kept for readers, and echoed to standard error once echo is on.
#include "engine/core/DebugLog.hpp"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(DebugLogTest, TurningEchoOnPrintsTheLinesAlreadyKeptOnceAndThenEachNewLine) {
    DebugLog log;
    log.LogWarning("before the window");
    log.Log("taken");
    log.TakeLines();
    log.LogWarning("kept");

    testing::internal::CaptureStderr();
    log.SetEcho(EchoToStandardError);
    log.SetEcho(EchoToStandardError);
    log.Log("after");
    log.SetEcho(nullptr);
    log.Log("silent");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[warning] kept\n[normal] after\n");
    EXPECT_EQ(log.Lines().size(), 3U);
}

}  // namespace
}  // namespace engine
