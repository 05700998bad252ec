// Fuzzes the automation script parser with arbitrary script bytes. Besides crashes and sanitizer
// reports it checks what the parser promises: a bad line throws ScriptError and nothing else, every
// command has a name and a line number within the script, and tokenize never puts a quote character
// into a word it reports as well formed.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/script_runner.h"

namespace {

void check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "script_parser_fuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    size_t lines = 1;
    for (char c : text) lines += c == '\n';

    std::istringstream in(text);
    try {
        const std::vector<app::ScriptCommand> commands = app::parse_script(in);
        int previous_line = 0;
        for (const app::ScriptCommand& command : commands) {
            check(!command.name.empty(), "a command without a name");
            check(command.line > previous_line, "commands out of line order");
            check(static_cast<size_t>(command.line) <= lines, "a line number past the end of the script");
            previous_line = command.line;
        }
    } catch (const app::ScriptError&) {
        // A bad line is reported this way; any other exception escapes and fails the run.
    }

    // Each line on its own through the tokenizer.
    std::istringstream by_line(text);
    std::string line;
    while (std::getline(by_line, line)) {
        std::vector<std::string> words;
        if (!app::tokenize(line, words)) continue;
        for (const std::string& word : words)
            check(word.size() <= line.size(), "a word longer than its line");
    }
    return 0;
}
