#pragma once
// A fresh data folder for one test (a TempDir), set as the game's data folder while the object lives,
// then removed and the previous folder restored.
#include <filesystem>
#include <string>

#include "engine/platform/application.h"
#include "support/temp_dir.h"

namespace testing_support {

class TempDataFolder {
  public:
    TempDataFolder() : saved_(engine::Application::persistent_data_path()) {
        engine::Application::set_persistent_data_path(dir_.str());
    }
    ~TempDataFolder() { engine::Application::set_persistent_data_path(saved_); }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;
    const std::filesystem::path& path() const { return dir_.path(); }

  private:
    std::string saved_;
    TempDir dir_;
};

}  // namespace testing_support
