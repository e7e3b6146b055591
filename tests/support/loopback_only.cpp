// Tests talk only to loopback: before each test the three outside addresses are emptied, so that a test which
// resets the settings, or never sets them, cannot reach past this machine. A test that needs a server sets its own
// loopback address.

#include <gtest/gtest.h>

#include "platform/settings.h"

namespace {

class LoopbackOnly final : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        for (const char* address : {"region_url", "probe_url", "time_server"}) platform::Settings::Set(address, "");
    }
};

const bool kInstalled = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new LoopbackOnly);
    return true;
}();

}  // namespace
