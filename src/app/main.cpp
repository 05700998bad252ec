/*
 * Turns the command line into a run of the game: a parse error goes to stderr with the usage text
 * and exits 2, help exits 0, otherwise run_game's result is the exit status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_app.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::parse_command_line(args);
    if (!parsed.error.empty()) {
        std::cerr << "redline: " << parsed.error << "\n" << app::usage_text();
        return 2;
    }
    if (parsed.options.help) {
        std::cout << app::usage_text();
        return 0;
    }
    return app::run_game(parsed.options, std::cin, std::cout);
}
