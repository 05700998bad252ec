// Each benchmark program plays Redline: its identity is handed to the engine before any benchmark runs,
// as the program does at start.
#include "game/content/redline_identity.h"

namespace {
const bool kStartedAsRedline = (game::start_as_redline(), true);
}  // namespace
