#include "engine/core/log.h"

#include <iostream>

namespace engine {
namespace {
struct LogState {
    std::deque<std::string> ring;
    uint64_t next_seq = 0;  // sequence number of the next line
    bool echo = true;
    std::ofstream file;
};
// Never destroyed: objects that outlive main (a store closed by a static's destructor, say) may still
// log at exit. Every line is flushed as it is written, so nothing waits for a close.
LogState& state() {
    static LogState* s = new LogState;
    return *s;
}
}  // namespace

void Log::write(const std::string& line) {
    auto& s = state();
    s.ring.push_back(line);
    if (s.ring.size() > kRingSize) s.ring.pop_front();
    ++s.next_seq;
    if (s.echo) std::cerr << line << '\n';
    if (s.file.is_open()) {
        s.file << line << '\n';
        s.file.flush();
    }
}

void Log::set_file_dir(const std::string& dir) {
    auto& s = state();
    if (s.file.is_open()) s.file.close();
    if (dir.empty()) return;
    s.file.open(dir + "/redline.log", std::ios::app);
    if (!s.file.is_open()) write("log: cannot open " + dir + "/redline.log; logging to stderr only");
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
