#pragma once
// A throwaway world for the localization manager: a fresh engine with an empty scene, a data folder and
// a content root of its own (so a shipped data/ru.txt does not leak in), and the device language set
// per test. Everything is put back on destruction.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/application.h"
#include "engine/ui/text.h"
#include "game/shell/localization/localization_manager.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace localization_test {

namespace fs = std::filesystem;

inline std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_file(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

class LocalizationWorld {
  public:
    explicit LocalizationWorld(const std::string& device_language)
        : saved_data_path_(engine::Application::persistent_data_path()),
          saved_language_(engine::Application::system_language()) {
        if (const char* root = std::getenv("REDLINE_DATA_ROOT")) saved_root_ = root;
        fs::create_directories(data_folder());
        fs::create_directories(content_root() / "data");
        engine::Application::set_persistent_data_path(data_folder().string());
        engine::Application::set_system_language(device_language);
        setenv("REDLINE_DATA_ROOT", content_root().c_str(), 1);
    }
    ~LocalizationWorld() {
        engine::Application::set_persistent_data_path(saved_data_path_);
        engine::Application::set_system_language(saved_language_);
        if (saved_root_)
            setenv("REDLINE_DATA_ROOT", saved_root_->c_str(), 1);
        else
            unsetenv("REDLINE_DATA_ROOT");
    }

    fs::path data_folder() const { return root_ / "user"; }
    fs::path content_root() const { return root_ / "content"; }
    /// The player's translation file.
    fs::path translation_file() const { return data_folder() / "ru.txt"; }
    /// The translation file the game ships.
    fs::path shipped_translation_file() const { return content_root() / "data" / "ru.txt"; }

    /// A label on a root object of the scene, active or not.
    engine::Text* add_text(const std::string& text, bool active = true) {
        engine::GameObject* obj = engine_.scene().create_object("Label " + std::to_string(++labels_));
        obj->set_active(active);
        auto* label = obj->add_component<engine::Text>();
        label->text = text;
        return label;
    }

    /// The manager, created after the labels; `languages` and `fonts` are set before it wakes.
    game::localization_manager& add_manager(const std::vector<std::string>& languages = {"English",
                                                                                         "Russian"},
                                            const std::vector<std::string>& fonts = {
                                                "", game::kCyrillicFontPath}) {
        engine::GameObject* obj = engine_.scene().create_object("localization_manager");
        obj->set_active(false);
        auto* manager = obj->add_component<game::localization_manager>();
        manager->languages = languages;
        manager->fonts = fonts;
        obj->set_active(true);
        return *manager;
    }

  private:
    testing_support::TempDir dir_{"localization"};  // first made, last removed
    fs::path root_ = dir_.path();
    std::string saved_data_path_;
    std::string saved_language_;
    std::optional<std::string> saved_root_;
    testing_support::TestEngine engine_;
    int labels_ = 0;
};

}  // namespace localization_test
