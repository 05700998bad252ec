#pragma once
// Helpers for the fault tests: running the game binary as a child (to completion, or killed with
// SIGKILL at a chosen moment) and reading back what a restarted game sees in the store.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace fault_test {

struct ChildResult {
    int exit_code = -1;   // the status the game exited with, -1 when killed
    bool killed = false;  // ended by our SIGKILL
    bool hung = false;    // still running 15 s after the signal was sent, then killed with SIGKILL
    std::string out;      // standard output and error together
};

/// Whether the file holds `text` (false when it cannot be read).
inline bool file_contains(const std::filesystem::path& path, const std::string& text) {
    std::ifstream in(path, std::ios::binary);
    const std::string all{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return all.find(text) != std::string::npos;
}

/// Runs `redline ARGS`; with `kill_after` set, sends `signal_number` (SIGKILL unless said) that long after
/// the start (if still alive), or that long after `ready` first holds (checked every 20 ms, for at most
/// 60 s) when one is given. A game still running 15 s after the signal is killed and reported `hung`, so
/// a signal the game ignores fails the test instead of holding it.
inline ChildResult run_game(const std::vector<std::string>& args,
                            std::chrono::microseconds kill_after = std::chrono::microseconds::zero(),
                            int signal_number = SIGKILL, std::function<bool()> ready = {}) {
    int pipe_fd[2];
    if (pipe(pipe_fd) != 0) return {};
    std::vector<std::string> argv_text = {REDLINE_BINARY};
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipe_fd[1], STDOUT_FILENO);
        dup2(pipe_fd[1], STDERR_FILENO);
        close(pipe_fd[0]);
        execv(REDLINE_BINARY, argv.data());
        _exit(127);
    }
    close(pipe_fd[1]);
    std::thread killer;
    std::atomic<bool> ended{false}, hung{false};
    if (kill_after.count() > 0)
        killer = std::thread([pid, kill_after, signal_number, ready = std::move(ready), &ended, &hung] {
            const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (ready && !ready() && std::chrono::steady_clock::now() < give_up)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            std::this_thread::sleep_for(kill_after);
            kill(pid, signal_number);  // harmless when it has exited but not been waited for yet
            if (signal_number == SIGKILL) return;
            const auto stop_by = std::chrono::steady_clock::now() + std::chrono::seconds(15);
            while (!ended && std::chrono::steady_clock::now() < stop_by)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (!ended) {
                hung = true;
                kill(pid, SIGKILL);
            }
        });
    ChildResult result;
    char buf[4096];
    ssize_t n;
    while ((n = read(pipe_fd[0], buf, sizeof buf)) > 0) result.out.append(buf, static_cast<size_t>(n));
    close(pipe_fd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ended = true;
    if (killer.joinable()) killer.join();
    result.hung = hung;
    if (WIFSIGNALED(status)) result.killed = WTERMSIG(status) == SIGKILL;
    if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
    return result;
}

/// The values printed by `get KEY` lines ("KEY=VALUE"; absent keys are left out).
inline std::map<std::string, std::string> read_gets(const std::string& out,
                                                    const std::vector<std::string>& keys) {
    std::map<std::string, std::string> values;
    size_t start = 0;
    while (start < out.size()) {
        size_t end = out.find('\n', start);
        if (end == std::string::npos) end = out.size();
        const std::string line = out.substr(start, end - start);
        for (const auto& key : keys)
            if (line.rfind(key + "=", 0) == 0) values[key] = line.substr(key.size() + 1);
        start = end + 1;
    }
    return values;
}

}  // namespace fault_test
