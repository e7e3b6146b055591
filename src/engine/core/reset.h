#pragma once

namespace engine {

/// Static state that a new App starts afresh. A static class registers its reset once, at static initialisation:
/// `static const bool registered = engine::OnAppReset(&Hub::Reset);`.
bool OnAppReset(void (*reset)());
/// Runs every registered reset, in registration order.
void ResetStatics();

}  // namespace engine
