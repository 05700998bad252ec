#pragma once
// A fresh data folder for one test: made under the system's temporary folder, set as the game's data
// folder while the object lives, then removed and the previous folder restored.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/platform/application.h"

namespace testing_support {

class TempDataFolder {
  public:
    TempDataFolder() : saved_(engine::Application::persistent_data_path()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "redline-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
        engine::Application::set_persistent_data_path(path_.string());
    }
    ~TempDataFolder() {
        engine::Application::set_persistent_data_path(saved_);
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::string saved_;
    std::filesystem::path path_;
};

}  // namespace testing_support
