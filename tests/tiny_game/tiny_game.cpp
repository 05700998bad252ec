// A second game on the engine, as small as one can be: it hands in its own identity, says where the
// engine finds its content and keeps its data, writes one line to its log there, and stops. The engine's
// tests run it beside a Redline tree with Redline's variables set (tests/engine/core/game_identity_test.cpp).
// Run as `tiny_game --no-identity` it hands in none and says what the engine answered.
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>

#include "engine/core/game_identity.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/paths.h"
#include "engine/platform/window.h"
#include "engine/render/font_cache.h"

int main(int argc, char** argv) {
    const bool no_identity = argc > 1 && std::string(argv[1]) == "--no-identity";
    try {
        if (!no_identity)
            engine::set_game_identity({.content_marker = "levels/first.level",
                                       .data_folder = "tiny-game",
                                       .title = "Tiny Game",
                                       .log_name = "tiny",
                                       .env_prefix = "TINY",
                                       .source_root = ""});
        const std::string content = engine::content_root();
        std::cout << "content " << content << '\n';
        const std::string data = engine::Application::default_data_path();
        std::cout << "data " << data << '\n';
        std::filesystem::create_directories(data);
        engine::Log::set_echo(false);
        engine::Log::set_file_dir(data);
        engine::log_line("tiny game started");
        engine::Log::set_file_dir("");
        std::cout << "title " << engine::WindowSettings{}.title << '\n';
        std::cout << "font " << engine::default_font_path() << '\n';
    } catch (const std::exception& e) {
        std::cout << "refused: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
