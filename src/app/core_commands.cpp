// The automation commands that need no UI: time, scenes, the clock, the stores and the log.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <type_traits>

#include "app/game_app.h"
#include "app/script_runner.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/float_text.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "game/shell/store/plain_prefs.h"
#include "game/shell/store/progress_store.h"

namespace app {
namespace {

using Lines = std::vector<std::string>;
const Lines kOk{"ok"};

// The negated comparison also refuses NaN, which fails every comparison. The upper limit keeps the
// frame count in advance at 60 million or less, which fits a 32-bit long.
double parse_seconds(const std::string& s) {
    double v = 0;
    if (!engine::parse_double(s, v) || !(v >= 0) || v > 1e6)
        throw ScriptError("not a number of seconds: " + s);
    return v;
}

/// "frames N p50_ms A p99_ms B max_ms C" over the frames since the previous call, which starts afresh.
std::string frames_line(engine::Engine& e) {
    const engine::FrameTimeStats s = e.frame_timing().take_stats();
    char buf[128];
    std::snprintf(buf, sizeof buf, "frames %llu p50_ms %.2f p99_ms %.2f max_ms %.2f",
                  static_cast<unsigned long long>(s.frames), s.p50_ms, s.p99_ms, s.max_ms);
    return buf;
}

// Unscaled time keeps counting real frame steps whatever time scale the game has set.
std::string time_line(engine::Engine& e) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "time %.2f", e.time().unscaled_time);
    return buf;
}

/// Runs frames (1/60 s, or 1/N with --fps N) until `seconds` passed or the game asked to quit.
void advance(engine::Engine& e, double seconds) {
    const int fps =
        engine::Application::fixed_frame_rate() > 0 ? engine::Application::fixed_frame_rate() : 60;
    const long frames = std::lround(seconds * fps);
    for (long i = 0; i < frames && !engine::Application::quit_requested(); ++i)
        e.frame(engine::Application::headless_frame_seconds());
}

// A key may contain spaces ("Night Cityprogress"): for set, the words before the type word are the key.
struct SetArgs {
    std::string key, type, value;
};
// The search starts at the second word so that the key has at least one, and the first type word
// found ends the key. "Night Cityprogress int 3" gives key "Night Cityprogress", type "int", value
// "3"; in "Name string int 5" the value is "int 5". The value may be empty, which only a string
// accepts.
SetArgs split_set(const ScriptCommand& c) {
    static const char* kTypes[] = {"int", "float", "string", "bool"};
    for (size_t i = 1; i < c.args.size(); ++i)
        for (const char* t : kTypes)
            if (c.args[i] == t) {
                SetArgs a;
                for (size_t k = 0; k < i; ++k) a.key += (k ? " " : "") + c.args[k];
                a.type = t;
                for (size_t k = i + 1; k < c.args.size(); ++k) a.value += (k > i + 1 ? " " : "") + c.args[k];
                return a;
            }
    throw ScriptError("set KEY int|float|string|bool VALUE");
}

// `what` completes the error message, article included, as in "not an int: 12x".
template <typename T>
T parse_value(const std::string& s, const char* what) {
    T v{};
    bool ok = false;
    if constexpr (std::is_same_v<T, float>) {
        ok = engine::parse_float(s, v);
    } else if constexpr (std::is_same_v<T, double>) {
        ok = engine::parse_double(s, v);
    } else {
        // The whole text must be consumed, so "12x" fails on `end`, while an empty text or a
        // number too large for T fails on `ec`.
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        ok = ec == std::errc() && end == s.data() + s.size();
    }
    if (!ok) throw ScriptError(std::string("not ") + what + ": " + s);
    return v;
}

// A stored float is a game quantity: NaN and infinities are no value the game could have written.
float parse_finite_float(const std::string& s) {
    const float v = parse_value<float>(s, "a float");
    if (!std::isfinite(v)) throw ScriptError("not a finite float: " + s);
    return v;
}

/// "KEY=VALUE" in the key's stored type, or "KEY absent".
std::string describe_key(const std::string& key) {
    auto& s = game::ProgressStore::instance();
    // Must come first: an absent key would fail the three type probes below and be reported as a
    // string.
    if (!s.HasKey(key)) return key + " absent";
    // A getter of another type returns its default, so two defaults tell the stored type.
    if (s.GetInt(key, 1) == s.GetInt(key, 2)) return key + "=" + std::to_string(s.GetInt(key));
    if (s.GetFloat(key, 1) == s.GetFloat(key, 2)) return key + "=" + shortest_float(s.GetFloat(key));
    if (s.GetBool(key, false) == s.GetBool(key, true)) return key + "=" + (s.GetBool(key) ? "true" : "false");
    return key + "=" + s.GetString(key);
}

}  // namespace

void add_core_commands(ScriptRunner& runner, engine::Engine& e) {
    runner.add("run", [&e](const ScriptCommand& c) {
        if (c.args.size() != 1) throw ScriptError("run SECONDS");
        advance(e, parse_seconds(c.args[0]));
        return Lines{time_line(e)};
    });
    runner.add("until-scene", [&e](const ScriptCommand& c) {
        if (c.args.empty() || c.args.size() > 2) throw ScriptError("until-scene NAME [SECONDS]");
        const double limit = c.args.size() == 2 ? parse_seconds(c.args[1]) : 30.0;
        const double start = e.time().unscaled_time;
        auto there = [&] {
            auto* s = e.scenes().active_scene();
            return s && s->name() == c.args[0] && s->started();
        };
        while (!there()) {
            if (e.time().unscaled_time - start >= limit - 1e-9)
                throw ScriptError("scene " + c.args[0] + " not reached in " + c.args.back() + " s");
            if (engine::Application::quit_requested()) throw ScriptError("the game quit");
            e.frame(engine::Application::headless_frame_seconds());
        }
        return Lines{"scene " + c.args[0]};
    });
    runner.add("frames", [&e](const ScriptCommand& c) {
        if (!c.args.empty()) throw ScriptError("frames takes no arguments");
        return Lines{frames_line(e)};
    });
    runner.add("clock", [](const ScriptCommand& c) {
        const std::string& v = c.rest;
        if (!v.empty() && (v[0] == '+' || v[0] == '-') && v.find('/') == std::string::npos) {
            const double minutes = parse_value<double>(v.substr(v[0] == '+' ? 1 : 0), "minutes");
            // A million years either way is far past any date the clock can show.
            if (!(std::abs(minutes) <= 5.3e11)) throw ScriptError("not a number of minutes: " + v);
            engine::Clock::advance(static_cast<int64_t>(std::llround(minutes * 60)));
            return kOk;
        }
        auto t = engine::parse_timestamp(v);
        if (!t) throw ScriptError("clock +MINUTES or clock \"dd/MM/yyyy HH:mm:ss\"");
        engine::Clock::set(*t);
        return kOk;
    });
    runner.add("get", [](const ScriptCommand& c) {
        if (c.rest.empty()) throw ScriptError("get KEY");
        return Lines{describe_key(c.rest)};
    });
    runner.add("set", [](const ScriptCommand& c) {
        SetArgs a = split_set(c);
        auto& s = game::ProgressStore::instance();
        if (a.type == "int")
            s.SetInt(a.key, parse_value<int>(a.value, "an int"));
        else if (a.type == "float")
            s.SetFloat(a.key, parse_finite_float(a.value));
        else if (a.type == "string")
            s.SetString(a.key, a.value);
        else if (a.value == "true" || a.value == "false")
            s.SetBool(a.key, a.value == "true");
        else
            throw ScriptError("not a bool: " + a.value);
        return kOk;
    });
    runner.add("delete", [](const ScriptCommand& c) {
        if (c.rest.empty()) throw ScriptError("delete KEY");
        game::ProgressStore::instance().DeleteKey(c.rest);
        return kOk;
    });
    runner.add("plain", [](const ScriptCommand& c) {
        if (c.rest.empty()) throw ScriptError("plain KEY");
        auto& p = game::PlainPrefs::instance();
        if (!p.HasKey(c.rest)) return Lines{c.rest + " absent"};
        return Lines{c.rest + "=" + std::to_string(p.GetInt(c.rest))};
    });
    auto log_seq = std::make_shared<uint64_t>(engine::Log::sequence());
    runner.add("log", [log_seq](const ScriptCommand&) {
        Lines lines = engine::Log::since(*log_seq, log_seq.get());
        lines.push_back("ok");
        return lines;
    });
    runner.add("quit", [&runner](const ScriptCommand&) {
        runner.request_quit();
        return kOk;
    });
}

}  // namespace app
