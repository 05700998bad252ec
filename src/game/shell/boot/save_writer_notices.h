#pragma once
// What the browser page tells the player when its save cannot be kept (the engine's SaveWriterRule says
// which notice is due): the words, in English as written here, through the scene's translation table.
#include <string>
#include <string_view>

#include "engine/platform/save_writer_rule.h"

namespace game {

/// The notice as written in English.
std::string_view save_writer_notice_english(engine::SaveWriterRule::Notice notice);
/// The notice as the player reads it: through the translation table (in upper case when translated).
std::string save_writer_notice(engine::SaveWriterRule::Notice notice);

}  // namespace game
