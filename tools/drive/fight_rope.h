#pragma once

namespace enemies {
class Enemy;
}  // namespace enemies

namespace hands {
class RopeHandController;
}  // namespace hands

namespace drive {

/// What the scripted player reads of a rope hand's kind to play it: which catch to throw, when to tap, and when to
/// keep its finger down. Reads only; acting is left to the fingers.
namespace rope_kind {

/// Something is on the hand for a tap to release: a held body, or enemies on a skewer.
bool Holds(const hands::RopeHandController& hand);
/// A tap now would do what the kind does best: an ice hand waits until its enemy has died frozen (or `waited`
/// seconds have gone by, when a plain throw will do).
bool ReadyToTap(const hands::RopeHandController& hand, double waited);
/// A move of the hand's own is under way (a smash, the slams, a wrap): leave the hand alone.
bool Busy(const hands::RopeHandController& hand);
/// While reaching: the hand has room for `next` on its skewer, so the finger stays down to collect it.
bool WantsMore(const hands::RopeHandController& hand, const enemies::Enemy* next);
/// The hand wraps an enemy, which only goes on while the finger stays down.
bool Wrapping(const hands::RopeHandController& hand);

}  // namespace rope_kind
}  // namespace drive
