#include "game/race/quarter_mile_run.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "game/car/car.h"
#include "game/car/drivetrain_constants.h"
#include "game/car/shift_grade.h"
#include "game/race/autopilot.h"
#include "game/race/drag_strip.h"
#include "game/race/launch_grade.h"
#include "game/race/race1.h"
#include "game/race/race_hud.h"

namespace game {
namespace {

// The lane line reaches this far behind the start and past the finish (the run stops at the finish).
constexpr float kGroundBehindStart = 100;
constexpr float kGroundPastFinish = 100;
constexpr float kGroundThickness = 2;
// The share of a gear's top speed the car must pass before the driver shifts out of it.
constexpr float kShiftSpeedShare = 0.8f;

}  // namespace

QuarterMileDriver QuarterMileDriver::autopilot() {
    QuarterMileDriver d;
    d.shift_share = {autopilot::shift_share(autopilot::kDefaultShiftPoint)};
    d.nitro_gear = autopilot::kDefaultNitroGear;
    return d;
}

float QuarterMileDriver::shift_share_of(int g) const {
    if (shift_share.empty()) return autopilot().shift_share_of(g);
    return shift_share[static_cast<size_t>(std::clamp(g, 0, static_cast<int>(shift_share.size()) - 1))];
}

// The run's state, stepped in the order a race steps it: the director's countdown and the HUD's timer
// (on an object made before the car, so they run before its fixed step), the car, then the driver's
// hands (on an object made after it, as the autopilot runs after the race scene's objects), then the
// physics.
struct QuarterMileRun::Impl {
    engine::Engine side{engine::Engine::Beside{}};
    QuarterMileDriver driver;
    std::function<void(car&)> adjust;
    game::car* c = nullptr;
    engine::Rigidbody2D* body = nullptr;
    RunRecord run;
    QuarterMileResult result;
    int steps = 0;
    int countdown = 0;
    bool gas_pressed = false, green = false, over = false, adjusted = false, nitro_fired = false;
    float timer = 0;

    void before_car_step();
    void after_car_step();
    void go_green();
    void upshift();
    void finish(bool finished);
};

namespace {

// Calls back into the run at its place in the step.
class RunHook : public engine::Component {
  public:
    std::function<void()> on_step;
    void fixed_update() override {
        if (on_step) on_step();
    }
};

}  // namespace

void QuarterMileRun::Impl::before_car_step() {
    if (over || !c) return;
    if (!adjusted) {
        adjusted = true;
        if (adjust) adjust(*c);
    }
    // The director: 150 steps of revs on the line from the gas press, then green on the next.
    if (gas_pressed && !green) {
        if (countdown == race1::kCountdownSteps)
            go_green();
        else
            ++countdown;
    }
    if (!green) return;
    // The HUD: the finish check on the position the last step left, then the timer and the record.
    const float x = c->transform().position().x;
    const bool past = x > drag_strip::kFinishDistance - drag_strip::kFinishMarkBeforeLine;
    timer += engine::Time::kFixedDeltaTime;
    run.add({timer, x, c->Speed, 0, 0});
    if (past)
        finish(true);
    else if (run.samples.size() > static_cast<size_t>(kMaxRaceSteps))
        finish(false);
}

void QuarterMileRun::Impl::go_green() {
    green = true;
    if (driver.launch_share >= 0) c->set_pitch(c->ceiling() * driver.launch_share);
    result.launch_pitch = c->pitch();
    run.begin(c->transform().position().x, drag_strip::kFinishDistance - drag_strip::kFinishMarkBeforeLine,
              false, 0);
    c->Clutch = false;
}

void QuarterMileRun::Impl::after_car_step() {
    if (over || !c) return;
    if (!green) {
        // Gas held on the line: the first press starts the countdown.
        c->Gas = true;
        gas_pressed = true;
        return;
    }
    c->Gas = false;
    if (c->Clutch || c->Gears.empty()) return;
    const int top_gear = static_cast<int>(c->Gears.size()) - 1;
    const float top = c->Gears[static_cast<size_t>(std::clamp(c->g, 0, top_gear))];
    if (c->g < top_gear && c->pitch() > c->ceiling() * driver.shift_share_of(c->g) &&
        c->Speed > top * kShiftSpeedShare)
        upshift();
    if (!nitro_fired && driver.nitro_gear >= 0 && c->nitroPower > 0 && c->g >= driver.nitro_gear) {
        c->nitroActive = 1;
        nitro_fired = true;
    }
}

void QuarterMileRun::Impl::upshift() {
    // As the race's shift control does it: graded on the revs, pushed by the grade, then shifted.
    const float p = c->pitch();
    const ShiftGrade grade = grade_shift(p, c->ceiling());
    run.upshifts.push_back({c->g + 2, p * drivetrain::kRpmAtPitchOne, shift_grade_word(grade)});
    if (body && grade == ShiftGrade::Perfect) body->add_impulse({race_hud::kShiftImpulse, 0});
    if (body && grade == ShiftGrade::Late) body->add_impulse({-race_hud::kShiftImpulse, 0});
    c->ShiftUp();
}

void QuarterMileRun::Impl::finish(bool finished) {
    over = true;
    result.finished = finished;
    if (!finished) return;
    result.et = timer;
    result.trap = run.samples.back().speed;
    const std::optional<Split> crossed = run.split_at_feet(1320);
    result.crossing = crossed ? crossed->time : timer;
    const std::string launch =
        launch_grade_text(result.launch_pitch, c->ceiling(), launch_bands_for(c->game_object().name()));
    result.slip = run.slip(result.et, result.trap, launch);
}

QuarterMileRun::QuarterMileRun(const engine::ObjectTemplate& car_template, QuarterMileDriver driver,
                               std::function<void(car&)> adjust)
    : impl_(std::make_unique<Impl>()) {
    Impl& r = *impl_;
    r.driver = std::move(driver);
    r.adjust = std::move(adjust);
    const engine::Engine::Use use(r.side);
    const engine::Log::Quiet quiet;
    const engine::Random::Keep keep;
    r.side.scenes().register_scene("quarter mile", 0, [](engine::Scene& scene) {
        scene.system<engine::PhysicsWorld>().set_continuous_collision(false);
        engine::GameObject* ground = scene.create_object("ground");
        const float left = -kGroundBehindStart, right = drag_strip::kFinishDistance + kGroundPastFinish;
        ground->transform().set_local_position({(left + right) / 2, 0, 0});
        auto* box = ground->add_component<engine::BoxCollider2D>();
        box->set_size({right - left, kGroundThickness});
        box->set_offset({0, -kGroundThickness / 2});
        box->set_shared_material(engine::PhysicsMaterial2D::create(drag_strip::kGroundFriction));
    });
    r.side.scenes().load_scene("quarter mile");
    r.side.frame(1.f / 60.f);
    engine::Scene* scene = r.side.scenes().active_scene();
    if (!scene) {
        r.over = true;
        return;
    }
    scene->create_object("race clock")->add_component<RunHook>()->on_step = [&r] { r.before_car_step(); };
    engine::GameObject* obj =
        r.side.instantiate(car_template, {drag_strip::kPlayerStartX, drag_strip::kPlayerStartHeight, 0}, 0);
    r.c = obj ? obj->get_component<game::car>() : nullptr;
    if (!r.c) {
        r.over = true;
        return;
    }
    obj->set_name(car_template.name);  // the name is the prefix of its stored tuning
    // Silent: its sources switched off play nothing, and the revs live in the engine sound's pitch
    // all the same.
    for (auto* source : obj->get_components_in_children<engine::AudioSource>(true))
        source->set_enabled(false);
    r.c->Clutch = true;
    r.c->LoadEnginePower();
    r.body = obj->get_component<engine::Rigidbody2D>();
    scene->create_object("driver")->add_component<RunHook>()->on_step = [&r] { r.after_car_step(); };
}

QuarterMileRun::~QuarterMileRun() {
    const engine::Log::Quiet quiet;
    const engine::Random::Keep keep;
    impl_.reset();
}

bool QuarterMileRun::advance(int steps) {
    Impl& r = *impl_;
    if (r.over) return true;
    const engine::Engine::Use use(r.side);
    const engine::Log::Quiet quiet;
    const engine::Random::Keep keep;
    for (int i = 0; i < steps && !r.over; ++i) {
        r.side.frame(engine::Time::kFixedDeltaTime);
        ++r.steps;
    }
    return r.over;
}

bool QuarterMileRun::done() const {
    return impl_->over;
}

const QuarterMileResult& QuarterMileRun::result() const {
    return impl_->result;
}

int QuarterMileRun::steps_run() const {
    return impl_->steps;
}

QuarterMileResult run_quarter_mile(const engine::ObjectTemplate& car_template,
                                   const QuarterMileDriver& driver, std::function<void(car&)> adjust) {
    QuarterMileRun run(car_template, driver, std::move(adjust));
    // The line, the countdown and a minute of racing at most: the run is over within these.
    run.advance(race1::kCountdownSteps + QuarterMileRun::kMaxRaceSteps + 2);
    return run.result();
}

}  // namespace game
