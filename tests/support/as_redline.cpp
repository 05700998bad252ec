// The test program plays Redline: its identity is handed to the engine before any test runs, as the
// program does at start. A test that plays another game hands in its own and restores this one.
#include "game/content/redline_identity.h"

namespace {
const bool kStartedAsRedline = (game::start_as_redline(), true);
}  // namespace
