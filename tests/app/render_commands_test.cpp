// Screenshots: the automation command on an offscreen frame and the real program headless.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_set>

#include "app/game_app.h"
#include "app/script_runner.h"
#include "engine/platform/screen.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_test_support.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::Vec2;
using render_testing::RenderScene;

// All three fields stay zero when the file cannot be loaded, so a missing or broken picture shows
// up as a failed size check in the caller and not as a crash.
struct Png {
    int width = 0, height = 0;
    // Counts distinct ARGB values with alpha included, so the same red at two opacities is two
    // colours.
    size_t colours = 0;
};

// Loads the picture back from disk and walks its pixels row by row, putting them in a set whose
// final size is the colour count.
Png read_png(const fs::path& path) {
    Png out;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return out;
    // Brings the picture to one 32-bit layout, so a pixel can be read as a single Uint32 whatever
    // depth the file was saved in. The result is a separate surface, which is why the loaded one
    // is freed at once and this one at the end.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    out.width = s->w;
    out.height = s->h;
    std::unordered_set<Uint32> seen;
    for (int y = 0; y < s->h; ++y) {
        // The pitch is in bytes and may be larger than width times 4, so the row start is worked
        // out on a byte pointer before the cast to pixels.
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) seen.insert(row[x]);
    }
    out.colours = seen.size();
    SDL_FreeSurface(s);
    return out;
}

// Uses the same parser as script files; a malformed line leaves here as an app::ScriptError.
std::vector<app::ScriptCommand> script(const std::string& text) {
    std::istringstream in(text);
    return app::parse_script(in);
}

// A small street: road, two painted cars (one mirrored, farther away), a burst of smoke and a HUD.
void build_street(RenderScene& s) {
    s.camera->background_color = {14 / 255.f, 18 / 255.f, 32 / 255.f, 1};
    auto* road = s.rect("road", {40, 2.5f}, {0.16f, 0.18f, 0.24f, 1}, {0, -3.5f, 5});
    road->sorting_order = -1;
    // Nine marks, 2.5 apart from x = -10 to 10 and 1.2 wide, so gaps of 1.3 show the road. Their z
    // of 4.9 puts them just nearer than the road at 5.
    for (int i = -4; i <= 4; ++i)
        s.rect("lane mark", {1.2f, 0.12f}, {1, 0.69f, 0.13f, 1}, {i * 2.5f, -3.3f, 4.9f});
    auto* player = s.sprite("Player", "test/car.svg", {6, 1.73f}, {-2.5f, -2.6f, 0});
    player->color = {1, 0.23f, 0.67f, 1};
    auto* bot = s.sprite("bot", "test/car.svg", {6, 1.73f}, {3.5f, -1.8f, 2});
    bot->color = {0.15f, 0.88f, 1, 1};
    // The negative x scale does the mirroring; the common size of 0.85 makes the car smaller.
    bot->transform().set_local_scale({-0.85f, 0.85f, 0.85f});
    auto* smoke_obj = s.engine.scene().create_object("Rsmoke");
    smoke_obj->transform().set_position({-5.3f, -3.0f, -0.5f});
    auto* smoke = smoke_obj->add_component<engine::ParticleSystem>();
    smoke->start_color = {0.8f, 0.8f, 0.85f, 0.8f};
    smoke->direction = 160;
    smoke->spread_angle = 50;
    smoke->start_speed = 2.5f;
    smoke->start_size = 0.4f;
    smoke->end_size = 1.6f;
    smoke->start_lifetime = 1.5f;
    smoke->gravity = {0, 0.6f};
    s.engine.frames(1);
    // Emitting two particles before each of thirty frames gives 60 of different ages, so the smoke
    // shows many sizes and blends. One burst of 60 would have a single age.
    for (int i = 0; i < 30; ++i) {
        smoke->emit(2);
        s.engine.frames(1);
    }
    // The painter function captures nothing, so it can safely be called after build_street has
    // returned. Its boxes are placed for a 1280 by 720 screen with a margin of 48: the right one
    // ends at 1000 + 232 = 1232 and 600 + 72 = 672.
    engine::Renderer::get().add_overlay([](engine::Painter& p) {
        p.fill_rounded_rect({48, 48, 360, 90}, 18, {22 / 255.f, 27 / 255.f, 46 / 255.f, 0.92f});
        engine::FontStyle title;
        title.size_px = 44;
        p.draw_text("REDLINE", {72, 64}, title, {1, 59 / 255.f, 171 / 255.f, 1});
        p.stroke_rounded_rect({1000, 600, 232, 72}, 18, 4, {39 / 255.f, 224 / 255.f, 1, 1});
        engine::FontStyle body;
        body.size_px = 34;
        p.draw_text("SHIFT UP", {1040, 616}, body, {1, 1, 1, 1});
    });
}

TEST(RenderScreenshot, CommandWritesAPngOfTheScreen) {
    // The screen size is shared by the tests of this process; the reset makes the 1280 by 720
    // expected below independent of what ran before.
    engine::Screen::reset();
    RenderScene s;
    build_street(s);
    const testing_support::TempDir shots("redline-render-command");
    const fs::path& dir = shots.path();
    app::ScriptRunner runner;
    app::add_render_commands(runner, s.engine.engine);
    std::ostringstream out;
    const fs::path file = dir / "street.png";
    EXPECT_EQ(runner.run(script("screenshot " + file.string() + "\n"), out), 0);
    EXPECT_EQ(out.str(), "ok\n");
    const Png png = read_png(file);
    EXPECT_EQ(png.width, 1280);
    EXPECT_EQ(png.height, 720);
    EXPECT_GT(png.colours, 50u) << "gradients, paint, smoke and text";
    // REDLINE_KEEP_SHOTS=DIR keeps the picture for a look.
    if (const char* keep = std::getenv("REDLINE_KEEP_SHOTS"))
        fs::copy_file(file, fs::path(keep) / "street.png", fs::copy_options::overwrite_existing);
}

TEST(RenderScreenshot, FollowsTheScreenSize) {
    RenderScene s;
    const testing_support::TempDir shots("redline-render-size");
    const fs::path& dir = shots.path();
    app::ScriptRunner runner;
    app::add_render_commands(runner, s.engine.engine);
    std::ostringstream out;
    // The size changes after the scene and the command exist, so the command has to ask for it
    // when it runs. The reset before the second picture also gives later tests the default size
    // back.
    engine::Screen::set_resolution(800, 500, false);
    runner.run(script("screenshot " + (dir / "small.png").string() + "\n"), out);
    engine::Screen::reset();
    runner.run(script("screenshot " + (dir / "large.png").string() + "\n"), out);
    EXPECT_EQ(read_png(dir / "small.png").width, 800);
    EXPECT_EQ(read_png(dir / "small.png").height, 500);
    EXPECT_EQ(read_png(dir / "large.png").width, 1280);
}

// `screen W H [RATIO]`: the shape in pixels and, for a phone's physical size, its pixels per CSS pixel
// (1 when left out); a bad line changes nothing.
TEST(RenderScreenshot, TheScreenCommandSetsTheShapeAndThePixelsPerCssPixel) {
    engine::Screen::reset();
    RenderScene s;
    app::ScriptRunner runner;
    app::add_render_commands(runner, s.engine.engine);
    struct Case {
        const char* line;
        int exit_code;
        int width, height;
        float ratio;
    };
    const Case cases[] = {
        {"screen 2532 1170 3", 0, 2532, 1170, 3}, {"screen 2402 1082 2.625", 0, 2402, 1082, 2.625f},
        {"screen 1920 1080", 0, 1920, 1080, 1},   {"screen 1334 750 2  ", 0, 1334, 750, 2},
        {"screen 800 600 9", 3, 1334, 750, 2},    {"screen 800 600 0.25", 3, 1334, 750, 2},
        {"screen 800 600 nan", 3, 1334, 750, 2},  {"screen 800 600 2 x", 3, 1334, 750, 2},
        {"screen 800 600 wide", 3, 1334, 750, 2}, {"screen 100 600 2", 3, 1334, 750, 2},
        {"screen 800", 3, 1334, 750, 2},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        EXPECT_EQ(runner.run(script(std::string(c.line) + "\n"), out), c.exit_code) << c.line;
        EXPECT_EQ(out.str().rfind(c.exit_code == 0 ? "ok" : "error: ", 0), 0u) << c.line << ": " << out.str();
        EXPECT_EQ(engine::Screen::width(), c.width) << c.line;
        EXPECT_EQ(engine::Screen::height(), c.height) << c.line;
        EXPECT_FLOAT_EQ(engine::Screen::css_pixel_ratio(), c.ratio) << c.line;
    }
    engine::Screen::reset();
    EXPECT_FLOAT_EQ(engine::Screen::css_pixel_ratio(), 1);
}

// A path in a missing folder and a missing argument must both end the script with status 3 and
// output that begins with "error: ".
TEST(RenderScreenshot, UnwritablePathsAreErrors) {
    RenderScene s;
    app::ScriptRunner runner;
    app::add_render_commands(runner, s.engine.engine);
    for (const std::string line : {"screenshot /no/such/folder/shot.png", "screenshot"}) {
        std::ostringstream out;
        EXPECT_EQ(runner.run(script(line + "\n"), out), 3) << line;
        EXPECT_EQ(out.str().rfind("error: ", 0), 0u) << out.str();
    }
}

TEST(RenderScreenshot, TheProgramTakesOneHeadless) {
    const testing_support::TempDir shots("redline-render-program");
    const fs::path& dir = shots.path();
    const fs::path shot = dir / "boot.png";
    const fs::path script_file = dir / "shot.script";
    // The temporary stream is closed at the end of the statement, so the script is complete on
    // disk before the program starts. Its second screenshot is meant to fail: the "ok" followed by
    // "error: " shows that the first one worked and that the failure still reaches the exit
    // status.
    std::ofstream(script_file) << "run 0.2\nscreenshot " << shot.string()
                               << "\nscreenshot /no/such/dir/x.png\n";
    // Without SDL_VIDEODRIVER from the test's environment, the program has to manage headless by
    // its own option. Dropping stderr keeps other messages from coming between the two expected
    // lines.
    const std::string cmd = std::string("env -u SDL_VIDEODRIVER ") + REDLINE_BINARY +
                            " --headless --data-dir " + (dir / "data").string() + " --script " +
                            script_file.string() + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string output;
    char buf[256];
    while (fgets(buf, sizeof buf, p)) output += buf;
    // pclose returns a wait status, not the exit code itself, hence WEXITSTATUS in the check.
    const int status = pclose(p);
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_NE(output.find("ok\nerror: "), std::string::npos) << output;
    const Png png = read_png(shot);
    EXPECT_EQ(png.width, 1280);
    EXPECT_EQ(png.height, 720);
}

}  // namespace
