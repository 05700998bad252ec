#pragma once
// Runs the real redline binary with arguments and collects its standard output and exit status.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace testing_support {

struct RedlineRun {
    int status = -1;  ///< exit status, -1 when it did not exit normally
    std::string out;
};

/// `env` prefixes the command (e.g. "env -u DISPLAY"); standard error goes to /dev/null unless
/// `with_stderr` folds it into the output.
inline RedlineRun run_redline(const std::string& args, const std::string& env = "",
                              bool with_stderr = false) {
    const std::string cmd = env + (env.empty() ? "" : " ") + REDLINE_BINARY + " " + args +
                            (with_stderr ? " 2>&1" : " 2>/dev/null");
    RedlineRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), p)) r.out += buf.data();
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

}  // namespace testing_support
