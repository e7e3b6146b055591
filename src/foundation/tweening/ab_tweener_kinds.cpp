/*
 * Animates position, alpha, colour, rotation, offsets, scale and size between two ends, and adds a
 * plain spin without ends. A Do call records the leg (target, start time and any delay) and enters
 * the update loop; OnSystemUpdate then computes a value, writes it to the object, tests for
 * arrival and raises the reached event. In several kinds one duration or speed field has two
 * meanings: with MoveTowards it is multiplied by the frame time to give a step, otherwise it
 * divides the elapsed time to give a fraction. The kinds differ in where a leg starts, in the
 * events they raise and in when CurrentState changes, so what holds for one need not hold for the
 * next.
 */
#include "foundation/tweening/ab_tweener_kinds.h"

#include "engine/core/random.h"
#include "engine/core/time.h"

#include <algorithm>

namespace foundation {
namespace {

double GameClock() {
    return engine::Time::Now();
}

float SquaredDistance(const engine::Vec3& a, const engine::Vec3& b) {
    engine::Vec3 d = a - b;
    return glm::dot(d, d);
}

float SquaredDistance(const engine::Vec2& a, const engine::Vec2& b) {
    engine::Vec2 d = a - b;
    return glm::dot(d, d);
}

// The subtraction is done in double, so small time differences survive a large clock value; the
// result is narrowed afterwards. It is not clamped: it is negative before `start` and passes 1
// after the duration. With a clock of 12.5, a start of 12 and a duration of 2 it gives 0.25.
float Progress(double clock, double start, float duration) {
    return static_cast<float>((clock - start) / static_cast<double>(duration));
}

}  // namespace

// ---- ABMover ----

void ABMover::Describe(engine::Fields& fields) {
    fields.Optional("autoRun", _autoRun);
    fields.Optional("loop", _loop);
    fields.Required("pointA", _pointA);
    fields.Required("pointB", _pointB);
    fields.Optional("tweenType", _tweenType);
    fields.Required("objToMove", _objToMove);
    fields.Optional("duration", _duration);
    fields.Optional("delayBeforeA", _delayBeforeA);
    fields.Optional("delayBeforeB", _delayBeforeB);
    fields.Optional("ignoreTimeScale", _ignoreTimeScale);
    fields.Optional("tolerance", _tolerance);
    fields.Optional("sqrTolerance", _sqrTolerance);
    fields.Optional("PointAOffset", PointAOffset);
    fields.Optional("PointBOffset", PointBOffset);
}

// The destination is a world position read once, when the leg begins, so a point that moves later
// is not followed. The delay is kept twice: `_delay` is counted down to hold back the first step,
// and `_startTime` is shifted by the same amount so that waiting does not count as progress.
void ABMover::Leg(bool towardA) {
    _aDest = towardA;
    _bDest = !towardA;
    _destination =
        towardA ? _pointA->Transform().Position() + PointAOffset : _pointB->Transform().Position() + PointBOffset;
    _delay = towardA ? _delayBeforeA : _delayBeforeB;
    _startTime = GameClock() + _delay;
}

void ABMover::DoA() {
    Leg(true);
    _isRunning = true;
    StartUpdate(*this);
    OnStarted.Raise();
}

void ABMover::DoB() {
    Leg(false);
    _isRunning = true;
    StartUpdate(*this);
    OnStarted.Raise();
}

void ABMover::OnSystemUpdate(float deltaTime) {
    float dt = _ignoreTimeScale ? engine::Time::Delta() : deltaTime;
    _delay -= dt;
    if (_delay > 0) return;
    // With MoveTowards `_duration` acts as a speed: 3 at a frame time of 0.02 gives a step of 0.06
    // units. With the other types it is the length of the leg in seconds.
    float time = _tweenType == TweenType::MoveTowards ? dt * _duration : Progress(GameClock(), _startTime, _duration);
    engine::Transform& moved = _objToMove->Transform();
    // The start passed in is the current position, not the one where the leg began. A Lerp
    // fraction therefore applies to the distance still left: from 0 to 10, fractions of 0.25 and
    // then 0.5 give 2.5 and then 6.25.
    moved.SetPosition(TweenExt::DoOperation(_tweenType, moved.Position(), _destination, time));
    if (SquaredDistance(moved.Position(), _destination) <= _sqrTolerance) {
        // The mover leaves the loop before Reach, because Reach and its event handlers may start
        // the next leg. Stopping afterwards would take that new leg out of the loop again.
        _isRunning = false;
        StopUpdate(*this);
        if (_aDest)
            Reach(true);
        else if (_bDest)
            Reach(false);
    } else {
        OnTween.Raise();
    }
}

// CurrentState is set before the events, so handlers already read the new end. The opposite leg of
// a loop starts last, which puts its OnStarted after Complete of the leg just finished.
void ABMover::Reach(bool atA) {
    _currentState = atA ? ABState::AState : ABState::BState;
    (atA ? AReached : BReached).Raise();
    Complete.Raise();
    if (_loop) atA ? DoB() : DoA();
}

// Goes through Reach, so forcing raises AReached and Complete as a real arrival does, and with
// `_loop` set it also starts the leg toward B. It returns silently when the moved object or the
// point is missing.
void ABMover::ForceA() {
    if (!_objToMove || !_pointA) return;
    _objToMove->Transform().SetPosition(_pointA->Transform().Position());
    Reach(true);
}

void ABMover::ForceB() {
    if (!_objToMove || !_pointB) return;
    _objToMove->Transform().SetPosition(_pointB->Transform().Position());
    Reach(false);
}

// Clearing both direction flags makes SetDirection accept either end afterwards, since its early
// return needs the flag of the requested end.
void ABMover::Stop() {
    _isRunning = false;
    _aDest = _bDest = false;
    StopUpdate(*this);
}

void ABMover::OnEnable() {
    if (!_autoRun) return;
    ForceA();
    DoB();
}

// Redirects the mover without StartUpdate or OnStarted. A running leg turns toward the new end,
// with that end's delay applied afresh; on an idle mover just the leg fields and CurrentState
// change. CurrentState names the new end at once, before arrival. A request for the end where the
// last leg finished is ignored.
void ABMover::SetDirection(ABState state) {
    bool towardB = state == ABState::BState;
    bool lastLegSame = towardB ? _bDest : _aDest;
    if (lastLegSame && !_isRunning) return;
    Leg(!towardB);
    _currentState = state;
}

// ---- ABLocalMover ----

void ABLocalMover::Describe(engine::Fields& fields) {
    fields.Required("pointA", _pointA);
    fields.Required("pointB", _pointB);
    fields.Optional("tweenType", _tweenType);
    fields.Required("objToMove", _objToMove);
    fields.Optional("minMaxSpeed", _minMaxSpeed);
    fields.Optional("delayBeforeA", _delayBeforeA);
    fields.Optional("delayBeforeB", _delayBeforeB);
    fields.Optional("tolerance", _tolerance);
    fields.Optional("sqrTolerance", _sqrTolerance);
    fields.Optional("loop", _loop);
    fields.Optional("runSeparately", _runSeparately);
}

// CurrentState names the destination from the start of the leg, unlike in ABMover. A new speed is
// drawn for each leg. `_startPos` is the opposite point and not the object's own position, so a
// timed leg that begins midway jumps to that point on its first step. The delay enters through
// `_startTime` alone.
void ABLocalMover::Leg(bool towardA) {
    _aDest = towardA;
    _bDest = !towardA;
    _currentState = towardA ? ABState::AState : ABState::BState;
    _movementSpeed = engine::Random::Range(_minMaxSpeed.x, _minMaxSpeed.y);
    _startPos = (towardA ? _pointB : _pointA)->Transform().LocalPosition();
    _destination = (towardA ? _pointA : _pointB)->Transform().LocalPosition();
    _startTime = GameClock() + (towardA ? _delayBeforeA : _delayBeforeB);
}

void ABLocalMover::Do(bool towardA) {
    // A leg that way which has ended (or was cut short by disabling) is not started again.
    if ((towardA ? _aDest : _bDest) && !_isRunning) return;
    Leg(towardA);
    _isRunning = true;
    OnStarted.Raise();
    StartUpdate(*this);
}

void ABLocalMover::OnSystemUpdate(float deltaTime) {
    bool towards = _tweenType == TweenType::MoveTowards;
    // The clamp keeps the fraction at 0 during the delay, which holds a timed leg at `_startPos`.
    // MoveTowards does not read `_startTime`, so it moves from the first update whatever the
    // delay. For a timed leg the drawn speed is used as a duration in seconds.
    float time = towards ? _movementSpeed * deltaTime
                         : std::clamp(Progress(GameClock(), _startTime, _movementSpeed), 0.0f, 1.0f);
    engine::Transform& moved = _objToMove->Transform();
    engine::Vec3 from = towards ? moved.LocalPosition() : _startPos;
    moved.SetLocalPosition(TweenExt::DoOperation(_tweenType, from, _destination, time));
    if (SquaredDistance(moved.LocalPosition(), _destination) > _sqrTolerance) {
        OnTween.Raise();
        return;
    }
    // Copied first, because handlers called from Reach may begin another leg and change the flag.
    bool atA = _aDest;
    // A looping mover stays in the update loop and just swaps its ends, so later legs raise no
    // OnStarted. Without looping it leaves the loop before Reach, so that a handler can start a
    // new leg that stays registered.
    if (_loop) {
        Reach(atA);
        Leg(!atA);
    } else {
        _isRunning = false;
        StopUpdate(*this);
        Reach(atA);
    }
}

void ABLocalMover::Reach(bool atA) {
    _currentState = atA ? ABState::AState : ABState::BState;
    (atA ? AReached : BReached).Raise();
    Complete.Raise();
}

// Leg is called for its flags as well as its target: after forcing an idle mover to A, `_aDest` is
// set and Do toward A returns early, while Do toward B still starts. Leg also draws a new speed.
// Reach raises the events but begins no leg here, even with `_loop` set.
void ABLocalMover::Force(bool atA) {
    Leg(atA);
    _objToMove->Transform().SetLocalPosition((atA ? _pointA : _pointB)->Transform().LocalPosition());
    Reach(atA);
}

// With both flags cleared, Do accepts a leg toward either end again, including the one that was
// just cut short.
void ABLocalMover::Stop() {
    _isRunning = false;
    _aDest = _bDest = false;
    StopUpdate(*this);
}

void ABLocalMover::OnEnable() {
    if (_runSeparately) DoB();
}

// Like ABMover's version, this retargets a running leg but puts nothing into the update loop. Leg
// also resets the start time and draws a new speed for the new direction.
void ABLocalMover::SetDirection(ABState state) {
    bool towardB = state == ABState::BState;
    if ((towardB ? _bDest : _aDest) && !_isRunning) return;
    Leg(!towardB);
    _currentState = state;
}

// ---- ABAnchoredMover ----

void ABAnchoredMover::Describe(engine::Fields& fields) {
    fields.Optional("initialA", _initialA);
    fields.Optional("destinationB", _destinationB);
    fields.Optional("tweenType", _tweenType);
    fields.Required("objToMove", _objToMove);
    fields.Optional("movementSpeed", _movementSpeed);
    fields.Optional("tolerance", _tolerance);
    fields.Optional("sqrTolerance", _sqrTolerance);
    fields.Optional("delayBeforeA", _delayBeforeA);
    fields.Optional("delayBeforeB", _delayBeforeB);
}

// Works in the anchored position of the rectangle. `_startPos` is stored for the timed types,
// while MoveTowards ignores it and continues from where the object is. No OnStarted is raised
// here, and the update raises neither OnTween nor Complete, so listeners have just AReached and
// BReached.
void ABAnchoredMover::Do(bool towardA) {
    _isRunning = true;
    _delay = towardA ? _delayBeforeA : _delayBeforeB;
    _aDest = towardA;
    _bDest = !towardA;
    _startTime = GameClock() + _delay;
    _startPos = engine::Vec2(towardA ? _destinationB : _initialA);
    _destination = engine::Vec2(towardA ? _initialA : _destinationB);
    StartUpdate(*this);
}

void ABAnchoredMover::OnSystemUpdate(float deltaTime) {
    // Returning during the delay leaves the object untouched, whereas ABLocalMover writes the
    // start position while a timed leg waits.
    _delay -= deltaTime;
    if (_delay > 0) return;
    bool towards = _tweenType == TweenType::MoveTowards;
    float time = towards ? _movementSpeed * deltaTime : Progress(GameClock(), _startTime, _movementSpeed);
    engine::Vec2 from = towards ? _objToMove->AnchoredPosition() : _startPos;
    _objToMove->SetAnchoredPosition(TweenExt::DoOperation(_tweenType, from, _destination, time));
    if (SquaredDistance(_objToMove->AnchoredPosition(), _destination) > _sqrTolerance) return;
    // Leaving the loop before the events lets a handler of AReached or BReached start the way
    // back.
    _isRunning = false;
    StopUpdate(*this);
    if (_aDest) {
        _currentState = ABState::AState;
        AReached.Raise();
    } else if (_bDest) {
        _currentState = ABState::BState;
        BReached.Raise();
    }
}

// Places the object and reports the arrival without changing the direction flags or leaving the
// update loop, so a leg in progress carries on from the forced position.
void ABAnchoredMover::ForceA() {
    if (!_objToMove) return;
    _objToMove->SetAnchoredPosition(engine::Vec2(_initialA));
    _currentState = ABState::AState;
    AReached.Raise();
}

void ABAnchoredMover::ForceB() {
    if (!_objToMove) return;
    _objToMove->SetAnchoredPosition(engine::Vec2(_destinationB));
    _currentState = ABState::BState;
    BReached.Raise();
}

void ABAnchoredMover::Stop() {
    _isRunning = false;
    _aDest = _bDest = false;
    StopUpdate(*this);
}

// ---- ABCanvasFader ----

void ABCanvasFader::Describe(engine::Fields& fields) {
    fields.Optional("aState", _a.alpha);
    fields.Optional("enableGOOnA", _a.enableGO);
    fields.Optional("disableGOOnA", _a.disableGO);
    fields.Optional("enableInteractivityOnA", _a.enableInteractivity);
    fields.Optional("enableInteractivityOnAEnd", _a.enableInteractivityEnd);
    fields.Optional("disableInteractivityOnA", _a.disableInteractivity);
    fields.Optional("disableInteractivityOnAEnd", _a.disableInteractivityEnd);
    fields.Optional("blockStateA", _a.blockState);
    fields.Optional("delayBeforeA", _delayBeforeA);
    fields.Optional("bState", _b.alpha);
    fields.Optional("enableGOOnB", _b.enableGO);
    fields.Optional("disableGOOnB", _b.disableGO);
    fields.Optional("enableInteractivityOnB", _b.enableInteractivity);
    fields.Optional("enableInteractivityOnBEnd", _b.enableInteractivityEnd);
    fields.Optional("disableInteractivityOnB", _b.disableInteractivity);
    fields.Optional("disableInteractivityOnBEnd", _b.disableInteractivityEnd);
    fields.Optional("blockStateB", _b.blockState);
    fields.Optional("delayBeforeB", _delayBeforeB);
    fields.Optional("tweenType", _tweenType);
    fields.Optional("durationSpeedToA", _durationSpeedToA);
    fields.Optional("durationSpeedToB", _durationSpeedToB);
    fields.Optional("tolerance", _tolerance);
    fields.Optional("ignoreUpdateTimeScale", _ignoreUpdateTimeScale);
    fields.Optional("cgGO", _cgGO);
    fields.Required("cg", _cg);
}

void ABCanvasFader::SetActive(bool active) {
    if (engine::SceneObject* object = _cgGO.TryGet()) object->SetActive(active);
}

// The object is activated first so that the fade can be seen, while `disableGO` waits for arrival
// in the end switches. The alpha jumps to that of the opposite end at once, even when a delay
// follows or another fade was under way. Raycast blocking is set here and not in the end switches,
// so the Force methods do not change it.
void ABCanvasFader::Start(const End& to, const End& from, float speed, float delay, ABState next) {
    if (to.enableGO) SetActive(true);
    if (to.enableInteractivity) _cg->SetInteractable(true);
    if (to.disableInteractivity) _cg->SetInteractable(false);
    _cg->SetBlocksRaycasts(to.blockState);
    _cg->SetAlpha(from.alpha);
    _durationSpeed = speed;
    _delay = delay;
    _nextState = next;
    _startTime = GameClock() + delay;
    _destAlpha = to.alpha;
    OnStarted.Raise();
    StartUpdate(*this);
}

void ABCanvasFader::DoA() {
    Start(_a, _b, _durationSpeedToA, _delayBeforeA, ABState::AState);
}

void ABCanvasFader::DoB() {
    Start(_b, _a, _durationSpeedToB, _delayBeforeB, ABState::BState);
}

void ABCanvasFader::OnSystemUpdate(float deltaTime) {
    float dt = _ignoreUpdateTimeScale ? engine::Time::Delta() : deltaTime;
    _delay -= dt;
    if (_delay > 0) return;
    float time =
        _tweenType == TweenType::Lerp ? Progress(GameClock(), _startTime, _durationSpeed) : _durationSpeed * dt;
    // The current alpha is the start of each step, so a Lerp fade closes a growing share of what
    // is left: from 1 to 0, fractions of 0.25 and 0.5 give 0.75 and then 0.375. Once the fraction
    // is clamped at 1 the step reaches the target.
    float alpha = TweenExt::DoOperation(_tweenType, _cg->Alpha(), _destAlpha, time);
    _cg->SetAlpha(alpha);
    // Raised on the arriving step too, before the arrival test. ABMover raises it just for steps
    // that have not arrived.
    OnTween.Raise();
    // The tolerance is a plain alpha difference here, not a squared one as in the movers.
    if (std::abs(alpha - _destAlpha) > _tolerance) return;
    StopUpdate(*this);
    Reach(_nextState);
}

// The order settles conflicting switches: with both object switches set the object ends inactive,
// and with both interactivity switches set the group ends interactable. EndSwitchesB keeps the
// same order for the object but lets disabling win for interactivity, so the two methods cannot be
// merged without changing results.
void ABCanvasFader::EndSwitchesA() {
    if (_a.enableGO) SetActive(true);
    if (_a.disableGO) SetActive(false);
    if (_a.disableInteractivityEnd) _cg->SetInteractable(false);
    if (_a.enableInteractivityEnd) _cg->SetInteractable(true);
}

void ABCanvasFader::EndSwitchesB() {
    if (_b.enableGO) SetActive(true);
    if (_b.enableInteractivityEnd) _cg->SetInteractable(true);
    if (_b.disableGO) SetActive(false);
    if (_b.disableInteractivityEnd) _cg->SetInteractable(false);
}

// The switches run before the events, so handlers find the object and the group in their final
// condition. The step that calls this has already left the update loop, so a handler may start the
// next fade.
void ABCanvasFader::Reach(ABState state) {
    bool atA = state == ABState::AState;
    atA ? EndSwitchesA() : EndSwitchesB();
    _currentState = state;
    (atA ? AReached : BReached).Raise();
    Complete.Raise();
}

// Stops first, since a running fade would overwrite the alpha on its next step. The end switches
// are applied but neither AReached nor Complete is raised, unlike a force on the movers.
void ABCanvasFader::ForceA() {
    Stop();
    _cg->SetAlpha(_a.alpha);
    EndSwitchesA();
}

void ABCanvasFader::ForceB() {
    Stop();
    _cg->SetAlpha(_b.alpha);
    EndSwitchesB();
}

// ---- ABColorTweener ----

void ABColorTweener::Describe(engine::Fields& fields) {
    fields.Optional("aColor", _aColor);
    fields.Optional("bColor", _bColor);
    fields.Required("graphicToTween", _graphicToTween);
    fields.Optional("tweenType", _tweenType);
    fields.Optional("durationSpeed", _durationSpeed);
}

// Records the target and the time but no start colour: the leg begins from whatever colour the
// graphic has. There is no delay, and no OnStarted is raised.
void ABColorTweener::Do(ABState state) {
    _startTime = GameClock();
    _nextState = state;
    _destColor = state == ABState::AState ? _aColor : _bColor;
    StartUpdate(*this);
}

void ABColorTweener::OnSystemUpdate(float deltaTime) {
    float time =
        _tweenType == TweenType::Lerp ? Progress(GameClock(), _startTime, _durationSpeed) : _durationSpeed * deltaTime;
    engine::Color color = TweenExt::DoOperation(_tweenType, _graphicToTween->TweenColor(), _destColor, time);
    _graphicToTween->SetTweenColor(color);
    // The squared difference is summed over all four channels, so a leg that changes alpha alone
    // is still tracked until alpha has arrived.
    engine::Vec4 d = color.ToVec4() - _destColor.ToVec4();
    if (glm::dot(d, d) >= 9.9999994e-11f) return;
    _currentState = _nextState;
    (_nextState == ABState::AState ? AReached : BReached).Raise();
    StopUpdate(*this);
}

void ABColorTweener::Force(ABState state) {
    Stop();
    _graphicToTween->SetTweenColor(state == ABState::AState ? _aColor : _bColor);
    (state == ABState::AState ? AReached : BReached).Raise();
}

// ---- ABCurveRotatorZ ----

void ABCurveRotatorZ::Describe(engine::Fields& fields) {
    fields.Required("target", _target);
    fields.Optional("curve", _curve);
    fields.Optional("maxAngle", _maxAngle);
    fields.Optional("tweenType", _tweenType);
    fields.Optional("delayBeforeA", _delayBeforeA);
    fields.Optional("delayBeforeB", _delayBeforeB);
    fields.Optional("duration", _duration);
}

// The curve's output scales `_maxAngle`, which is in degrees, and glm::angleAxis takes radians. A
// curve value of 0.5 with a maximum of 90 turns the target 45 degrees about z. The rotation is
// replaced as a whole, so any turn about x or y is lost.
void ABCurveRotatorZ::Turn(float value) {
    _target->Transform().SetRotation(
        glm::angleAxis(_curve.Evaluate(value) * _maxAngle * engine::kDegToRad, engine::Vec3(0, 0, 1)));
}

// During a leg CurrentState holds the end being left, here B. OnSystemUpdate later reads it to
// tell which end was reached, so it doubles as the direction and must not change while the leg
// runs.
void ABCurveRotatorZ::DoA() {
    _currentState = ABState::BState;
    _startTime = GameClock() + _delayBeforeA;
    _startValue = 1;
    _destValue = 0;
    StartUpdate(*this);
}

void ABCurveRotatorZ::DoB() {
    _currentState = ABState::AState;
    _startTime = GameClock() + _delayBeforeB;
    _startValue = 0;
    _destValue = 1;
    StartUpdate(*this);
}

void ABCurveRotatorZ::OnSystemUpdate(float) {
    // The end is decided by time, not by the angle. Toward A with a duration of 2, half a second
    // after the start gives a progress of 0.25 and a Lerp value of 0.75. The last value is applied
    // before the arrival test, so the target is turned to the end position first.
    float progress = Progress(GameClock(), _startTime, _duration);
    Turn(TweenExt::DoOperation(_tweenType, _startValue, _destValue, progress));
    if (progress < 1) return;
    StopUpdate(*this);
    bool towardA = _currentState != ABState::AState;
    _currentState = towardA ? ABState::AState : ABState::BState;
    (towardA ? AReached : BReached).Raise();
    Complete.Raise();
}

void ABCurveRotatorZ::ForceA() {
    _currentState = ABState::AState;
    Turn(0);
}

void ABCurveRotatorZ::ForceB() {
    _currentState = ABState::BState;
    Turn(1);
}

// ---- ABOffsetTweener ----

void ABOffsetTweener::Describe(engine::Fields& fields) {
    fields.Required("objToTween", _objToTween);
    fields.Optional("tweenDuration", _tweenDuration);
    fields.Optional("ALeftTop", _ALeftTop);
    fields.Optional("ARightBottom", _ARightBottom);
    fields.Optional("BLeftTop", _BLeftTop);
    fields.Optional("BRightBottom", _BRightBottom);
}

// The right and bottom insets are negated to become the maximum offset: insets of (20, 10) give
// (-20, -10). The start offsets are read from the object, so a leg that replaces another continues
// without a jump.
void ABOffsetTweener::Leg(bool towardA) {
    _offsetMinDest = towardA ? _ALeftTop : _BLeftTop;
    _offsetMaxDest = -(towardA ? _ARightBottom : _BRightBottom);
    _startOffsetMin = _objToTween->OffsetMin();
    _startOffsetMax = _objToTween->OffsetMax();
}

void ABOffsetTweener::Do(bool towardA) {
    Leg(towardA);
    _nextState = towardA ? ABState::AState : ABState::BState;
    _tweenStartTime = GameClock();
    StartUpdate(*this);
}

void ABOffsetTweener::OnSystemUpdate(float) {
    float progress = Progress(GameClock(), _tweenStartTime, _tweenDuration);
    // The clamped value positions the rectangle, so a late frame cannot carry it past the end; the
    // unclamped progress is kept for the arrival test.
    float t = std::clamp(progress, 0.0f, 1.0f);
    _objToTween->SetOffsetMin(_startOffsetMin + (_offsetMinDest - _startOffsetMin) * t);
    _objToTween->SetOffsetMax(_startOffsetMax + (_offsetMaxDest - _startOffsetMax) * t);
    if (progress < 1) return;
    (_nextState == ABState::BState ? BReached : AReached).Raise();
    Stop();
}

// Leg is reused to work out the destination, including the negated insets, and its start offsets
// go unused. No reached event is raised.
void ABOffsetTweener::Force(bool atA) {
    Leg(atA);
    _objToTween->SetOffsetMin(_offsetMinDest);
    _objToTween->SetOffsetMax(_offsetMaxDest);
    Stop();
}

// ---- ABScaler ----

void ABScaler::Describe(engine::Fields& fields) {
    fields.Optional("scaleA", _scaleA);
    fields.Optional("scaleB", _scaleB);
    fields.Optional("tweenType", _tweenType);
    fields.Optional("customCurve", _customCurve);
    fields.Optional("useSeparateAxis", useSeparateAxis);
    fields.Optional("customCurveAxisX", _customCurveAxisX);
    fields.Optional("customCurveAxisY", _customCurveAxisY);
    fields.Optional("customCurveAxisZ", _customCurveAxisZ);
    fields.Required("objToScale", _objToScale);
    fields.Optional("loop", _loop);
    fields.Optional("infiniteLoop", _infiniteLoop);
    fields.Optional("loopCount", _loopCount);
    fields.Optional("durationToA", _durationToA);
    fields.Optional("durationToB", _durationToB);
    fields.Optional("tolerance", _tolerance);
    fields.Optional("sqrTolerance", _sqrTolerance);
    fields.Optional("delayBeforeA", _delayBeforeA);
    fields.Optional("delayBeforeB", _delayBeforeB);
    fields.Optional("ignoreUpdateTimeScale", _ignoreUpdateTimeScale);
}

// Leg and OnSystemUpdate must both take their time from here. A start time from one clock compared
// with the other would give a meaningless progress.
double ABScaler::Clock() const {
    return _ignoreUpdateTimeScale ? GameClock() : static_cast<double>(UpdateSystem::TimeTotal());
}

// For the timed types the start is the stored opposite scale, not the object's present one;
// MoveTowards reads the present scale instead. The delay is loaded here, so a looping scaler waits
// again at each turn.
void ABScaler::Leg(bool towardA) {
    _destScale = towardA ? _scaleA : _scaleB;
    _startScale = towardA ? _scaleB : _scaleA;
    _scaleDuration = towardA ? _durationToA : _durationToB;
    _aScale = towardA;
    _bScale = !towardA;
    _delayTimer = towardA ? _delayBeforeA : _delayBeforeB;
    _startTime = Clock() + _delayTimer;
}

// `LoopCount` is the working counter and `_loopCount` the setting from content, so each start call
// restores the full number of turns.
void ABScaler::DoA() {
    LoopCount = _loopCount;
    Leg(true);
    _isRunning = true;
    OnStarted.Raise();
    StartUpdate(*this);
}

void ABScaler::DoB() {
    LoopCount = _loopCount;
    Leg(false);
    _isRunning = true;
    OnStarted.Raise();
    StartUpdate(*this);
}

// The timed types are judged by progress because their value is no sign of arrival: InOutBack
// crosses the end scale before it overshoots, and a custom curve need not finish on it.
bool ABScaler::AtEnd(const engine::Vec3& scale, const engine::Vec3& end, float progress) const {
    return _tweenType == TweenType::MoveTowards ? SquaredDistance(scale, end) <= _sqrTolerance : progress >= 1;
}

void ABScaler::OnSystemUpdate(float deltaTime) {
    float dt = _ignoreUpdateTimeScale ? engine::Time::Delta() : deltaTime;
    _delayTimer -= dt;
    if (_delayTimer > 0) return;
    engine::Transform& scaled = _objToScale->Transform();
    float progress = 0;
    engine::Vec3 scale;
    if (_tweenType == TweenType::MoveTowards) {
        scale = TweenExt::DoOperation(_tweenType, scaled.LocalScale(), _destScale, dt * _scaleDuration);
    } else {
        progress = Progress(Clock(), _startTime, _scaleDuration);
        // The curve gives the scale itself, not a blend between the two ends. It runs from 0 to 1
        // in both directions, so the direction of the leg affects just the duration, the delay and
        // the event raised.
        if (_tweenType == TweenType::CustomCurve)
            scale = useSeparateAxis
                        ? engine::Vec3(_customCurveAxisX.Evaluate(progress), _customCurveAxisY.Evaluate(progress),
                                       _customCurveAxisZ.Evaluate(progress))
                        : engine::Vec3(_customCurve.Evaluate(progress));
        else
            scale = TweenExt::DoOperation(_tweenType, _startScale, _destScale, progress);
    }
    // InOutBack from 0 to 1 dips to about -0.1, which would mirror the object; negative components
    // become 0 instead.
    scale = TweenExt::ClampToPositive(scale);
    scaled.SetLocalScale(scale);

    if (!_loop) {
        if (!AtEnd(scale, _destScale, progress)) return;
        StopUpdate(*this);
        _isRunning = false;
        // Copied before the events, because a handler may start another leg and flip `_aScale`.
        bool atA = _aScale;
        _currentState = atA ? ABState::AState : ABState::BState;
        (atA ? AReached : BReached).Raise();
        Complete.Raise();
        return;
    }
    // A turn raises the reached event without Complete and flips the leg before counting. With a
    // count of 2 and a start toward B, the arrivals at B, A and B find 2, 1 and 0, and the third
    // one stops: one leg more than the count.
    auto turn = [&](bool atA) {
        (atA ? AReached : BReached).Raise();
        Leg(!atA);
        if (_infiniteLoop) return;
        if (LoopCount <= 0)
            StopUpdate(*this);
        else
            --LoopCount;
    };
    // The `else` matters: turn(true) has just set `_bScale`, and the old progress would still pass
    // the arrival test and turn the leg back within the same step.
    if (_aScale && AtEnd(scale, _scaleA, progress))
        turn(true);
    else if (_bScale && AtEnd(scale, _scaleB, progress))
        turn(false);
}

void ABScaler::ForceA() {
    _objToScale->Transform().SetLocalScale(_scaleA);
    _currentState = ABState::AState;
    AReached.Raise();
    Complete.Raise();
}

void ABScaler::ForceB() {
    _objToScale->Transform().SetLocalScale(_scaleB);
    _currentState = ABState::BState;
    BReached.Raise();
    Complete.Raise();
}

// The direction flags are kept, unlike in the movers, so SetScaleA and SetScaleB still adjust the
// fields of the last leg after a stop.
void ABScaler::Stop() {
    _isRunning = false;
    StopUpdate(*this);
}

// When the latest leg heads to A, its target changes with the setting and its start becomes the
// present scale. The start time stays, so a timed leg still ends when it was due.
void ABScaler::SetScaleA(const engine::Vec3& scale) {
    _scaleA = scale;
    if (!_aScale) return;
    _destScale = scale;
    _startScale = _objToScale->Transform().LocalScale();
}

void ABScaler::SetScaleB(const engine::Vec3& scale) {
    _scaleB = scale;
    if (!_bScale) return;
    _destScale = scale;
    _startScale = _objToScale->Transform().LocalScale();
}

// Takes one step outside the update loop, without events or changes to the leg fields. The caller
// repeats it and can use the returned scale to see whether it has arrived.
engine::Vec3 ABScaler::MoveTowardsDirectly(const engine::Vec3& to, float delta) {
    engine::Transform& scaled = _objToScale->Transform();
    engine::Vec3 scale = TweenExt::DoOperation(TweenType::MoveTowards, scaled.LocalScale(), to, delta);
    scaled.SetLocalScale(scale);
    return scale;
}

// ---- ABRectTrmSizeTweener ----

void ABRectTrmSizeTweener::Describe(engine::Fields& fields) {
    fields.Optional("sizeA", _sizeA);
    fields.Optional("sizeB", _sizeB);
    fields.Optional("tweenType", _tweenType);
    fields.Required("objToResize", _objToResize);
    fields.Optional("loop", _loop);
    fields.Optional("loopCount", _loopCount);
    fields.Optional("durationToA", _durationToA);
    fields.Optional("durationToB", _durationToB);
    fields.Optional("tolerance", _tolerance);
    fields.Optional("sqrTolerance", _sqrTolerance);
    fields.Optional("delayBeforeA", _delayBeforeA);
    fields.Optional("delayBeforeB", _delayBeforeB);
    fields.Optional("ignoreUpdateTimeScale", _ignoreUpdateTimeScale);
}

// The size is worked out against the parent's rectangle, so a stretched object gives its real
// size, in the same terms as the values SetSize writes per axis.
engine::Vec2 ABRectTrmSizeTweener::CurrentSize() const {
    return _objToResize->SizeIn(_objToResize->ParentRect());
}

void ABRectTrmSizeTweener::SetSize(const engine::Vec2& size) {
    _objToResize->SetSizeWithCurrentAnchors(0, size.x);
    _objToResize->SetSizeWithCurrentAnchors(1, size.y);
}

void ABRectTrmSizeTweener::Leg(bool towardA) {
    _destSize = towardA ? _sizeA : _sizeB;
    _startSize = towardA ? _sizeB : _sizeA;
    _duration = towardA ? _durationToA : _durationToB;
    _aSize = towardA;
    _bSize = !towardA;
    _delayTimer = towardA ? _delayBeforeA : _delayBeforeB;
    _startTime = GameClock() + _delayTimer;
}

void ABRectTrmSizeTweener::DoA() {
    LoopCount = _loopCount;
    Leg(true);
    _isRunning = true;
    StartUpdate(*this);
}

void ABRectTrmSizeTweener::DoB() {
    LoopCount = _loopCount;
    Leg(false);
    _isRunning = true;
    StartUpdate(*this);
}

// MoveTowards steps from the measured size, while the timed types blend from the stored opposite
// size. Arrival is judged by squared distance for all types, unlike in ABScaler.
void ABRectTrmSizeTweener::OnSystemUpdate(float deltaTime) {
    float dt = _ignoreUpdateTimeScale ? engine::Time::Delta() : deltaTime;
    _delayTimer -= dt;
    if (_delayTimer > 0) return;
    bool towards = _tweenType == TweenType::MoveTowards;
    float time = towards ? dt * _duration : Progress(GameClock(), _startTime, _duration);
    engine::Vec2 size = TweenExt::DoOperation(_tweenType, towards ? CurrentSize() : _startSize, _destSize, time);
    SetSize(size);
    if (!_loop) {
        if (SquaredDistance(size, _destSize) > _sqrTolerance) return;
        _currentState = _aSize ? ABState::AState : ABState::BState;
        (_aSize ? AReached : BReached).Raise();
        _isRunning = false;
        StopUpdate(*this);
        return;
    }
    // Counts like the turn in ABScaler but has no endless mode: a count of 0 gives one leg, and a
    // count of 2 gives three.
    auto turn = [&](bool atA) {
        (atA ? AReached : BReached).Raise();
        Leg(!atA);
        if (LoopCount <= 0)
            StopUpdate(*this);
        else
            --LoopCount;
    };
    if (_aSize && SquaredDistance(size, _sizeA) <= _sqrTolerance)
        turn(true);
    else if (_bSize && SquaredDistance(size, _sizeB) <= _sqrTolerance)
        turn(false);
}

void ABRectTrmSizeTweener::Force(bool atA) {
    SetSize(atA ? _sizeA : _sizeB);
    _currentState = atA ? ABState::AState : ABState::BState;
    (atA ? AReached : BReached).Raise();
}

void ABRectTrmSizeTweener::Stop() {
    _isRunning = false;
    StopUpdate(*this);
}

// ---- ABAlphaSpriteTweener ----

void ABAlphaSpriteTweener::Describe(engine::Fields& fields) {
    fields.Optional("tweenType", _tweenType);
    fields.Optional("customCurve", _customCurve);
    fields.Optional("ignoreUpdateTimeScale", _ignoreUpdateTimeScale);
    fields.Optional("durationToA", _durationToA);
    fields.Optional("durationToB", _durationToB);
    fields.Optional("sprites", _sprites);
}

// End A is fully transparent and end B fully opaque when no curve is used. CurrentState holds the
// end being left until arrival, where the update uses it to choose the event.
void ABAlphaSpriteTweener::Do(bool towardA) {
    _startTime = _ignoreUpdateTimeScale ? GameClock() : static_cast<double>(UpdateSystem::TimeTotal());
    _duration = towardA ? _durationToA : _durationToB;
    _from = towardA ? 1.0f : 0.0f;
    _to = towardA ? 0.0f : 1.0f;
    _currentState = towardA ? ABState::BState : ABState::AState;
    StartUpdate(*this);
}

// `position` runs from 0 at A to 1 at B, so a custom curve is played backwards on the way to A.
// Just the alpha is replaced, so each sprite keeps its own colour, and empty slots in the list are
// skipped.
void ABAlphaSpriteTweener::Apply(float position) {
    float alpha = _tweenType == TweenType::CustomCurve ? _customCurve.Evaluate(position) : position;
    for (const engine::Ref<engine::SpriteRenderer>& sprite : _sprites) {
        if (!sprite) continue;
        engine::Color color = sprite->GetColor();
        color.a = alpha;
        sprite->SetColor(color);
    }
}

void ABAlphaSpriteTweener::OnSystemUpdate(float) {
    double clock = _ignoreUpdateTimeScale ? GameClock() : static_cast<double>(UpdateSystem::TimeTotal());
    // A duration of 0 or less counts as finished, which avoids the division and puts the sprites
    // at their end on the first update.
    float progress = _duration > 0 ? std::clamp(Progress(clock, _startTime, _duration), 0.0f, 1.0f) : 1.0f;
    Apply(_from + (_to - _from) * progress);
    OnTween.Raise();
    if (progress < 1) return;
    // Stops before the event so that a handler may start the next leg. CurrentState is read right
    // after this call, so stopping must leave it unchanged.
    Stop();
    if (_currentState == ABState::AState) {
        _currentState = ABState::BState;
        BReached.Raise();
    } else {
        _currentState = ABState::AState;
        AReached.Raise();
    }
}

// Stopping comes first, or the next step of a running leg would overwrite the alpha. No event is
// raised.
void ABAlphaSpriteTweener::ForceA() {
    Stop();
    _currentState = ABState::AState;
    Apply(0);
}

void ABAlphaSpriteTweener::ForceB() {
    Stop();
    _currentState = ABState::BState;
    Apply(1);
}

// ---- Rotator ----

void Rotator::Describe(engine::Fields& fields) {
    fields.Optional("rotation", _rotation);
    fields.Optional("randomizeDirection", _randomizeDirection);
    fields.Optional("transform", _transform);
    fields.Optional("direction", _direction);
}

// An unset transform falls back to the component's own object. A random direction is drawn anew at
// each enabling and replaces the one from content, with values up to 0.5 giving -1.
void Rotator::OnEnable() {
    if (!_transform) _transform = &Owner();
    if (_randomizeDirection) _direction = engine::Random::Value() <= 0.5f ? -1 : 1;
    StartUpdate(*this);
}

void Rotator::OnSystemUpdate(float deltaTime) {
    // The step is scaled by the frame time, so the spin does not depend on the frame rate: a
    // rotation of (0, 0, 90) with direction -1 and a frame time of 0.1 turns by (0, 0, -9).
    if (engine::SceneObject* turned = _transform.TryGet())
        turned->Transform().Rotate(_rotation * static_cast<float>(_direction) * deltaTime);
}

}  // namespace foundation
