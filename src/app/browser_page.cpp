#include "app/browser_page.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/control_lookup.h"
#include "app/game_app.h"
#include "app/page_requests.h"
#include "app/store_key.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/loop/window_loop.h"
#include "engine/platform/save_sync_schedule.h"
#include "engine/platform/save_writer_rule.h"
#include "engine/platform/window.h"
#include "game/scenes/scene_registry.h"
#include "game/shell/boot/save_writer_notices.h"
#include "game/shell/store/progress_store.h"

// The page's state and actions (web/page.js defines redlinePage).
EM_JS(int, page_save_owner, (), { return redlinePage.saveOwner ? 1 : 0; });
EM_JS(int, page_storage_ok, (), { return redlinePage.storageOk ? 1 : 0; });
EM_JS(char*, page_storage_error, (), { return stringToNewUTF8(redlinePage.storageError || ""); });
EM_JS(int, page_take_save_writes, (), {
    var n = redlinePage.saveWrites;
    redlinePage.saveWrites = 0;
    return n;
});
EM_JS(int, page_start_sync, (), { return redlinePage.startSync() ? 1 : 0; });
EM_JS(void, page_notice, (const char* text, int lasting),
      { redlinePage.notice(UTF8ToString(text), !!lasting); });
EM_JS(void, page_closed, (const char* text), { redlinePage.closed(UTF8ToString(text)); });
EM_JS(void, page_reload_save, (), { redlinePage.reloadSave(); });
EM_JS(void, page_show_update, (const char* text), { redlinePage.showUpdate(UTF8ToString(text)); });
// Only a touch screen: no mouse or pen that points finely (a keyboard cannot be told apart from none).
EM_JS(int, page_touch_only, (), {
    var q = function(m) {
        return !!(window.matchMedia && window.matchMedia(m).matches);
    };
    return q('(any-pointer: coarse)') && !q('(any-pointer: fine)') ? 1 : 0;
});
EM_JS(int, page_starts_away, (), { return redlinePage.startsAway() ? 1 : 0; });
EM_JS(void, page_set_racing, (int racing), { redlinePage.setRacing(!!racing); });

extern "C" void redline_page_hidden(int hidden);

namespace app {
namespace {

double now_seconds() {
    return emscripten_get_now() / 1000.0;
}

struct SavePage {
    engine::SaveSyncSchedule schedule;
    engine::SaveWriterRule rule;
    bool started = false;
    bool takeover_due = false;  // the save lock came free: take it over once the garage is up
    bool reloading = false;     // the progress is being read again from storage; no frame runs
    bool hidden = false;        // the page is hidden or turned to portrait; no frame runs
    bool update_ready = false;  // a new version of the game is installed and waits for a restart
    bool update_shown = false;
    int racing = -1;  // what the page was last told (-1: nothing yet)
    bool checked_start = false;

    void tell() {
        while (auto notice = rule.take_notice()) {
            engine::log_line("save: ", game::save_writer_notice_english(*notice));
            page_notice(game::save_writer_notice(*notice).c_str(), rule.may_write() ? 0 : 1);
        }
    }

    void sync_if_due() {
        if (page_take_save_writes() > 0) schedule.note_write();
        if (!rule.may_write() || !schedule.should_start(now_seconds())) return;
        if (page_start_sync()) schedule.started(now_seconds());
    }
};

SavePage& save_page() {
    static SavePage page;
    return page;
}

// Frames stop while the page is hidden or in portrait and while the progress is read again.
void pause_frames_if_needed() {
    const SavePage& page = save_page();
    if (page.hidden || page.reloading) {
        emscripten_pause_main_loop();
    } else {
        emscripten_resume_main_loop();
        engine::restart_frame_pacing();  // the time away is no game time
    }
}

// The other tab has closed and this one holds the save lock now. What it played from memory meanwhile is
// dropped: the progress that tab left in storage is read again (the store closed, so nothing writes
// meanwhile) before this tab writes anything.
void begin_takeover() {
    SavePage& page = save_page();
    page.takeover_due = false;
    page.reloading = true;
    auto& store = game::ProgressStore::instance();
    store.close();
    pause_frames_if_needed();
    page_reload_save();
}

// A page is never closed cleanly, so leaving it is when the backup a clean exit writes on the desktop is
// made: commit what the pause wrote (no frame runs while hidden), close (which writes the backup) and open
// again. Only when everything is in the file already, so reopening loses nothing.
void back_up_progress() {
    auto& store = game::ProgressStore::instance();
    store.commit();
    if (!store.is_open() || store.unsaved() || !save_page().rule.may_write()) return;
    store.close();
    store.open(engine::Application::persistent_data_path(), store_key_material());
}

}  // namespace

void start_browser_page(engine::Engine& engine) {
    SavePage& page = save_page();
    page.started = true;
    engine::Application::set_touch_only(page_touch_only() != 0);
    page.rule.set_lock(page_save_owner() ? engine::SaveWriterRule::Lock::Held
                                         : engine::SaveWriterRule::Lock::HeldElsewhere);
    if (!page_storage_ok()) {
        char* why = page_storage_error();
        engine::log_line("save: the browser's persistent storage is not available (", why, ")");
        free(why);
        page.rule.set_storage(engine::SaveWriterRule::Storage::Refused);
    }
    page.tell();
    // After the store's own end-of-frame commit, which was added first.
    engine.add_end_of_frame_hook([] {
        SavePage& p = save_page();
        p.sync_if_due();
        // A page opened hidden or in portrait pauses once its frames have begun.
        if (!p.checked_start) {
            p.checked_start = true;
            if (page_starts_away()) redline_page_hidden(1);
        }
        const std::string scene = active_scene_name();
        const bool at_garage = scene == "garage";
        if (p.takeover_due && at_garage) begin_takeover();
        // A new version is offered at the garage only, never in a race.
        const bool offer = p.update_ready && at_garage;
        if (offer != p.update_shown) {
            p.update_shown = offer;
            page_show_update(offer ? page_text("NEW VERSION \u2014 TAP TO RESTART").c_str() : "");
        }
        const int racing = !at_garage && scene != game::kLoadingSceneName ? 1 : 0;
        if (racing != p.racing) page_set_racing(p.racing = racing);
    });
}

void close_browser_page() {
    SavePage& page = save_page();
    game::ProgressStore::instance().Save();
    back_up_progress();
    page.schedule.note_page_leaving();
    page.sync_if_due();
    page_closed(page_text("GAME CLOSED \u2014 TAP TO START AGAIN").c_str());
}

}  // namespace app

extern "C" {

/// The page was hidden or turned to portrait (1), or is shown in landscape again (0): the
/// application-pause path, no frames meanwhile, and a sync at once.
EMSCRIPTEN_KEEPALIVE void redline_page_hidden(int hidden) {
    auto& page = app::save_page();
    if (auto* window = engine::Window::current()) window->report_background(hidden != 0);
    page.hidden = hidden != 0;
    app::pause_frames_if_needed();
    if (!hidden) return;
    app::back_up_progress();
    page.schedule.note_page_leaving();
    page.sync_if_due();
}

/// The browser's back: JSON {at_root, notice} (app/page_requests.h).
EMSCRIPTEN_KEEPALIVE const char* redline_page_back() {
    static std::string answer;
    const app::PageBack back = app::press_page_back();
    nlohmann::json j;
    j["at_root"] = back.at_root;
    j["notice"] = back.notice;
    answer = j.dump();
    return answer.c_str();
}

/// The save lock this tab waited for is its own now (the tab that held it has closed).
EMSCRIPTEN_KEEPALIVE void redline_page_lock_granted() {
    app::save_page().takeover_due = true;
}

/// The progress was read again from storage for a takeover (ok), or could not be (`why`).
EMSCRIPTEN_KEEPALIVE void redline_page_reloaded(int ok, const char* why) {
    auto& page = app::save_page();
    auto& store = game::ProgressStore::instance();
    // The memory contents are replaced by what the file holds now.
    store.open(engine::Application::persistent_data_path(), app::store_key_material());
    if (ok) {
        page.rule.set_lock(engine::SaveWriterRule::Lock::Held);
        // Every screen is built again from the progress just read.
        engine::Engine::get().scenes().load_scene("garage");
    } else {
        engine::log_line("save: the progress in the browser's storage could not be read again (",
                         why ? why : "", "); this tab goes on without saving");
    }
    page.reloading = false;
    app::pause_frames_if_needed();
    page.tell();
}

/// A new version of the game is installed and waits: the garage offers a restart.
EMSCRIPTEN_KEEPALIVE void redline_page_update_ready() {
    app::save_page().update_ready = true;
}

/// Before the page restarts into a new version: everything saved and on its way to storage. 1 while a
/// copy is still running (the page waits for it).
EMSCRIPTEN_KEEPALIVE int redline_page_save_now() {
    auto& page = app::save_page();
    game::ProgressStore::instance().Save();
    app::back_up_progress();
    page.schedule.note_page_leaving();
    page.sync_if_due();
    return page.schedule.in_flight() ? 1 : 0;
}

/// A quit asked from outside the game's screens (the query hook's, for tests).
EMSCRIPTEN_KEEPALIVE void redline_page_request_quit() {
    engine::Application::quit();
}

/// Game time in seconds (the query hook's).
EMSCRIPTEN_KEEPALIVE double redline_page_game_seconds() {
    return engine::Engine::get().time().time;
}

/// A sync started by the game has ended; `why` names the failure.
EMSCRIPTEN_KEEPALIVE void redline_page_sync_done(int ok, const char* why) {
    auto& page = app::save_page();
    page.schedule.finished(ok != 0, app::now_seconds());
    if (ok) {
        page.rule.set_storage(engine::SaveWriterRule::Storage::Available);
        // A page hidden while this sync ran asked for another at once; no frame runs while hidden to
        // start it, so it starts here (else a page closed after that loses what the hiding wrote).
        page.sync_if_due();
        return;
    }
    const std::string reason = why ? why : "";
    engine::log_line("save: copying progress to the browser's storage failed (", reason, "), attempt ",
                     page.schedule.failures_in_a_row(), "; it is tried again");
    if (reason.find("Quota") != std::string::npos)
        page.rule.set_storage(engine::SaveWriterRule::Storage::Full);
    page.tell();
}

/// The query hook: JSON {found, x, y, w, h (output pixels), text, shown} of a control by name.
EMSCRIPTEN_KEEPALIVE const char* redline_page_find(const char* name) {
    static std::string answer;
    std::string why;
    const auto view = app::view_control(name ? name : "", why);
    nlohmann::json j;
    j["found"] = view.has_value();
    if (view) {
        j["x"] = view->output_rect.x;
        j["y"] = view->output_rect.y;
        j["w"] = view->output_rect.w;
        j["h"] = view->output_rect.h;
        j["text"] = view->text;
        j["shown"] = view->shown;
    } else {
        j["why"] = why;
    }
    answer = j.dump();
    return answer.c_str();
}

/// The engine's own frame timing since the last call (the game thread's work, as the `frames` command
/// reports it natively): JSON {frames, p50, p99, max} in milliseconds.
EMSCRIPTEN_KEEPALIVE const char* redline_page_engine_frames() {
    static std::string answer;
    const auto stats = engine::Engine::get().frame_timing().take_stats();
    nlohmann::json j;
    j["frames"] = stats.frames;
    j["p50"] = stats.p50_ms;
    j["p99"] = stats.p99_ms;
    j["max"] = stats.max_ms;
    answer = j.dump();
    return answer.c_str();
}

/// Frames drawn and presented since the window opened (a still screen adds none).
EMSCRIPTEN_KEEPALIVE double redline_page_frames_presented() {
    return static_cast<double>(engine::frames_presented());
}

/// A progress key for the query hook: JSON {present, value} with an int, or the stored text otherwise.
EMSCRIPTEN_KEEPALIVE const char* redline_page_get(const char* key) {
    static std::string answer;
    auto& store = game::ProgressStore::instance();
    const std::string name = key ? key : "";
    nlohmann::json j;
    j["present"] = store.HasKey(name);
    if (store.HasKey(name)) {
        // A getter of another type returns its default, so two defaults tell an int.
        if (store.GetInt(name, 1) == store.GetInt(name, 2))
            j["value"] = store.GetInt(name);
        else
            j["value"] = store.GetString(name);
    }
    answer = j.dump();
    return answer.c_str();
}
}

#else

namespace app {
void start_browser_page(engine::Engine&) {}
void close_browser_page() {}
}  // namespace app

#endif
