#pragma once
// What a run leaves behind: the player's position and speed at every fixed step from green, the
// opponent's beside it, every upshift, and from them the time slip (the splits of the quarter mile)
// and the margin to the opponent. The strip is the quarter mile: a split at F feet lies F / 1320 of the
// way from the car's start to its finish mark.
#include <optional>
#include <string>
#include <vector>

namespace game {

struct RunSample {
    float time = 0;   ///< the race timer at this step (seconds, as the HUD counts)
    float x = 0;      ///< the player's car, world units
    float speed = 0;  ///< the player's Speed, the game's km/h
    float opponent_x = 0;
    float opponent_speed = 0;  ///< world units per second along x (for projecting its finish)
};

struct UpshiftRecord {
    int to_gear = 0;    ///< the gear shifted into, counted from 1
    float rpm = 0;      ///< the revs at the shift, pitch x 7000
    std::string grade;  ///< "PERFECT", "LATE" or "EARLY"
};

/// A split of the slip: the time the car passed a distance and its speed there.
struct Split {
    float time = 0;
    float speed = 0;
};

struct TimeSlip {
    std::optional<Split> ft60, ft330, eighth, ft1000;
    float quarter = 0;  ///< the HUD's race time
    float trap = 0;     ///< speed at the finish
    std::optional<float> to100;
    std::string launch;
    std::vector<UpshiftRecord> upshifts;
    std::optional<float> opponent_quarter;
    float opponent_trap = 0;
    bool opponent_projected = false;
};

class RunRecord {
  public:
    float start_x = 0;  ///< the player's x at green
    float line_x = 0;   ///< the x at which a car's origin has finished (the finish check's mark)
    bool has_opponent = false;
    float player_hp = 0;    ///< the player's power at green, as the garage shows it
    float opponent_hp = 0;  ///< the opponent's power at green (0 without one)
    std::vector<RunSample> samples;
    std::vector<UpshiftRecord> upshifts;

    void begin(float start, float line, bool opponent, float opponent_x);
    void add(const RunSample& sample) { samples.push_back(sample); }
    bool empty() const { return samples.empty(); }

    /// Quarter-mile length in world units.
    float length() const { return line_x - start_x; }
    /// When the player passed `feet` of the quarter mile, interpolated between steps.
    std::optional<Split> split_at_feet(float feet) const;
    /// When the opponent passed `feet` of its own quarter mile (from where it stood at green to the
    /// finish mark), interpolated between steps; its speed in the game's km/h.
    std::optional<Split> opponent_split_at_feet(float feet) const;
    /// When the player first reached `speed`.
    std::optional<float> time_to_speed(float speed) const;

    /// The opponent's time to the finish mark: interpolated from the steps when it crossed before
    /// the player did; otherwise projected from its position and speed at the player's finish (from
    /// there it brakes, so watching it on would say nothing). Empty without an opponent or when it
    /// stood still at the player's finish.
    struct OpponentFinish {
        float time = 0;
        float trap = 0;  ///< game km/h
        bool projected = false;
    };
    std::optional<OpponentFinish> opponent_finish() const;
    /// The opponent's finish time minus the player's, both on the same mark and both interpolated:
    /// positive means the player won by that much.
    std::optional<float> margin() const;

    /// The whole slip; `quarter` and `trap` are the HUD's time and the speed at the finish.
    TimeSlip slip(float quarter, float trap, const std::string& launch) const;

  private:
    std::optional<float> player_finish_time() const;
};

/// "WON BY 0.214 s" or "LOST BY 1.032 s", the sign taken from the result itself.
std::string margin_text(bool won, float margin);

}  // namespace game
