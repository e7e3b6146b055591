#pragma once

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "foundation/pooling.h"
#include "foundation/update_system.h"

#include <vector>

namespace engine {
class SceneObject;
class Template;
class Transform;
}  // namespace engine

namespace foundation {
class ABTweener;
}

namespace hands {

/// One pooled coin of a coin flight: it waits out its fade-in, then moves in a straight line to its destination,
/// following it if it moves, and goes back to its pool on arrival. Its tweeners play from A to B at each flight.
class FlightCoin final : public foundation::PooledObject, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    /// Under `parent`, not keeping its world placement, at unit scale.
    void AttachTo(engine::Transform& parent);
    void SetPosition(const engine::Vec3& position);
    /// Starts a flight of `duration` seconds (give or take the duration spread) after the fade-in delay.
    void DoAnimation(const engine::Vec3& initialPoint, engine::SceneObject& endPoint, float duration);
    /// Seconds of this flight.
    float Duration() const { return _duration; }

    bool IsAvailable() const override { return false; }
    void Decommission() override;
    void OnSystemUpdate(float deltaTime) override;

private:
    void OnDisable() override { foundation::StopUpdate(*this); }

    float _durationRnd = 0.02f;  ///< Seconds, plus or minus.
    float _fadeInDelay = 0.1f;   ///< Seconds.
    std::vector<engine::Ref<foundation::ABTweener>> _tweeners;
    engine::Vec3 _initialPoint{0};
    engine::Ref<engine::SceneObject> _endPoint;
    float _duration = 0;    ///< Seconds.
    double _startTime = 0;  ///< Seconds of game time.
};

/// A burst of coins that pop up about a start point and fly one batch after another to a destination, such as the
/// coin counter. A scene starts it with DoAnimation, or has it play whenever its object is switched on.
class FlightCoinFX final : public engine::Component, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    /// The last batch of the burst has left.
    engine::Event<> Complete;

    /// Starts a burst.
    void DoAnimation();
    void OnComplete();
    /// Coins of the running burst still out.
    int SpawnedCoins() const { return _spawnedCoins; }
    const std::vector<engine::Ref<FlightCoin>>& Coins() const { return _coins; }

    void OnSystemUpdate(float deltaTime) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void SpawnBatch();
    void DecommissionCoins();

    float _durationPerCoin = 0.3f;     ///< Seconds.
    float _delayBetweenSpawns = 0.1f;  ///< Seconds.
    float _rndDelay = 0.02f;           ///< Seconds, plus or minus.
    float _coinsToSpawn = 20;
    int _coinSpawnBatch = 5;
    engine::Vec2 _randomizationOffset{100, 100};  ///< Plus or minus, in the start's units (canvas pixels on a UI).
    engine::Ref<engine::Template> _coinPrefab;
    engine::Ref<engine::SceneObject> _coinStart;
    engine::Ref<engine::SceneObject> _coinDestination;
    engine::Ref<engine::SceneObject> _attachToTrm;
    bool _playOnEnable = false;  ///< A burst each time the object is switched on, as when its screen shows.
    std::vector<engine::Ref<FlightCoin>> _coins;
    int _spawnedCoins = 0;
    float _delayTimer = 0;  ///< Seconds.
};

}  // namespace hands
