#include "game/services/recorded_notifications.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/clock.h"
#include "engine/core/data_file.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"

namespace game {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {
constexpr int64_t kMaxId = std::numeric_limits<int>::max();
// Some thousand times what the reminders the game schedules take.
constexpr uint64_t kMaxFileBytes = 1u << 20;

// Rejects one bad entry without failing the rest of the file. Extra keys are ignored, and they
// vanish at the next save because entries are rebuilt from these five fields.
std::optional<ScheduledNotification> entry_from_json(const json& j) {
    if (!j.is_object()) return std::nullopt;
    auto id = j.find("id");
    auto title = j.find("title");
    auto text = j.find("text");
    auto fire_time = j.find("fire_time");
    auto channel = j.find("channel");
    // Each end() test must stay ahead of the type test that dereferences the iterator, and the
    // type tests ahead of the get calls below, which throw on a mismatch.
    if (id == j.end() || !id->is_number_integer() || title == j.end() || !title->is_string() ||
        text == j.end() || !text->is_string() || fire_time == j.end() || !fire_time->is_string() ||
        channel == j.end() || !channel->is_string())
        return std::nullopt;
    const auto when = engine::parse_timestamp(fire_time->get<std::string>());
    const auto id_value = id->get<int64_t>();
    // The range is tested before the cast: with a 32-bit int, an id of 2147483648 is refused here
    // instead of turning negative.
    if (!when || id_value <= 0 || id_value > kMaxId) return std::nullopt;
    return ScheduledNotification{static_cast<int>(id_value), title->get<std::string>(),
                                 text->get<std::string>(), *when, channel->get<std::string>()};
}

// Keys and time format must match what entry_from_json accepts, or saved reminders are dropped at
// the next load.
json entry_to_json(const ScheduledNotification& n) {
    return {{"id", n.id},
            {"title", n.title},
            {"text", n.text},
            {"fire_time", engine::format_timestamp(n.fire_time)},
            {"channel", n.channel}};
}

}  // namespace

RecordedNotifications::RecordedNotifications(std::string folder) : folder_(std::move(folder)) {}

std::string RecordedNotifications::file_path() {
    // Once resolved to a non-empty path the folder is kept, so a later change of the data path
    // does not move the record.
    if (folder_.empty()) folder_ = engine::Application::persistent_data_path();
    return (fs::path(folder_) / kFileName).string();
}

// A fire_time already in the past is accepted and gets an id, but pending leaves it out and the
// next drop_fired removes it.
int RecordedNotifications::schedule(const std::string& title, const std::string& text, int64_t fire_time,
                                    const std::string& channel) {
    ensure_loaded();
    drop_fired();
    const int id = next_id_;
    // With next_id_ at 7 the reminder gets 7 and the counter moves to 8; at the largest int it
    // goes back to 1 instead of overflowing.
    next_id_ = next_id_ < kMaxId ? next_id_ + 1 : 1;
    entries_.push_back({id, title, text, fire_time, channel});
    save();
    return id;
}

void RecordedNotifications::cancel(int id) {
    ensure_loaded();
    // Kept apart from the removal below so that expired entries are also cleared from the file
    // when the id is unknown. If neither step removed anything, the file is left alone.
    const bool fired = drop_fired();
    const auto removed = std::erase_if(entries_, [id](const ScheduledNotification& n) { return n.id == id; });
    if (fired || removed > 0) save();
}

std::vector<ScheduledNotification> RecordedNotifications::pending() {
    ensure_loaded();
    const int64_t now = engine::Clock::now();
    std::vector<ScheduledNotification> out;
    // Filters into a copy instead of calling drop_fired, so listing an already loaded record
    // writes nothing. A reminder due exactly now counts as fired, as it does in drop_fired.
    std::copy_if(entries_.begin(), entries_.end(), std::back_inserter(out),
                 [now](const ScheduledNotification& n) { return n.fire_time > now; });
    return out;
}

void RecordedNotifications::ensure_loaded() {
    if (loaded_) return;
    // Set before loading, so a record that proves unreadable is tried only once per object.
    loaded_ = true;
    load();
}

void RecordedNotifications::load() {
    const std::string path = file_path();
    const engine::FileRead file = engine::read_regular_file(path, kMaxFileBytes);
    if (file.status == engine::FileRead::Status::Missing) {
        engine::log_line("notifications: no ", kFileName, " in ", folder_, ", starting a new one");
        save();
        return;
    }
    const json doc = file.ok() ? json::parse(file.bytes, nullptr, /*allow_exceptions=*/false) : json();
    const json* list = nullptr;
    if (doc.is_object()) {
        auto it = doc.find("notifications");
        if (it != doc.end() && it->is_array()) list = &*it;
    }
    if (!list) {
        engine::log_line("notifications: ", path, " is unreadable",
                         file.ok() ? "" : " (" + file.problem + ")", ", rebuilt empty");
        save();
        return;
    }

    int max_id = 0;
    size_t dropped = 0;
    for (const json& item : *list) {
        auto entry = entry_from_json(item);
        if (!entry) {
            ++dropped;
            continue;
        }
        max_id = std::max(max_id, entry->id);
        entries_.push_back(std::move(*entry));
    }
    // Ids keep growing across runs so a stale id kept by the game never cancels a newer reminder.
    auto stored_next = doc.find("next_id");
    int64_t next = int64_t{max_id} + 1;
    if (stored_next != doc.end() && stored_next->is_number_integer())
        next = std::max(next, stored_next->get<int64_t>());
    next_id_ = static_cast<int>(std::clamp<int64_t>(next, 1, kMaxId));

    const bool fired = drop_fired();
    if (dropped > 0) engine::log_line("notifications: dropped ", dropped, " unreadable entries from ", path);
    if (dropped > 0 || fired) save();
}

bool RecordedNotifications::drop_fired() {
    const int64_t now = engine::Clock::now();
    return std::erase_if(entries_, [now](const ScheduledNotification& n) { return n.fire_time <= now; }) > 0;
}

void RecordedNotifications::save() {
    const std::string path = file_path();
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) return report_write_problem("cannot create " + folder_ + " (" + ec.message() + ")");
    json list = json::array();
    for (const auto& n : entries_) list.push_back(entry_to_json(n));
    const json doc = {{"next_id", next_id_}, {"notifications", std::move(list)}};

    // Written beside the record and renamed over it, so a crash leaves the old file or the new one.
    const engine::FileWrite written =
        engine::write_regular_file(path, doc.dump(2) + '\n', engine::InTheWay::SetAside);
    if (!written.ok) return report_write_problem("cannot write " + path + " (" + written.error + ")");
    if (!written.set_aside.empty())
        engine::log_line("notifications: ", path, " was ", engine::describe(written.replaced_kind),
                         "; moved aside as ", written.set_aside);
    write_problem_reported_ = false;
}

void RecordedNotifications::report_write_problem(const std::string& problem) {
    if (write_problem_reported_) return;
    write_problem_reported_ = true;
    engine::log_line("notifications: ", problem, ", reminders kept in memory");
}

}  // namespace game
