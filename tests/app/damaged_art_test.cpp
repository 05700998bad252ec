// Damaged art at start: a car body gone, the smoke puff and the paint screen's hue track not SVG at all.
// The game names each file in its log, draws a magenta placeholder where the picture would be, and plays
// on: the garage opens, the paint screen shows, a race starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/content/redline_identity.h"
#include "support/run_redline.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(DamagedArt, AMissingOrUnreadablePictureIsNamedDrawnAsAPlaceholderAndTheGameGoesOn) {
    testing_support::TempDir content("redline-art"), data("redline-data");
    fs::copy(fs::path(game::redline_identity().source_root) / "data", content.path() / "data",
             fs::copy_options::recursive);
    fs::copy(fs::path(game::redline_identity().source_root) / "assets", content.path() / "assets",
             fs::copy_options::recursive);
    fs::remove(content.path() / "assets/cars/kestrel_wagon/body.svg");
    for (const char* broken : {"assets/effects/smoke_puff.svg", "assets/ui/hue_track.svg"})
        std::ofstream(content.path() / broken) << "<svg this is not";

    const std::string script = content.file("damaged.script"), shot = content.file("paint.png");
    std::ofstream(script) << "until-scene garage\nrun 1.5\ntap Back\nrun 0.5\ntap GoBodyPaint\nrun 0.6\n"
                          << "screenshot " << shot << "\nlog\ntap Back\nrun 0.5\ntap GoRaces\nrun 0.5\n"
                          << "tap OpenMap\nrun 0.6\ntap Night City/Level 1\ntap OnStartLevel\n"
                          << "until-scene 1_NightCity 30\nrun 1\nlog\n";
    // SDL_image 2.6 itself keeps 16 bytes of every SVG it fails to parse (a bare IMG_LoadSizedSVG_RW of a
    // broken file shows it under the leak checker too), so the sanitizers' leak check is off for this child.
    const auto r = testing_support::run_redline(
        "--headless --data-dir " + data.str() + " --script " + script,
        "env ASAN_OPTIONS=detect_leaks=0 REDLINE_DATA_ROOT=" + content.str(), true);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("scene 1_NightCity"), std::string::npos) << "the race starts";
    EXPECT_NE(r.out.find("missing asset cars/kestrel_wagon/body.svg"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("unreadable asset ui/hue_track.svg"), std::string::npos) << r.out;
    EXPECT_TRUE(fs::exists(shot) && fs::file_size(shot) > 1000) << "the paint screen is drawn";
}

}  // namespace
