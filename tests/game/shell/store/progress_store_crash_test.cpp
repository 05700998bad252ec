// Power loss: a child game writes keys frame after frame and is killed with SIGKILL at a random moment.
// Every key committed before the last completed frame must read back exactly, and the file must open
// cleanly (nothing moved aside).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "app/store_key.h"
#include "engine/core/log.h"
#include "game/shell/store/progress_store.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

struct ChildRun {
    int confirmed = 0;  // keys whose frame completed before the kill
};

ChildRun run_and_kill(const fs::path& dir, const fs::path& script, int kill_after_ms) {
    int pipe_fd[2];
    EXPECT_EQ(pipe(pipe_fd), 0);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipe_fd[1], STDOUT_FILENO);
        close(pipe_fd[0]);
        const int devnull = ::open("/dev/null", O_WRONLY);
        dup2(devnull, STDERR_FILENO);
        execl(REDLINE_BINARY, REDLINE_BINARY, "--headless", "--data-dir", dir.c_str(), "--seed", "1",
              "--script", script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipe_fd[1]);
    ChildRun result;
    // The random moment counts from the child's first completed frame, so a slow start (a sanitizer
    // build, a busy machine) still leaves frames to lose.
    std::atomic<bool> writing{false};
    std::thread killer([pid, kill_after_ms, &writing] {
        for (int waited = 0; !writing && waited < 60000; waited += 5)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::milliseconds(kill_after_ms));
        kill(pid, SIGKILL);
    });
    // Each "ok" answers one set; a "time" line means the frame after those sets has ended (committed).
    FILE* out = fdopen(pipe_fd[0], "r");
    char line[256];
    int sets = 0;
    while (fgets(line, sizeof line, out)) {
        if (std::string(line).rfind("ok", 0) == 0)
            ++sets;
        else if (std::string(line).rfind("time", 0) == 0) {
            result.confirmed = sets;
            writing = true;
        }
    }
    fclose(out);
    killer.join();
    int status = 0;
    waitpid(pid, &status, 0);
    return result;
}

TEST(StoreCrash, EveryKeyCommittedBeforeTheKillSurvives) {
    engine::Log::set_echo(false);
    const testing_support::TempDir folder("redline-crash");
    const fs::path& root = folder.path();
    const fs::path script = root / "writes.script";
    {
        std::ofstream s(script);
        for (int i = 0; i < 4000; ++i) {
            s << "set key" << i << " int " << i * 7 + 1 << "\n";
            s << "set name" << i << " string value-" << i << "\n";
            s << "run 0.0167\n";  // one frame: the two keys are committed at its end
        }
    }
    std::mt19937 rng(20261223);
    int runs_with_progress = 0;
    for (int run = 0; run < 5; ++run) {
        const fs::path dir = root / ("data" + std::to_string(run));
        const int kill_ms = std::uniform_int_distribution<int>(20, 400)(rng);
        ChildRun child = run_and_kill(dir, script, kill_ms);
        const int confirmed_keys = child.confirmed / 2;
        if (confirmed_keys > 0) ++runs_with_progress;

        const uint64_t log_before = engine::Log::sequence();
        auto& store = game::ProgressStore::instance();
        ASSERT_TRUE(store.open(dir.string(), app::store_key_material()));
        for (int i = 0; i < confirmed_keys; ++i) {
            ASSERT_EQ(store.GetInt("key" + std::to_string(i), -1), i * 7 + 1)
                << "run " << run << " key " << i;
            ASSERT_EQ(store.GetString("name" + std::to_string(i)), "value-" + std::to_string(i));
        }
        for (const auto& line : engine::Log::since(log_before, nullptr)) {
            EXPECT_EQ(line.find("moved aside"), std::string::npos) << line;
            EXPECT_EQ(line.find("damaged"), std::string::npos) << line;
        }
        EXPECT_TRUE(fs::exists(dir / "progress.db"));
        std::vector<fs::path> broken;
        for (auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().find("broken") != std::string::npos) broken.push_back(entry);
        EXPECT_TRUE(broken.empty());
        store.close();
    }
    EXPECT_GE(runs_with_progress, 3) << "the child should get some frames done before most kills";
}

}  // namespace
