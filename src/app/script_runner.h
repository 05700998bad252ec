#pragma once
// The automation runner: one command a line ("#" starts a comment), each printing one result line
// (or several, ending with "ok"). The first failing command prints "error: ..." and ends the run.
// With the echo on (--echo, as the scenario tests run), each command's line comes first as "> LINE".
#include <functional>
#include <iosfwd>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct ScriptCommand {
    std::string name;
    std::vector<std::string> args;  ///< words after the name; "quoted text" is one word
    std::string rest;               ///< everything after the name, trimmed, outer quotes removed
    std::string text;               ///< the whole line as written, trimmed
    int line = 0;
};

/// Splits a script line into words; double quotes group words. Returns false for an unclosed quote.
bool tokenize(const std::string& line, std::vector<std::string>& words);
/// Parses a whole script; comments and blank lines are dropped. Throws ScriptError on a bad line.
std::vector<ScriptCommand> parse_script(std::istream& in);

class ScriptRunner {
  public:
    /// A handler returns the lines it prints; it throws ScriptError to fail the run.
    using Handler = std::function<std::vector<std::string>(const ScriptCommand&)>;

    void add(const std::string& name, Handler handler) { handlers_[name] = std::move(handler); }
    bool has(const std::string& name) const { return handlers_.count(name) > 0; }
    /// Runs every command; returns 0, or 3 after the first error. `quit` ends the run early.
    int run(const std::vector<ScriptCommand>& commands, std::ostream& out);
    void request_quit() { quit_ = true; }
    /// Prints "> LINE" before each command's result, so an output names what printed each line.
    void set_echo(bool on) { echo_ = on; }

  private:
    std::map<std::string, Handler> handlers_;
    bool quit_ = false;
    bool echo_ = false;
};

/// Shortest decimal form of a float that reads back to the same value.
std::string shortest_float(float value);

}  // namespace app
