#pragma once
// The engine log: plain-text diagnostic lines kept in a ring buffer, echoed to stderr and appended to
// NAME.log in the data folder once a folder is set (NAME the log name of the game's identity,
// core/game_identity.h). The file keeps at most kMaxFileBytes: a line that would pass it first moves the
// file to NAME.log.1 (the one before is dropped) and begins anew.
#include <cstdint>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

namespace engine {

class Log {
  public:
    /// Appends one line (no trailing newline needed).
    static void write(const std::string& line);
    /// Opens (appends to) DIR/NAME.log; an empty dir closes it. Failure is reported and ignored;
    /// anything but a regular file at the name (a FIFO, a folder, a link) is moved aside first.
    static void set_file_dir(const std::string& dir);
    /// Whether lines are echoed to stderr (on by default; tests switch it off).
    static void set_echo(bool echo);
    /// Lines written since the given sequence number; `next` receives the sequence for the next call.
    static std::vector<std::string> since(uint64_t seq, uint64_t* next);
    /// Sequence number of the next line to be written.
    static uint64_t sequence();
    /// The most recent lines, oldest first (at most the ring size).
    static std::vector<std::string> recent();
    static bool contains(const std::string& fragment);
    static constexpr size_t kRingSize = 2000;
    /// While one lives, lines are dropped (a simulation run beside the game says nothing).
    class Quiet {
      public:
        Quiet();
        ~Quiet();
        Quiet(const Quiet&) = delete;
        Quiet& operator=(const Quiet&) = delete;
    };
    /// The log file's cap (about 800 races of lines); with NAME.log.1 the folder holds at most twice it.
    static constexpr uint64_t kMaxFileBytes = 1u << 20;
};

namespace detail {
inline void append(std::ostringstream&) {}
template <typename T, typename... Rest>
void append(std::ostringstream& out, const T& value, const Rest&... rest) {
    out << value;
    append(out, rest...);
}
}  // namespace detail

/// log_line("HP ", 160) writes "HP 160".
template <typename... Args>
void log_line(const Args&... args) {
    std::ostringstream out;
    detail::append(out, args...);
    Log::write(out.str());
}

}  // namespace engine
