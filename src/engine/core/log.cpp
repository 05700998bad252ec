#include "engine/core/log.h"

#include <unistd.h>

#include <iostream>

#include "engine/core/data_file.h"
#include "engine/core/game_identity.h"

namespace engine {
namespace {
struct LogState {
    std::deque<std::string> ring;
    uint64_t next_seq = 0;  // sequence number of the next line
    bool echo = true;
    int file = -1;       // NAME.log, open for appending, or -1
    std::string path;    // its name
    uint64_t bytes = 0;  // its size
    int quiet = 0;       // live Quiet scopes
};
// Never destroyed: objects that outlive main (a store closed by a static's destructor, say) may still
// log at exit. Every line is flushed as it is written, so nothing waits for a close.
LogState& state() {
    static LogState* s = new LogState;
    return *s;
}

uint64_t size_of(int fd) {
    const off_t end = ::lseek(fd, 0, SEEK_END);
    return end > 0 ? static_cast<uint64_t>(end) : 0;
}

// The full log becomes NAME.log.1 (replacing the one before) and a new one is begun. Where the
// rename is refused the file is closed rather than let grow: the ring and stderr keep the lines.
void start_new_file(LogState& s) {
    ::close(s.file);
    s.file = -1;
    s.bytes = 0;
    const std::string previous = s.path + ".1";
    bool moved = ::rename(s.path.c_str(), previous.c_str()) == 0;
    if (!moved && kind_at(previous) != FileKind::Regular && !set_aside(previous).empty())
        moved = ::rename(s.path.c_str(), previous.c_str()) == 0;
    if (moved) s.file = open_regular_for_append(s.path, nullptr);
    if (s.file < 0) {
        std::cerr << "log: " << s.path << " is full and cannot be started again; logging to stderr only\n";
        return;
    }
    s.bytes = size_of(s.file);
}
}  // namespace

Log::Quiet::Quiet() {
    ++state().quiet;
}

Log::Quiet::~Quiet() {
    --state().quiet;
}

void Log::write(const std::string& line) {
    auto& s = state();
    if (s.quiet > 0) return;
    s.ring.push_back(line);
    if (s.ring.size() > kRingSize) s.ring.pop_front();
    ++s.next_seq;
    if (s.echo) std::cerr << line << '\n';
    if (s.file >= 0) {
        // One write per line: appended whole, nothing buffered to lose at a crash.
        const std::string text = line + '\n';
        if (s.bytes > 0 && s.bytes + text.size() > kMaxFileBytes) start_new_file(s);
        // A full disk or a vanished folder fails the write: the ring and stderr keep the lines.
        if (s.file >= 0 && ::write(s.file, text.data(), text.size()) > 0) s.bytes += text.size();
    }
}

void Log::set_file_dir(const std::string& dir) {
    auto& s = state();
    if (s.file >= 0) ::close(s.file);
    s.file = -1;
    s.bytes = 0;
    if (dir.empty()) return;
    const std::string path = dir + "/" + game_identity().log_name + ".log";
    s.path = path;
    std::string problem;
    s.file = open_regular_for_append(path, &problem);
    if (s.file >= 0) s.bytes = size_of(s.file);
    if (s.file >= 0 && s.bytes >= kMaxFileBytes) start_new_file(s);
    if (s.file < 0 && kind_at(path) != FileKind::Missing && kind_at(path) != FileKind::Regular) {
        // Not a file (a FIFO would block every start, a link could lead anywhere): moved aside.
        const std::string aside = set_aside(path);
        if (!aside.empty()) {
            s.file = open_regular_for_append(path, nullptr);
            if (s.file >= 0) s.bytes = size_of(s.file);
            write("log: " + path + " was not a regular file (" + problem + "); moved aside as " + aside);
            return;
        }
    }
    if (s.file < 0) write("log: cannot open " + path + " (" + problem + "); logging to stderr only");
}

void Log::set_echo(bool echo) {
    state().echo = echo;
}

std::vector<std::string> Log::since(uint64_t seq, uint64_t* next) {
    auto& s = state();
    const uint64_t first = s.next_seq - s.ring.size();
    if (seq < first) seq = first;
    std::vector<std::string> out(s.ring.begin() + static_cast<long>(seq - first), s.ring.end());
    if (next) *next = s.next_seq;
    return out;
}

uint64_t Log::sequence() {
    return state().next_seq;
}

std::vector<std::string> Log::recent() {
    return {state().ring.begin(), state().ring.end()};
}

bool Log::contains(const std::string& fragment) {
    for (const auto& l : state().ring)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
