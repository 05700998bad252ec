// The time trial: no opponent, no traffic, nothing paid or counted; the ghost of the best run recorded
// at every step, saved, reloaded and replayed to the same poses at the same steps; a ghost file that
// cannot be trusted is ignored, logged once and replaced; an unwritable ghost folder costs only the ghost.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "game/race/ghost.h"
#include "game/race/personal_bests.h"
#include "game/race/race_read_support.h"

namespace {

namespace fs = std::filesystem;
using game::ProgressStore;
using race_read_testing::count_lines;
using race_read_testing::LiveStep;
using race_read_testing::race_to_results;
using race_read_testing::text_of;
using race_read_testing::TrialMode;
using testing_support::RaceEngine;

ProgressStore& store() {
    return ProgressStore::instance();
}

// Reads in binary so that no byte is translated on the way. A file that can't be opened gives an
// empty vector rather than an error, so the failure shows up later, when the bytes are decoded or
// compared.
std::vector<unsigned char> read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Makes the parent folder first, because an output stream creates a file but not the directories
// above it. An existing file is cut to nothing before the new bytes go in.
void write_file(const fs::path& path, const std::vector<unsigned char>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The path is worked out afresh at each call from the current data folder, and each RaceEngine
// holds its own temporary one. Call it while the engine in question is alive, and carry a ghost
// from one engine to the next as bytes in memory, not as a path.
fs::path kestrel_ghost(const std::string& scene = "1_NightCity") {
    return game::ghost_path(engine::Application::persistent_data_path(), "Kestrel Wagon", scene);
}

TEST(RaceReadTrial, ATimeTrialTouchesNoPrizeCashExperienceRaceCountOrLadder) {
    // None of the numbers is zero except MapIndex, so both a reset and an increment would show
    // when the same table is compared after the race.
    const std::vector<std::pair<std::string, int>> keys = {
        {"Cash", 1234}, {"Exp", 77},     {"RaceCount", 9},       {"Prize", 150},
        {"Level", 2},   {"MapIndex", 0}, {"Night Citylevel", 8}, {"Night Cityprogress", 8}};
    for (const char* scene : {"1_NightCity", "3_ViceCity"}) {
        SCOPED_TRACE(scene);
        // Declared before the engine so the mode is already set when the scene loads. Destruction
        // runs in reverse, so the engine goes first and the mode returns to career last.
        TrialMode trial(true);
        // The hook runs after the store has been emptied and before the race scene loads: earlier
        // the values would be wiped, later the scene would have loaded without them.
        RaceEngine race(scene, 2, [&] {
            for (const auto& [key, value] : keys) store().SetInt(key, value);
            store().SetString("MapName", "Night City");
        });
        EXPECT_TRUE(race.bots().empty()) << "no opponent";
        race_to_results(race);
        game::race_hud* hud = race.hud();
        ASSERT_TRUE(hud->Rewarded);
        EXPECT_TRUE(race.bots().empty()) << "and no traffic";
        for (const auto& [key, value] : keys) EXPECT_EQ(store().GetInt(key), value) << key;
        EXPECT_EQ(store().GetString("MapName"), "Night City");
        EXPECT_EQ(text_of("Dialog/state"), "TIME TRIAL");
        EXPECT_EQ(text_of("Dialog/prize"), "");
        EXPECT_EQ(text_of("Dialog/margin"), "NO GHOST YET");
        EXPECT_EQ(text_of("Dialog/best"), "NEW BEST!") << "a trial run still sets a best";
        EXPECT_TRUE(fs::exists(kestrel_ghost(scene))) << "and leaves its ghost";
        // Another go does not pay either.
        hud->NextRace();
        // Gives whatever NextRace set going 0.1 s of game time (5 steps of 0.02 s) to reach the
        // store before it is checked.
        race.steps(5);
        EXPECT_EQ(store().GetInt("Prize"), 150);
        EXPECT_EQ(store().GetInt("Cash"), 1234);
    }
}

TEST(RaceReadTrial, TheGhostReplaysTheRecordedRunPoseForPoseStepForStep) {
    std::vector<unsigned char> file;
    std::vector<LiveStep> recorded;
    float career_time = 0;
    {
        RaceEngine career("1_NightCity", 4);
        recorded = race_to_results(career);
        career_time = career.hud()->timer;
        ASSERT_TRUE(fs::exists(kestrel_ghost()));
        file = read_file(kestrel_ghost());
    }
    EXPECT_LT(file.size(), 100u * 1024) << "a whole run well under 100 KB";
    const game::GhostRead read = game::decode_ghost(file, "Kestrel Wagon", "1_NightCity");
    ASSERT_TRUE(read.recording) << read.refusal;
    const game::GhostRecording& ghost = *read.recording;
    EXPECT_FLOAT_EQ(ghost.race_time, career_time);
    ASSERT_GE(recorded.size() + 1, ghost.frames.size());
    for (size_t n = 1; n < ghost.frames.size(); ++n) {
        // The file holds the car as it stood after n physics steps from green; the live record starts
        // after the green step.
        ASSERT_FLOAT_EQ(ghost.frames[n].body.x, recorded[n - 1].pose.body.x) << "step " << n;
        ASSERT_FLOAT_EQ(ghost.frames[n].rear.angle, recorded[n - 1].pose.rear.angle) << "step " << n;
    }

    TrialMode trial(true);
    RaceEngine race("1_NightCity", 9, [&] { write_file(kestrel_ghost(), file); });
    game::Ghost* replay = engine::find_object_of_type<game::Ghost>();
    ASSERT_NE(replay, nullptr);
    EXPECT_EQ(engine::find_with_tag("Player")->name(), "Kestrel Wagon")
        << "the ghost is not the player's car";
    game::race_hud* hud = race.hud();
    game::autopilot::find(true)->active = true;
    size_t n = 0;
    auto pose_of = [](engine::GameObject* obj) {
        return game::GhostPose{obj->transform().position().x, obj->transform().position().y,
                               obj->transform().rotation()};
    };
    while (!hud->Rewarded && n < 3000) {
        race.step();
        if (!hud->Started) continue;
        // After the green step and n more: frame n + 1, as the live car.
        const game::GhostFrame& want = ghost.frames[std::min(n + 1, ghost.frames.size() - 1)];
        const game::GhostPose body = pose_of(&replay->game_object()), rear = pose_of(replay->rear.get());
        ASSERT_FLOAT_EQ(body.x, want.body.x) << "step " << n;
        ASSERT_FLOAT_EQ(body.y, want.body.y) << "step " << n;
        ASSERT_FLOAT_EQ(body.angle, want.body.angle) << "step " << n;
        // The wheels hang under the body, so their world pose goes through the parent's: a float's width.
        ASSERT_NEAR(rear.x, want.rear.x, 1e-4f) << "step " << n;
        ASSERT_NEAR(rear.angle, want.rear.angle, 1e-3f) << "step " << n;
        ++n;
    }
    game::autopilot::find(false)->active = false;
    ASSERT_TRUE(hud->Rewarded);
    EXPECT_NE(text_of("Dialog/margin").find("GHOST"), std::string::npos) << text_of("Dialog/margin");
    EXPECT_NE(text_of("Slip/opponent").find("GHOST"), std::string::npos);
}

TEST(RaceReadTrial, AGhostFileThatCannotBeTrustedIsIgnoredLoggedOnceAndReplaced) {
    std::vector<unsigned char> good;
    {
        RaceEngine career("1_NightCity", 4);
        race_to_results(career);
        good = read_file(kestrel_ghost());
    }
    auto other = [&](const std::string& car, const std::string& scene) {
        game::GhostRecording r = *game::decode_ghost(good, "Kestrel Wagon", "1_NightCity").recording;
        r.car = car;
        r.scene = scene;
        return game::encode_ghost(r);
    };
    struct Damage {
        const char* what;
        std::function<std::vector<unsigned char>()> bytes;
    };
    const std::vector<Damage> damages = {
        {"truncated", [&] { return std::vector<unsigned char>(good.begin(), good.end() - 40); }},
        {"another car", [&] { return other("Tempest RS", "1_NightCity"); }},
        {"another scene", [&] { return other("Kestrel Wagon", "2_Miami"); }},
        {"another version",
         [&] {
             auto b = good;
             b[8] = 7;
             return b;
         }},
        {"a flipped byte",
         [&] {
             auto b = good;
             b[b.size() / 2] ^= 0x40;
             return b;
         }},
        {"absurd length",
         [&] {
             game::GhostRecording r = *game::decode_ghost(good, "Kestrel Wagon", "1_NightCity").recording;
             r.frames.resize(game::GhostRecording::kMaxFrames + 1, r.frames.back());
             return game::encode_ghost(r);
         }},
        {"a run over the older, longer strip (version 1)",
         [&] {
             auto b = good;
             b[8] = 1;
             return b;
         }},
        {"not a ghost at all",
         [] {
             return std::vector<unsigned char>{'h', 'e', 'l', 'l', 'o'};
         }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        TrialMode trial(true);
        RaceEngine race("1_NightCity", 5, [&] { write_file(kestrel_ghost(), d.bytes()); });
        EXPECT_EQ(engine::find_object_of_type<game::Ghost>(), nullptr) << "no ghost from it";
        race_to_results(race);
        ASSERT_TRUE(race.hud()->Rewarded) << "the trial runs all the same";
        EXPECT_EQ(text_of("Dialog/margin"), "NO GHOST YET");
        EXPECT_EQ(count_lines(race.log(), "ghost: ignoring"), 1) << "logged once";
        if (std::string(d.what).find("older") != std::string::npos) {
            EXPECT_EQ(count_lines(race.log(), "older, longer strip"), 1) << "the log says why";
        }
        const game::GhostRead now =
            game::decode_ghost(read_file(kestrel_ghost()), "Kestrel Wagon", "1_NightCity");
        EXPECT_TRUE(now.recording) << "replaced by the finished run: " << now.refusal;
    }
}

TEST(RaceReadTrial, AnUnwritableGhostFolderCostsOnlyTheGhost) {
    TrialMode trial(true);
    // The temporary stream closes at the end of its statement, so the blocking file is on disk
    // before the scene loads.
    RaceEngine race("2_Miami", 3, [] {
        // A file where the folder should be: nothing can be written under it.
        std::ofstream(fs::path(engine::Application::persistent_data_path()) / "ghosts") << "in the way";
    });
    race_to_results(race);
    ASSERT_TRUE(race.hud()->Rewarded);
    EXPECT_EQ(text_of("Dialog/state"), "TIME TRIAL");
    EXPECT_EQ(text_of("Dialog/best"), "NEW BEST!");
    EXPECT_EQ(count_lines(race.log(), "ghost: cannot save"), 1);
}

}  // namespace

namespace {

// The ghost is kept by the quarter-mile time the best keeps, never by the finish between steps: a ghost
// whose between-steps finish is earlier but whose race time is later is the slower run, and the ghost
// replayed is always the run of the best shown beside it.
TEST(RaceReadTrial, OnlyAFasterFinishedRunReplacesTheStoredGhost) {
    struct Case {
        float stored_race_time, stored_finish;
        bool replaced;
    };
    for (const Case& k : std::vector<Case>{{1.5f, 1.5f, false}, {99.f, 99.f, true}, {99.f, 1.5f, true}}) {
        SCOPED_TRACE(std::to_string(k.stored_race_time) + " / " + std::to_string(k.stored_finish));
        game::GhostRecording stored;
        stored.car = "Kestrel Wagon";
        stored.scene = "1_NightCity";
        stored.race_time = k.stored_race_time;
        stored.finish_time = k.stored_finish;
        stored.frames.assign(10, game::GhostFrame{});
        RaceEngine race("1_NightCity", 6, [&] { write_file(kestrel_ghost(), game::encode_ghost(stored)); });
        race_to_results(race);  // a career race: its run is a candidate too
        ASSERT_TRUE(race.hud()->Rewarded);
        const game::GhostRead now =
            game::decode_ghost(read_file(kestrel_ghost()), "Kestrel Wagon", "1_NightCity");
        ASSERT_TRUE(now.recording) << now.refusal;
        if (k.replaced) {
            EXPECT_GT(now.recording->frames.size(), 100u);
            EXPECT_FLOAT_EQ(now.recording->race_time, race.hud()->timer);
            const std::optional<float> best = game::read_best("Kestrel Wagon", "1_NightCity").et;
            ASSERT_TRUE(best);
            EXPECT_FLOAT_EQ(now.recording->race_time, *best) << "the ghost is the run of the best";
        } else {
            EXPECT_FLOAT_EQ(now.recording->finish_time, k.stored_finish);
            EXPECT_EQ(now.recording->frames.size(), 10u);
        }
    }
}

}  // namespace
