/*
 * Reads files and JSON text for the content loaders and pulls checked values out of the parsed
 * document. Reading and parsing report failure through nullopt and an error string, while the
 * field readers throw Error at the first broken rule. The readers stack: field() finds the key,
 * the typed readers check its kind, and others add limits on range or shape. Callers pass a where
 * text that starts the messages, so it must already name the file and item. Returned json
 * references point into the caller's document, which must outlive them.
 */
#include "game/content/json_read.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace game::json_read {
namespace {

std::string quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

// Does not return, so the readers can use a value right after its check without an else branch.
[[noreturn]] void fail(const std::string& where, std::string_view key, const std::string& what) {
    throw Error(where + ": " + quoted(key) + " " + what);
}

const char* kind(const json& v) {
    return v.type_name();
}

}  // namespace

std::optional<std::string> read_file(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path.string();
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file inserts nothing and sets the stream's failbit, but str() still gives an empty
    // string, which parse() then refuses.
    text << in.rdbuf();
    return text.str();
}

std::optional<json> parse(std::string_view text, std::string& error) {
    // With exceptions off, a failed parse gives a discarded value, so is_discarded() must be asked
    // before doc is used.
    json doc = json::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/false);
    if (doc.is_discarded()) {
        // The non-throwing parse gives no position; a second, throwing pass yields the parser's message.
        try {
            [[maybe_unused]] const json again = json::parse(text);
            error = "malformed JSON";
        } catch (const json::exception& e) {
            // A number too large for a double (1e999) is an out_of_range error, not a parse_error.
            error = e.what();
        }
        return std::nullopt;
    }
    return doc;
}

void require_object(const json& value, const std::string& where) {
    if (!value.is_object()) throw Error(where + ": must be an object, not " + kind(value));
}

// A key holding null counts as present: it passes here and is refused by the type check of the
// reader that called.
const json& field(const json& obj, std::string_view key, const std::string& where) {
    require_object(obj, where);
    auto it = obj.find(key);
    if (it == obj.end()) fail(where, key, "is missing");
    return *it;
}

const json& object(const json& obj, std::string_view key, const std::string& where) {
    const json& v = field(obj, key, where);
    if (!v.is_object()) fail(where, key, std::string("must be an object, not ") + kind(v));
    return v;
}

const json& array(const json& obj, std::string_view key, const std::string& where, bool allow_empty) {
    const json& v = field(obj, key, where);
    if (!v.is_array()) fail(where, key, std::string("must be an array, not ") + kind(v));
    if (!allow_empty && v.empty()) fail(where, key, "must not be empty");
    return v;
}

float number(const json& obj, std::string_view key, const std::string& where) {
    const json& v = field(obj, key, where);
    if (!v.is_number()) fail(where, key, std::string("must be a number, not ") + kind(v));
    const double d = v.get<double>();
    if (!std::isfinite(d)) fail(where, key, "must be finite");
    return static_cast<float>(d);
}

float number_in(const json& obj, std::string_view key, float lo, float hi, const std::string& where) {
    const float v = number(obj, key, where);
    // Both ends are allowed: for [0, 1], 1 passes and 1.5 is refused.
    if (v < lo || v > hi) {
        std::ostringstream range;
        range << "must lie in [" << lo << ", " << hi << "], not " << v;
        fail(where, key, range.str());
    }
    return v;
}

int integer(const json& obj, std::string_view key, const std::string& where) {
    const json& v = field(obj, key, where);
    // Goes by how the number is written: 5 passes, but 5.0 is stored as a float and refused
    // although its value is whole.
    if (!v.is_number_integer()) fail(where, key, std::string("must be a whole number, not ") + kind(v));
    // Read wide first, so that 3000000000 can be compared with the int limits before the cast
    // narrows it.
    const auto i = v.get<long long>();
    if (i < INT32_MIN || i > INT32_MAX) fail(where, key, "is out of range");
    return static_cast<int>(i);
}

int integer_at_least(const json& obj, std::string_view key, int lo, const std::string& where) {
    const int v = integer(obj, key, where);
    if (v < lo) fail(where, key, "must be at least " + std::to_string(lo) + ", not " + std::to_string(v));
    return v;
}

int integer_in(const json& obj, std::string_view key, int lo, int hi, const std::string& where) {
    const int v = integer_at_least(obj, key, lo, where);
    if (v > hi) fail(where, key, "must be at most " + std::to_string(hi) + ", not " + std::to_string(v));
    return v;
}

bool boolean(const json& obj, std::string_view key, const std::string& where) {
    const json& v = field(obj, key, where);
    if (!v.is_boolean()) fail(where, key, std::string("must be true or false, not ") + kind(v));
    return v.get<bool>();
}

std::string text(const json& obj, std::string_view key, const std::string& where) {
    const json& v = field(obj, key, where);
    if (!v.is_string()) fail(where, key, std::string("must be a string, not ") + kind(v));
    std::string s = v.get<std::string>();
    if (s.empty()) fail(where, key, "must not be empty");
    return s;
}

std::vector<float> numbers(const json& obj, std::string_view key, const std::string& where) {
    // array() refuses an empty list by default, so the result holds at least one number. The
    // file's order is kept and not checked.
    const json& v = array(obj, key, where);
    std::vector<float> out;
    for (const json& e : v) {
        if (!e.is_number()) fail(where, key, "must hold only numbers");
        out.push_back(e.get<float>());
    }
    return out;
}

Vec2f vec2(const json& obj, std::string_view key, const std::string& where) {
    const json& v = field(obj, key, where);
    // The size test must come before v[0] and v[1], since indexing a const array past its end is
    // undefined; || stops at the first test that is true.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        fail(where, key, "must be [x, y]");
    return {v[0].get<float>(), v[1].get<float>()};
}

ColorF color(const json& obj, std::string_view key, const std::string& where) {
    const json& v = field(obj, key, where);
    if (!v.is_array() || (v.size() != 3 && v.size() != 4))
        fail(where, key, "must be [r, g, b] or [r, g, b, a]");
    // Alpha starts at 1, so [0.2, 0.4, 0.6] gives an opaque colour. The size check above keeps the
    // loop inside these four slots.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) fail(where, key, "must hold only numbers");
        c[i] = v[i].get<float>();
        if (c[i] < 0 || c[i] > 1) fail(where, key, "channels must lie in [0, 1]");
    }
    return {c[0], c[1], c[2], c[3]};
}

BoxF box(const json& obj, std::string_view key, const std::string& where) {
    const json& b = object(obj, key, where);
    // Extends the place for the inner fields: where "car" and key "body_box" give "car.body_box",
    // so a missing width reads as car.body_box: "w" is missing.
    const std::string at = where + "." + std::string(key);
    BoxF out{number(b, "x", at), number(b, "y", at), number(b, "w", at), number(b, "h", at)};
    if (out.w <= 0 || out.h <= 0) fail(where, key, "must have a positive width and height");
    return out;
}

SpriteArt sprite(const json& obj, const std::string& where, int default_order) {
    require_object(obj, where);
    SpriteArt s;
    s.art = text(obj, "art", where);
    s.pos = vec2(obj, "pos", where);
    s.size = vec2(obj, "size", where);
    if (s.size.x <= 0 || s.size.y <= 0) fail(where, "size", "must be positive");
    // The default applies only when the key is absent; an "order" of the wrong type still throws.
    s.order = obj.contains("order") ? integer(obj, "order", where) : default_order;
    return s;
}

}  // namespace game::json_read
