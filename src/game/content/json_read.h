#pragma once
// Strict readers for the content files: each names the field and the place it was looked for, so a bad file
// yields one clear message instead of a crash. They throw json_read::Error, which every loader catches.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/content/content_types.h"

namespace game::json_read {

using nlohmann::json;

struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Reads a whole file; nullopt (and `error` set) when it cannot be opened.
std::optional<std::string> read_file(const std::filesystem::path& path, std::string& error);
/// Parses JSON text without throwing; an empty or malformed text gives nullopt and the parser's message.
std::optional<json> parse(std::string_view text, std::string& error);

const json& field(const json& obj, std::string_view key, const std::string& where);
const json& object(const json& obj, std::string_view key, const std::string& where);
const json& array(const json& obj, std::string_view key, const std::string& where, bool allow_empty = false);
void require_object(const json& value, const std::string& where);

float number(const json& obj, std::string_view key, const std::string& where);
/// A number that must lie in [lo, hi].
float number_in(const json& obj, std::string_view key, float lo, float hi, const std::string& where);
int integer(const json& obj, std::string_view key, const std::string& where);
int integer_at_least(const json& obj, std::string_view key, int lo, const std::string& where);
/// A whole number that must lie in [lo, hi].
int integer_in(const json& obj, std::string_view key, int lo, int hi, const std::string& where);
bool boolean(const json& obj, std::string_view key, const std::string& where);
/// A non-empty string.
std::string text(const json& obj, std::string_view key, const std::string& where);
std::vector<float> numbers(const json& obj, std::string_view key, const std::string& where);
Vec2f vec2(const json& obj, std::string_view key, const std::string& where);
/// [r, g, b] or [r, g, b, a], channels in 0..1.
ColorF color(const json& obj, std::string_view key, const std::string& where);
/// {"x", "y", "w", "h"} with a positive size.
BoxF box(const json& obj, std::string_view key, const std::string& where);
/// {"art", "pos", "size"} plus an optional "order" (default given).
SpriteArt sprite(const json& obj, const std::string& where, int default_order = 0);

}  // namespace game::json_read
