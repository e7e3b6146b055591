#include <gtest/gtest.h>

#include "engine/app.h"
#include "platform/haptics.h"

#include <memory>

namespace {

using platform::HapticPattern;

struct Recorded {
    int64_t frame;
    float low, high, seconds;
};

class RecordingRumble final : public platform::RumbleDevice {
public:
    explicit RecordingRumble(std::vector<Recorded>& log, bool available = true) : _log(log), _available(available) {}
    bool Available() override { return _available; }
    void Rumble(float low, float high, float seconds) override {
        _log.push_back({engine::Time::FrameCount(), low, high, seconds});
    }

private:
    std::vector<Recorded>& _log;
    bool _available;
};

class Haptics : public testing::Test {
protected:
    Haptics() { platform::Haptics::SetDevice(std::make_unique<RecordingRumble>(pulses)); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) app.RunFrame(0.05f);
    }

    engine::App app;
    std::vector<Recorded> pulses;
};

TEST_F(Haptics, EveryPatternRumblesAndSequencesRunOnUnscaledTime) {
    for (int pattern = 0; pattern <= static_cast<int>(HapticPattern::Selection); ++pattern) {
        pulses.clear();
        platform::Haptics::Play(static_cast<HapticPattern>(pattern));
        Frames(10);
        ASSERT_FALSE(pulses.empty()) << "pattern " << pattern;
        for (const Recorded& pulse : pulses) {
            EXPECT_GT(pulse.seconds, 0.0f) << "pattern " << pattern;
            EXPECT_GT(pulse.low + pulse.high, 0.0f) << "pattern " << pattern;
        }
    }

    pulses.clear();
    engine::Time::SetScale(0);
    int64_t start = engine::Time::FrameCount();
    platform::Haptics::Play(HapticPattern::Failure);
    Frames(10);
    ASSERT_EQ(pulses.size(), 3u) << "three pulses, also at time scale 0";
    EXPECT_EQ(pulses[0].frame, start) << "the first at once";
    EXPECT_EQ(pulses[1].frame, start + 2) << "0.1 s later, at 0.05 s a frame";
    EXPECT_EQ(pulses[2].frame, start + 4);
}

TEST_F(Haptics, TheSwitchSilencesAndANewPatternReplacesTheRest) {
    platform::Haptics::SetDisabled(true);
    platform::Haptics::Play(HapticPattern::Heavy);
    Frames(4);
    EXPECT_TRUE(pulses.empty());

    platform::Haptics::SetDisabled(false);
    platform::Haptics::Play(HapticPattern::Failure);
    platform::Haptics::Play(HapticPattern::Selection);
    Frames(10);
    ASSERT_EQ(pulses.size(), 2u) << "the failure's first pulse, then the selection alone";
    EXPECT_EQ(pulses[1].low, 0.0f);

    pulses.clear();
    platform::Haptics::Play(HapticPattern::Warning);
    platform::Haptics::SetDisabled(true);
    Frames(10);
    ASSERT_EQ(pulses.size(), 2u) << "the first pulse, then a stop";
    EXPECT_EQ(pulses[1].seconds, 0.0f);
}

TEST_F(Haptics, WithoutARumblingDeviceNothingIsPlayed) {
    platform::Haptics::SetDevice(std::make_unique<RecordingRumble>(pulses, false));
    EXPECT_FALSE(platform::Haptics::Available());
    platform::Haptics::Play(HapticPattern::Vibrate);
    Frames(4);
    EXPECT_TRUE(pulses.empty());
}

}  // namespace
