#pragma once
// The analytics service: started at boot, then told when each race starts, is won or is lost.
#include <string>

namespace game {

class AnalyticsService {
  public:
    virtual ~AnalyticsService() = default;
    virtual void initialize() = 0;
    /// A progression named like "RACE_12" has begun.
    virtual void progression_start(const std::string& name) = 0;
    virtual void progression_complete(const std::string& name, int score) = 0;
    virtual void progression_fail(const std::string& name, int score) = 0;
    /// A plain named event.
    virtual void event(const std::string& name) = 0;
};

/// Stand-in: one log line per call ("analytics: progression complete RACE_12 score 1500").
class LoggedAnalytics : public AnalyticsService {
  public:
    void initialize() override;
    void progression_start(const std::string& name) override;
    void progression_complete(const std::string& name, int score) override;
    void progression_fail(const std::string& name, int score) override;
    void event(const std::string& name) override;
};

}  // namespace game
