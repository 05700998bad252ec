#pragma once
// The install-attribution service: a client for the build's API key, connected at start and on every
// return from the background.
#include <string>

namespace game {

class InstallAttribution {
  public:
    virtual ~InstallAttribution() = default;
    /// Gets the client for the API key (the same key gives the same client).
    virtual void start(const std::string& api_key) = 0;
    /// Connects the client; ignored before start().
    virtual void connect() = 0;
};

/// Stand-in: one log line per call, never the key.
class LoggedAttribution : public InstallAttribution {
  public:
    void start(const std::string& api_key) override;
    void connect() override;

  private:
    bool started_ = false;
};

}  // namespace game
