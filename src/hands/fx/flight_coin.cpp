/*
 * Sends a burst of pooled coins flying in a straight line from a start to a destination.
 * FlightCoinFX spawns them in batches on its own update and keeps a list, so that a cleanup or
 * being disabled can return them early. Each coin moves itself by the clock, raises
 * CoinFlightComplete on landing and goes back to the pool. The burst's Complete event marks the
 * last spawn, not the last landing.
 */
#include "hands/fx/flight_coin.h"

#include "data/hub.h"
#include "engine/content/fields.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "foundation/tweening/ab_tweener.h"

#include <algorithm>

namespace hands {

// ---- Coin ----

void FlightCoin::Describe(engine::Fields& fields) {
    fields.Optional("durationRnd", _durationRnd);
    fields.Optional("fadeInDelay", _fadeInDelay);
    fields.Optional("tweeners", _tweeners);
}

void FlightCoin::AttachTo(engine::Transform& parent) {
    Transform().SetParent(&parent, false);
    Transform().SetLocalScale(engine::Vec3(1));
}

void FlightCoin::SetPosition(const engine::Vec3& position) {
    Transform().SetPosition(position);
}

void FlightCoin::DoAnimation(const engine::Vec3& initialPoint, engine::SceneObject& endPoint, float duration) {
    // A duration of 1 with a spread of 0.2 gives 0.8 to 1.2, so coins launched together can land
    // apart.
    _duration = duration + engine::Random::Range(-_durationRnd, _durationRnd);
    _endPoint = &endPoint;
    _initialPoint = initialPoint;
    // A start in the future makes t negative in OnSystemUpdate, and the clamp there holds the coin
    // at its start until the delay has passed.
    _startTime = engine::Time::Now() + _fadeInDelay;
    for (auto& tweener : _tweeners) {
        if (foundation::ABTweener* found = tweener.TryGet()) {
            // Pooled coins are reused, so each tweener is put back to A before it heads for B.
            found->ForceA();
            found->DoB();
        }
    }
    foundation::StartUpdate(*this);
}

void FlightCoin::Decommission() {
    if (!IsCommissioned()) return;
    // With the update stopped, a coin returned in mid-flight raises no CoinFlightComplete.
    foundation::StopUpdate(*this);
    PooledObject::Decommission();
}

void FlightCoin::OnSystemUpdate(float /*deltaTime*/) {
    float t = _duration > 0 ? static_cast<float>(engine::Time::Now() - _startTime) / _duration : 1.0f;
    // Read on each update, so the flight follows a moving end point. Without one the coin stays at
    // its start and still finishes.
    engine::Vec3 end = _endPoint ? _endPoint->Transform().Position() : _initialPoint;
    Transform().SetPosition(_initialPoint + (end - _initialPoint) * std::clamp(t, 0.0f, 1.0f));
    if (t < 1) return;
    data::Hub::CoinFlightComplete.Raise();
    foundation::StopUpdate(*this);
    Decommission();
}

// ---- Burst ----

void FlightCoinFX::Describe(engine::Fields& fields) {
    fields.Optional("durationPerCoin", _durationPerCoin);
    fields.Optional("delayBetweenSpawns", _delayBetweenSpawns);
    fields.Optional("rndDelay", _rndDelay);
    fields.Optional("coinsToSpawn", _coinsToSpawn);
    fields.Optional("coinSpawnBatch", _coinSpawnBatch);
    fields.Optional("randomizationOffset", _randomizationOffset);
    fields.Required("coinPrefab", _coinPrefab);
    fields.Required("coinStart", _coinStart);
    fields.Required("coinDestination", _coinDestination);
    fields.Required("attachToTrm", _attachToTrm);
    fields.Optional("playOnEnable", _playOnEnable);
}

void FlightCoinFX::OnCreate() {
    data::Hub::Cleanup.Add(this, &FlightCoinFX::DecommissionCoins);
}

void FlightCoinFX::OnDestroy() {
    data::Hub::Cleanup.Remove(this, &FlightCoinFX::DecommissionCoins);
    Complete.Clear();
}

void FlightCoinFX::OnEnable() {
    if (_playOnEnable) DoAnimation();
}

void FlightCoinFX::OnDisable() {
    foundation::StopUpdate(*this);
    DecommissionCoins();
}

void FlightCoinFX::DoAnimation() {
    _coins.clear();
    _spawnedCoins = 0;
    foundation::StartUpdate(*this);
}

void FlightCoinFX::OnComplete() {
    foundation::StopUpdate(*this);
    Complete.Raise();
}

void FlightCoinFX::OnSystemUpdate(float deltaTime) {
    _delayTimer -= deltaTime;
    if (_delayTimer > 0) return;
    SpawnBatch();
    // A total of 0 spawns nothing and still completes on the first update that gets past the
    // timer.
    if (static_cast<float>(_spawnedCoins) >= _coinsToSpawn) OnComplete();
}

void FlightCoinFX::SpawnBatch() {
    // A batch stops short at the total: 10 coins in batches of 4 come as 4, 4 and 2.
    for (int i = 0; i < _coinSpawnBatch && static_cast<float>(_spawnedCoins) < _coinsToSpawn; ++i) {
        FlightCoin& coin = foundation::PoolingExt::Pool<FlightCoin>(*_coinPrefab);
        coin.AttachTo(_attachToTrm->Transform());
        engine::Vec3 start = _coinStart->Transform().Position() +
                             engine::Vec3(engine::Random::Range(-_randomizationOffset.x, _randomizationOffset.x),
                                          engine::Random::Range(-_randomizationOffset.y, _randomizationOffset.y), 0);
        coin.Transform().SetPosition(start);
        coin.DoAnimation(start, *_coinDestination, _durationPerCoin);
        _coins.emplace_back(&coin);
        ++_spawnedCoins;
        // Set anew for each coin, not added up, so the batch's last draw decides the wait.
        _delayTimer = _delayBetweenSpawns + engine::Random::Range(-_rndDelay, _rndDelay);
    }
}

void FlightCoinFX::DecommissionCoins() {
    // A listed coin that is already back in the pool is skipped by the guard in
    // FlightCoin::Decommission.
    for (auto& coin : _coins)
        if (FlightCoin* found = coin.TryGet()) found->Decommission();
    _coins.clear();
}

}  // namespace hands
