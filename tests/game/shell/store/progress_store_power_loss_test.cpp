// Power loss during play: a child game races on Night City, returns to the garage and buys four cars
// from the roster with the buy control, and is killed with SIGKILL at moments spread over the whole
// run. Each time the game must start again and its store must hold every purchase whole or not at all:
// a car is owned exactly when its price has left the cash.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

#include "game/content/data_paths.h"
#include "game/shell/store/fault_test_support.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;
using namespace std::chrono;

constexpr int kShoppingCash = 100000;
constexpr int kCarsBought = 4;  // roster cars 1..4, bought in roster order

// Setup keys and the race come first (a won race pays 180$ on top of 1000$), then the shopping
// frame stores the cash, a marker and a level past every gate together, then one roster purchase
// after another.
std::string play_script() {
    std::string s =
        "set NewGame int 1\nset Level int 1\nset Cash int 1000\nset Prize int 150\n"
        "set MapName string Night City\nset Night Citylevel int 4\nset Night Cityprogress int 4\n"
        "until-scene 1_NightCity\nrun 0.5\nhold GasButton\nrun 3.2\nrelease GasButton\n"
        "run 1.7167\ntap ShiftButton\nrun 1.9333\ntap ShiftButton\nrun 2.7667\ntap ShiftButton\n"
        "run 3.55\ntap ShiftButton\nrun 9\ntap BackButton\nuntil-scene garage\nrun 0.5\n"
        "set Cash int " +
        std::to_string(kShoppingCash) +
        "\nset Shopping int 1\nset Level int 50\nrun 0.1\n"
        "tap Back\n";  // the calendar opens at every start until its first claim
    for (int i = 0; i < kCarsBought; ++i)
        s += "tap GoGarage\nrun 0.3\ntap NextCar\nrun 0.3\ntap car_price\nrun 0.3\n";
    return s;
}

struct RosterCar {
    std::string name;
    int price;
};

std::vector<RosterCar> bought_cars() {
    std::ifstream in(game::data_path("cars.json"));
    const auto cars = nlohmann::json::parse(in).at("cars");
    std::vector<RosterCar> result;
    for (int i = 1; i <= kCarsBought; ++i) result.push_back({cars[i]["name"], cars[i]["price"]});
    return result;
}

class PowerLoss : public ::testing::Test {
  protected:
    void SetUp() override {
        std::ofstream(root / "play.script") << play_script();
        cars = bought_cars();
        std::ofstream gets(root / "read.script");
        for (const std::string& key : keys()) gets << "get " << key << "\n";
    }

    std::vector<std::string> keys() const {
        std::vector<std::string> k = {"Cash", "Shopping"};
        for (const auto& c : cars) k.push_back(c.name);
        return k;
    }
    fault_test::ChildResult play(const fs::path& dir, microseconds kill_after = microseconds::zero()) {
        return fault_test::run_game({"--headless", "--seed", "2", "--data-dir", dir.string(), "--scene",
                                     "1_NightCity", "--script", (root / "play.script").string()},
                                    kill_after);
    }
    /// Restarts the game on the folder and checks that the store is whole; returns how many cars it owns.
    int check_restart(const fs::path& dir, const std::string& what) {
        const auto restart = fault_test::run_game(
            {"--headless", "--data-dir", dir.string(), "--script", (root / "read.script").string()});
        EXPECT_EQ(restart.exit_code, 0) << what << "\n" << restart.out;
        EXPECT_EQ(restart.out.find("damaged"), std::string::npos) << what << "\n" << restart.out;
        auto values = fault_test::read_gets(restart.out, keys());
        int owned = 0, spent = 0;
        for (const auto& c : cars)
            if (values[c.name] == "1") {
                ++owned;
                spent += c.price;
            }
        if (values["Shopping"] == "1") {
            EXPECT_EQ(values["Cash"], std::to_string(kShoppingCash - spent))
                << what << ", cars owned " << owned;
        } else {
            EXPECT_EQ(owned, 0) << what;
            // Before the race's payout, after it, or killed before the first frame committed.
            const std::string cash = values.count("Cash") ? values["Cash"] : "absent";
            EXPECT_TRUE(cash == "1000" || cash == "1180" || cash == "absent") << what << ": cash " << cash;
        }
        return owned;
    }

    testing_support::TempDir folder{"power"};
    const fs::path& root = folder.path();
    std::vector<RosterCar> cars;
};

TEST_F(PowerLoss, EveryPurchaseSurvivesWholeOrNotAtAllAndTheGameStartsAgain) {
    // One uninterrupted run: it buys all four cars and gives the length of a run to spread kills over.
    const auto start = steady_clock::now();
    const auto full = play(root / "full");
    const auto length = duration_cast<microseconds>(steady_clock::now() - start);
    ASSERT_EQ(full.exit_code, 0) << full.out;
    ASSERT_EQ(check_restart(root / "full", "the uninterrupted run"), kCarsBought);

    // One kill in each tenth of the run, at a random point inside it.
    std::mt19937 rng(20261223);
    constexpr int kRuns = 10;
    for (int run = 0; run < kRuns; ++run) {
        std::uniform_real_distribution<double> within(run, run + 1.0);
        const auto kill_after = microseconds(static_cast<int64_t>(within(rng) * length.count() / kRuns));
        const fs::path dir = root / ("run" + std::to_string(run));
        play(dir, kill_after);
        check_restart(dir, "killed after " + std::to_string(kill_after.count() / 1000) + " ms");
    }
}

}  // namespace
