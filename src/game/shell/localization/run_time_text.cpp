#include "game/shell/localization/run_time_text.h"

#include <unordered_map>

#include "engine/core/engine.h"
#include "game/shell/localization/localization_manager.h"

namespace game {
namespace {

// The layouts fill a few hundred texts before their scene's localization exists; a bound keeps a
// run of scenes without one from growing this without end.
constexpr size_t kMostRemembered = 4096;

std::unordered_map<std::string, FilledText>& remembered() {
    static std::unordered_map<std::string, FilledText> texts;
    return texts;
}

}  // namespace

const std::vector<std::string_view>& run_time_templates() {
    static const std::vector<std::string_view> templates = {
        // the race's results and its time slip
        "+# exp.", "# level!", "Total Time: # sec", "+# DOUBLED", "# s", "# km/h", "WON BY # s",
        "LOST BY # s", "GHOST #", "BEST # s \u00B7 # km/h", "BEST # s", "BEST # km/h",
        "BEAT THE GHOST BY # s", "THE GHOST WON BY # s", "The next race needs # HP", "NO BEST YET",
        "NEW BEST!", "TIME TRIAL", "LEVEL WITH THE GHOST", "NO GHOST YET", "YOU WIN!", "YOU LOSE.",
        // the time trial's medals
        "GOLD BY # s", "SILVER \u00B7 # s TO GOLD", "BRONZE \u00B7 # s TO SILVER", "# s TO BRONZE",
        "GOLD # \u00B7 SILVER # \u00B7 BRONZE #", "MEDALS \u2026", "GOLD FINISH UNLOCKED!",
        // the rival on the start line and what decided the race
        "RIVAL: # \u00B7 # HP", "PHOTO FINISH: # s BETWEEN YOU", "OUTGUNNED: RIVAL HAD # HP MORE",
        "LOST ON THE LAUNCH: # FT # s SLOWER", "LOST ON THE SHIFTS: NO UPSHIFTS",
        "LOST ON THE SHIFTS: # OF # NOT PERFECT", "OUT-RUN AFTER THE LAUNCH: TRAP # km/h SLOWER",
        "OUT-RUN AFTER THE LAUNCH", "MORE POWER: YOU HAD # HP MORE", "WON ON THE LAUNCH: # FT # s QUICKER",
        "WON ON THE SHIFTS: # OF # PERFECT", "PULLED AWAY AFTER THE LAUNCH",
        // the race's gauges: the distance goes in as a number, the template has no digit
        "# mile: # sec", "#km: # sec",
        // the garage
        "CAR: #", "CAR: # - #HP", "# LVL", "LV #", "MAP # OF #", "GET FREE #", "GET #", "Shift Time: # sec",
        "Grip: #", "+# hp", "TIME LEFT: #", "# rpm", "# top", "# HP   \u00B7   # RPM   \u00B7   # GEARS",
        "DAY #", "GEAR #", "# FPS"};
    return templates;
}

std::string fill_numbers(std::string text, const std::vector<std::string>& numbers) {
    size_t next = 0;
    for (const std::string& n : numbers) {
        const size_t at = text.find('#', next);
        if (at == std::string::npos) break;
        text.replace(at, 1, n);
        next = at + n.size();
    }
    return text;
}

std::string run_time_text(std::string_view english, const std::vector<std::string>& numbers) {
    std::string text(english);
    localization_manager* words =
        engine::Engine::exists() ? engine::find_object_of_type<localization_manager>() : nullptr;
    if (words && !words->word_keys.empty()) {
        // The gauges write their labels every step: one look-up per template and table.
        static const localization_manager* cached_for = nullptr;
        static size_t cached_size = 0;
        static const std::string* cached_keys = nullptr;
        static std::unordered_map<std::string, std::string> cache;
        if (cached_for != words || cached_size != words->word_keys.size() ||
            cached_keys != words->word_keys.data()) {
            cache.clear();
            cached_for = words;
            cached_size = words->word_keys.size();
            cached_keys = words->word_keys.data();
        }
        auto it = cache.find(text);
        if (it == cache.end()) it = cache.emplace(text, words->translated(text)).first;
        text = it->second;
    }
    std::string filled = fill_numbers(text, numbers);
    if (!words && !numbers.empty() && remembered().size() < kMostRemembered)
        remembered().try_emplace(filled, FilledText{std::string(english), numbers});
    return filled;
}

const FilledText* filled_before_translation(const std::string& text) {
    const auto it = remembered().find(text);
    return it == remembered().end() ? nullptr : &it->second;
}

}  // namespace game
