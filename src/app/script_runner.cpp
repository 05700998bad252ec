#include "app/script_runner.h"

#include <istream>
#include <ostream>

#include "app/exit_signals.h"
#include "engine/core/float_text.h"

namespace app {

bool tokenize(const std::string& line, std::vector<std::string>& words) {
    words.clear();
    std::string word;
    bool in_word = false, quoted = false;
    for (char c : line) {
        if (quoted) {
            if (c == '"')
                quoted = false;
            else
                word += c;
        } else if (c == '"') {
            // An opening quote already counts as a word, so "" gives an empty one. Quotes may also
            // start mid-word: ab"c d" is the single word abc d.
            quoted = in_word = true;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (in_word) words.push_back(word);
            word.clear();
            in_word = false;
        } else {
            word += c;
            in_word = true;
        }
    }
    if (quoted) return false;
    if (in_word) words.push_back(word);
    return true;
}

std::vector<ScriptCommand> parse_script(std::istream& in) {
    std::vector<ScriptCommand> out;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos || line[start] == '#') continue;
        std::vector<std::string> words;
        if (!tokenize(line, words)) throw ScriptError("line " + std::to_string(number) + ": unclosed quote");
        if (words.empty()) continue;
        // A line of just "" has a word but no name: reject it here rather than fail it mid-run.
        if (words.front().empty())
            throw ScriptError("line " + std::to_string(number) + ": empty command name");
        ScriptCommand cmd;
        cmd.text = line.substr(start, line.find_last_not_of(" \t\r") - start + 1);
        cmd.name = words.front();
        cmd.args.assign(words.begin() + 1, words.end());
        cmd.line = number;
        std::string rest = line.substr(start);
        rest = rest.substr(std::min(rest.size(), rest.find_first_of(" \t") == std::string::npos
                                                     ? rest.size()
                                                     : rest.find_first_of(" \t")));
        size_t a = rest.find_first_not_of(" \t"), b = rest.find_last_not_of(" \t\r");
        rest = a == std::string::npos ? "" : rest.substr(a, b - a + 1);
        if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"' &&
            rest.find('"', 1) == rest.size() - 1)
            rest = rest.substr(1, rest.size() - 2);
        cmd.rest = rest;
        out.push_back(std::move(cmd));
    }
    return out;
}

int ScriptRunner::run(const std::vector<ScriptCommand>& commands, std::ostream& out) {
    for (const ScriptCommand& cmd : commands) {
        auto it = handlers_.find(cmd.name);
        if (echo_) out << "> " << cmd.text << '\n';
        try {
            if (it == handlers_.end()) throw ScriptError("unknown command: " + cmd.name);
            for (const std::string& line : it->second(cmd)) out << line << '\n';
            out.flush();
        } catch (const ScriptError& e) {
            out << "error: line " << cmd.line << ": " << e.what() << '\n';
            out.flush();
            return 3;
        }
        if (quit_ || exit_signal()) break;
    }
    return 0;
}

std::string shortest_float(float value) {
    return engine::format_shortest(value);
}

}  // namespace app
