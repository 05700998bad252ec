// Drawing cost of the real screens, with the renderer a window uses, into an offscreen target of a
// phone's 2340 × 1080 and of 1280 × 720: a Vice City race (the player's car with two decals, the
// opponent, traffic, the HUD), its results screen, and the player's car alone drawn with and without its
// decal mask. A cost bound by what is drawn grows far less between the two sizes than their pixels do
// (2.74 ×). With a display (DISPLAY, e.g. under xvfb-run) the target is a texture of a hidden window's
// accelerated renderer, as in the game; without one, SDL's software renderer (the label says which).
// REDLINE_DRAW_BENCH_PNG=DIR also writes each drawn frame to DIR, to compare two builds' pictures.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/script_runner.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/offscreen_target.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_painter.h"
#include "engine/render/sprite_mask.h"
#include "game/content/sound_bank.h"
#include "game/race/autopilot.h"
#include "game/race/race_hud.h"
#include "game/scenes/scene_registry.h"
#include "game/services/services.h"
#include "game/shell/boot/service_startup.h"
#include "game/shell/store/progress_store.h"

namespace {

// The looks a phone player gives the first car: two decals placed and bought (as the looks scenario).
const char* const kDecalScript = R"(run 1.5
tap Back
set Cash int 5000
tap GoDecals
run 0.6
drag 960 520 0 -60 6
tap buy
run 0.6
tap GoDecals
run 0.6
tap NextDecal
drag 960 520 -240 -30 6
tap buy
run 0.6
)";

/// Where a frame is drawn: a target texture of a hidden window's renderer, or a software surface.
class DrawTarget {
  public:
    DrawTarget(int w, int h) : w_(w), h_(h) {
        const char* display = std::getenv("DISPLAY");
        if (display && *display && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            window_ = SDL_CreateWindow("draw_bench", 0, 0, w, h, SDL_WINDOW_HIDDEN);
            if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
            if (renderer_)
                texture_ =
                    SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        }
        if (texture_) {
            SDL_SetRenderTarget(renderer_, texture_);
            painter_ = std::make_unique<engine::SdlPainter>(renderer_);
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(renderer_, &info);
            name_ = info.name;
        } else {
            offscreen_ = std::make_unique<engine::OffscreenTarget>(w, h);
            name_ = "software (no display)";
        }
    }
    ~DrawTarget() {
        painter_.reset();
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
    }

    /// Draws one frame and waits for the renderer to finish it (a one-pixel read-back).
    void draw(bool world_only) {
        engine::SdlPainter& p = painter_ ? *painter_ : offscreen_->painter();
        if (offscreen_) offscreen_->begin();
        p.begin_frame();
        if (world_only)
            engine::Renderer::get().render_world(p);
        else
            engine::Renderer::get().render(p);
        if (offscreen_) {
            offscreen_->finish();
            return;
        }
        SDL_Rect one{0, 0, 1, 1};
        Uint32 pixel = 0;
        SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        benchmark::DoNotOptimize(pixel);
    }

    /// Writes the last frame when REDLINE_DRAW_BENCH_PNG names a folder.
    void keep(const std::string& name) const {
        const char* dir = std::getenv("REDLINE_DRAW_BENCH_PNG");
        if (!dir || !*dir) return;
        const std::string path = (std::filesystem::path(dir) / (name + ".png")).string();
        if (offscreen_) {
            offscreen_->save_png(path);
            return;
        }
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch);
        SDL_SaveBMP(s, (path + ".bmp").c_str());
        SDL_FreeSurface(s);
    }

    const std::string& name() const { return name_; }

  private:
    int w_, h_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::unique_ptr<engine::SdlPainter> painter_;
    std::unique_ptr<engine::OffscreenTarget> offscreen_;
    std::string name_;
};

/// One game, driven headless from the boot to a Vice City race and on to its results.
struct Session {
    std::unique_ptr<engine::Engine> engine;
    bool at_results = false;

    Session() {
        engine::Log::set_echo(false);
        engine::Application::set_headless(true);
        engine::Application::set_platform(engine::PlatformCode::Android);
        engine::Clock::use_simulated(true);
        game::ProgressStore::instance().DeleteAll();
        game::install_services(game::make_services(engine::PlatformCode::Android, "ok"));
        engine::Random::seed(7);
        engine = std::make_unique<engine::Engine>();
        engine::Input::attach(*engine);
        game::register_scenes(engine->scenes());
        engine->scenes().load_scene(0);
        engine->frame(1.f / 60.f);
        game::sound_bank().finish();
        game::start_services();
        engine->scenes().load_scene("garage");
        script(kDecalScript);
        game::autopilot::find(true);
        engine->scenes().load_scene("3_ViceCity");
        run(6);  // mid-race: past the line, traffic coming
    }

    void script(const std::string& text) {
        std::istringstream in(text);
        app::ScriptRunner runner;
        app::add_core_commands(runner, *engine);
        app::add_ui_commands(runner, *engine);
        std::ostringstream out;
        if (runner.run(app::parse_script(in), out) != 0) throw std::runtime_error("setup: " + out.str());
    }

    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine->frame(1.f / 60.f);
    }

    void to_results() {
        if (at_results) return;
        at_results = true;
        for (int i = 0; i < 60 * 120; ++i) {  // a race ends well inside two minutes
            const auto* hud =
                engine->scenes().active_scene() ? engine::find_object_of_type<game::race_hud>() : nullptr;
            if (hud && hud->Finish) break;
            engine->frame(1.f / 60.f);
        }
        run(4);  // the dialog and its buttons in
    }
};

Session& session() {
    static Session s;
    return s;
}

void set_screen(int w, int h) {
    engine::Screen::set_resolution(w, h, false);
    session().engine->frame(0);  // the canvas lays out for the new shape
}

std::string size_name(int w, int h) {
    return std::to_string(w) + "x" + std::to_string(h);
}

void draw_frames(benchmark::State& state, DrawTarget& target, bool world_only) {
    target.draw(world_only);  // caches warm
    for (auto _ : state) target.draw(world_only);
    state.SetLabel(target.name());
}

engine::GameObject& root_of(engine::GameObject& obj) {
    engine::Transform* t = &obj.transform();
    while (t->parent()) t = t->parent();
    return t->game_object();
}

void masks_below(engine::Transform& t, std::vector<engine::SpriteMask*>& out) {
    if (auto* m = t.game_object().get_component<engine::SpriteMask>()) out.push_back(m);
    for (int i = 0; i < t.child_count(); ++i) masks_below(*t.child(i), out);
}

// The player's car alone (the camera kept, every other root object switched off), with its decal mask
// on or off: off, the decals draw unclipped, straight onto the frame.
void BM_DrawCar(benchmark::State& state, bool masked, int w, int h) {
    Session& s = session();
    set_screen(w, h);
    engine::GameObject* player = engine::find_with_tag("Player");
    if (!player) {
        state.SkipWithError("no player car");
        return;
    }
    engine::GameObject& car = root_of(*player);
    std::vector<engine::GameObject*> switched_off;
    for (const auto& root : s.engine->scenes().active_scene()->roots())
        if (root.get() != &car && root->active_self() && !root->get_component<engine::Camera>()) {
            root->set_active(false);
            switched_off.push_back(root.get());
        }
    std::vector<engine::SpriteMask*> masks;
    masks_below(car.transform(), masks);
    for (auto* m : masks) m->set_enabled(masked);
    {
        DrawTarget target(w, h);
        draw_frames(state, target, true);
        target.keep(std::string("car_") + (masked ? "masked_" : "unmasked_") + size_name(w, h));
    }
    state.counters["masks"] = static_cast<double>(masks.size());
    for (auto* m : masks) m->set_enabled(true);
    for (auto* obj : switched_off) obj->set_active(true);
}

void BM_DrawRace(benchmark::State& state, int w, int h) {
    set_screen(w, h);
    DrawTarget target(w, h);
    draw_frames(state, target, false);
    target.keep("race_" + size_name(w, h));
}

void BM_DrawResults(benchmark::State& state, int w, int h) {
    session().to_results();
    set_screen(w, h);
    DrawTarget target(w, h);
    draw_frames(state, target, false);
    target.keep("results_" + size_name(w, h));
}

// Registered in this order: the race benchmarks use the race before it runs on to its results.
void register_all() {
    const int sizes[][2] = {{1280, 720}, {2340, 1080}};
    for (const auto& sz : sizes)
        for (bool masked : {true, false})
            benchmark::RegisterBenchmark(
                ("BM_DrawCar/" + std::string(masked ? "Masked/" : "Unmasked/") + size_name(sz[0], sz[1]))
                    .c_str(),
                BM_DrawCar, masked, sz[0], sz[1])
                ->Unit(benchmark::kMillisecond);
    for (const auto& sz : sizes)
        benchmark::RegisterBenchmark(("BM_DrawRace/" + size_name(sz[0], sz[1])).c_str(), BM_DrawRace, sz[0],
                                     sz[1])
            ->Unit(benchmark::kMillisecond);
    for (const auto& sz : sizes)
        benchmark::RegisterBenchmark(("BM_DrawResults/" + size_name(sz[0], sz[1])).c_str(), BM_DrawResults,
                                     sz[0], sz[1])
            ->Unit(benchmark::kMillisecond);
}

const bool registered = (register_all(), true);

}  // namespace
