#pragma once
// Checks the interface on screen from the UI tree (not from pixels): every control a player can see and
// reach keeps clear of every other one and stays on the canvas inside the safe margin, every text shown
// fits its box, and the control it labels with a margin, no two texts print over each other, and no
// text runs under a control it does not label. "Seen" means nothing drawn later
// covers its centre: controls under a screen's dimmed backdrop, or scrolled out of a clipping window, do not
// count.
#include <gtest/gtest.h>

#include <algorithm>
#include <iomanip>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/render/font_cache.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_node.h"

namespace testing_support {

struct LayoutRules {
    float text_margin = 8;   ///< reference units between a label's ink and its control's edges
    float safe_margin = 48;  ///< reference units every control keeps from the screen's edges
    /// The short side every control keeps on screen, in CSS pixels (the screen's pixels over
    /// Screen::css_pixel_ratio()); 0 checks none. 44 is a thumb's reliable target on a phone.
    float min_touch_css = 0;
    /// Pairs of names that the layout means to overlap ("a/b" matches either order).
    std::vector<std::pair<std::string, std::string>> meant_overlaps;
    /// Controls the touch size does not bind, by name prefix: stops of the focus ring drawn as nothing
    /// over a larger target of their own (the body kit's part spots over the car's part areas).
    std::vector<std::string> touch_exempt;
};

class LayoutCheck {
  public:
    explicit LayoutCheck(LayoutRules rules = {}) : rules_(std::move(rules)), fonts_(nullptr) {}

    /// Every fault of the interface now on screen, one line each ("" when none), under the heading `what`.
    std::vector<std::string> faults(const std::string& what) {
        nodes_ = engine::collect_ui_nodes();
        inks_.clear();
        const engine::Vec2 canvas = engine::Canvas::reference_size();
        std::vector<std::string> out;
        std::vector<size_t> controls;
        for (size_t i = 0; i < nodes_.size(); ++i) {
            const engine::UiNode& n = nodes_[i];
            if (!n.own_rect || n.alpha < 0.05f) continue;
            if (is_control(n) && seen(i)) controls.push_back(i);
            if (auto* t = n.object->get_component<engine::Text>(); t && t->enabled() && seen(i))
                check_text(i, *t, what, out);
        }
        for (size_t a = 0; a < inks_.size(); ++a)
            for (size_t b = a + 1; b < inks_.size(); ++b) {
                const auto& [i, r] = inks_[a];
                const auto& [j, q] = inks_[b];
                if (related(i, j) || meant(i, j)) continue;
                const float w = std::min(r.x + r.w, q.x + q.w) - std::max(r.x, q.x);
                const float h = std::min(r.y + r.h, q.y + q.h) - std::max(r.y, q.y);
                // Line boxes include the font's leading: a fifth of the smaller size is no ink.
                const float leading = std::max(1.5f, 0.2f * std::min(font_of(i), font_of(j)));
                if (w > leading && h > leading)
                    out.push_back(what + ": text " + path(i) + " " + describe(r) + " prints over text " +
                                  path(j) + " " + describe(q));
            }
        // No text runs under a control it does not label: the control hides its ink or takes its taps.
        for (const auto& [i, ink] : inks_)
            for (size_t c : controls) {
                if (related(i, c) || meant(i, c)) continue;
                const engine::RectF q = rect_of(c);
                const float w = std::min(ink.x + ink.w, q.x + q.w) - std::max(ink.x, q.x);
                const float h = std::min(ink.y + ink.h, q.y + q.h) - std::max(ink.y, q.y);
                const float leading = std::max(1.5f, 0.2f * font_of(i));
                if (w > 1.5f && h > leading)
                    out.push_back(what + ": text " + path(i) + " " + describe(ink) + " runs under " +
                                  path(c) + " " + describe(q));
            }
        for (size_t a : controls) {
            const engine::RectF r = rect_of(a);
            if (r.x < -0.5f || r.y < -0.5f || r.x + r.w > canvas.x + 0.5f || r.y + r.h > canvas.y + 0.5f)
                out.push_back(what + ": " + path(a) + " runs off the screen " + describe(r));
            else if (const float m = rules_.safe_margin - 0.5f;
                     r.x < m || r.y < m || r.x + r.w > canvas.x - m || r.y + r.h > canvas.y - m)
                out.push_back(what + ": " + path(a) + " comes within the safe margin " + describe(r));
            if (rules_.min_touch_css > 0 && !touch_exempt(a)) {
                // The control's own size: a row scrolled half out of its window is still that large
                // once scrolled in.
                const engine::UiNode& n = nodes_[a];
                const engine::RectF own = engine::bounds(n.layout.to_canvas, n.layout.rect);
                const float css =
                    std::min(own.w, own.h) * engine::Canvas::scale() / engine::Screen::css_pixel_ratio();
                if (css < rules_.min_touch_css - 0.05f) {
                    std::ostringstream s;
                    s << what << ": " << path(a) << " " << describe(r) << " is " << std::fixed
                      << std::setprecision(1) << css << " CSS px on its short side, under "
                      << rules_.min_touch_css;
                    out.push_back(s.str());
                }
            }
            for (size_t b : controls) {
                if (b <= a || related(a, b) || meant(a, b)) continue;
                const engine::RectF q = rect_of(b);
                const float w = std::min(r.x + r.w, q.x + q.w) - std::max(r.x, q.x);
                const float h = std::min(r.y + r.h, q.y + q.h) - std::max(r.y, q.y);
                if (w > 0.5f && h > 0.5f)
                    out.push_back(what + ": " + path(a) + " " + describe(r) + " overlaps " + path(b) + " " +
                                  describe(q));
            }
        }
        return out;
    }

    /// The shown controls' names (for checks that the screen under test is really the one on screen).
    std::vector<std::string> shown_controls() {
        nodes_ = engine::collect_ui_nodes();
        std::vector<std::string> names;
        for (size_t i = 0; i < nodes_.size(); ++i)
            if (nodes_[i].own_rect && nodes_[i].alpha >= 0.05f && is_control(nodes_[i]) && seen(i))
                names.push_back(nodes_[i].object->name());
        return names;
    }

  private:
    float font_of(size_t i) const { return nodes_[i].object->get_component<engine::Text>()->font_size; }

    static bool is_control(const engine::UiNode& n) {
        auto* s = n.object->get_component<engine::Selectable>();
        return s && s->enabled();
    }

    engine::RectF rect_of(size_t i) const {
        const engine::UiNode& n = nodes_[i];
        engine::RectF r = engine::bounds(n.layout.to_canvas, n.layout.rect);
        if (n.clipped) {
            const float x0 = std::max(r.x, n.clip.x), y0 = std::max(r.y, n.clip.y);
            const float x1 = std::min(r.x + r.w, n.clip.x + n.clip.w),
                        y1 = std::min(r.y + r.h, n.clip.y + n.clip.h);
            r = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
        }
        return r;
    }

    bool is_ancestor(size_t up, size_t i) const {
        for (int k = nodes_[i].parent; k >= 0; k = nodes_[static_cast<size_t>(k)].parent)
            if (static_cast<size_t>(k) == up) return true;
        return false;
    }
    bool related(size_t a, size_t b) const { return is_ancestor(a, b) || is_ancestor(b, a); }

    int index_of(const engine::GameObject* obj) const {
        for (size_t i = 0; i < nodes_.size(); ++i)
            if (nodes_[i].object == obj) return static_cast<int>(i);
        return -1;
    }

    // Seen: some of it is inside the screen and its clip, and the topmost pointer target at its centre is
    // itself, inside it, its own control, or drawn before it (then it is on top).
    bool seen(size_t i) const {
        const engine::RectF r = rect_of(i);
        if (r.w < 1 || r.h < 1) return false;
        const engine::Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
        const engine::RaycastHit hit = engine::EventSystem::raycast(nodes_, c);
        if (!hit) return true;
        const int k = index_of(hit.object);
        if (k < 0) return true;
        const size_t hk = static_cast<size_t>(k);
        if (hk == i || is_ancestor(i, hk) || is_ancestor(hk, i)) return true;
        if (nodes_[i].selectable && hit.control == nodes_[i].selectable) return true;
        return hk < i;
    }

    bool touch_exempt(size_t i) const {
        const std::string& name = nodes_[i].object->name();
        return std::any_of(rules_.touch_exempt.begin(), rules_.touch_exempt.end(),
                           [&](const std::string& prefix) { return name.rfind(prefix, 0) == 0; });
    }

    bool meant(size_t a, size_t b) const {
        const std::string& na = nodes_[a].object->name();
        const std::string& nb = nodes_[b].object->name();
        for (const auto& [x, y] : rules_.meant_overlaps)
            if ((na == x && nb == y) || (na == y && nb == x)) return true;
        return false;
    }

    std::string path(size_t i) const {
        std::string p = nodes_[i].object->name();
        int k = nodes_[i].parent;
        for (int depth = 0; k >= 0 && depth < 2; ++depth, k = nodes_[static_cast<size_t>(k)].parent)
            p = nodes_[static_cast<size_t>(k)].object->name() + "/" + p;
        return "\"" + p + "\"";
    }

    static std::string describe(const engine::RectF& r) {
        std::ostringstream s;
        s << "[" << static_cast<int>(r.x) << "," << static_cast<int>(r.y) << " " << static_cast<int>(r.w)
          << "x" << static_cast<int>(r.h) << "]";
        return s.str();
    }

    // Where the laid text's ink starts in its box: its alignment places it left, centred or right, and
    // at the top, the middle or the bottom.
    static engine::Vec2 ink_origin(const engine::RectF& box, engine::Vec2 size, engine::TextAnchor anchor) {
        float x0 = box.x;
        switch (anchor) {
            case engine::TextAnchor::UpperCenter:
            case engine::TextAnchor::MiddleCenter:
            case engine::TextAnchor::LowerCenter:
                x0 = box.x + (box.w - size.x) / 2;
                break;
            case engine::TextAnchor::UpperRight:
            case engine::TextAnchor::MiddleRight:
            case engine::TextAnchor::LowerRight:
                x0 = box.x + box.w - size.x;
                break;
            default:
                break;
        }
        float y0 = box.y + (box.h - size.y) / 2;
        switch (anchor) {
            case engine::TextAnchor::UpperLeft:
            case engine::TextAnchor::UpperCenter:
            case engine::TextAnchor::UpperRight:
                y0 = box.y;
                break;
            case engine::TextAnchor::LowerLeft:
            case engine::TextAnchor::LowerCenter:
            case engine::TextAnchor::LowerRight:
                y0 = box.y + box.h - size.y;
                break;
            default:
                break;
        }
        return {x0, y0};
    }

    // The text's ink must fit its own box, and inside the nearest control it labels it keeps the margin
    // from that control's edges.
    void check_text(size_t i, const engine::Text& t, const std::string& what, std::vector<std::string>& out) {
        const std::string shown = t.displayed_text();
        if (shown.find_first_not_of(" \n") == std::string::npos || t.color.a < 0.05f) return;
        const engine::UiNode& n = nodes_[i];
        const engine::RectF box = engine::bounds(n.layout.to_canvas, n.layout.rect);
        const engine::FontStyle font = t.font(1);
        const auto measure = [&](const std::string& line) { return fonts_.measure(line, font); };
        const engine::TextLayout laid =
            engine::layout_text({{shown, t.color}}, {box.w, box.h}, t.alignment, t.wrap, measure);
        const float slack = 1.5f;
        if (laid.size.x > box.w + slack || laid.size.y > box.h + slack + 0.2f * t.font_size) {
            std::ostringstream s;
            s << what << ": text " << path(i) << " \"" << shown << "\" (" << static_cast<int>(laid.size.x)
              << "x" << static_cast<int>(laid.size.y) << ") does not fit its box " << describe(box);
            out.push_back(s.str());
            return;
        }
        const engine::Vec2 ink = ink_origin(box, laid.size, t.alignment);
        const float x0 = ink.x;
        const float y0 = ink.y;
        const float x1 = x0 + laid.size.x;
        inks_.emplace_back(i, engine::RectF{x0, y0, laid.size.x, laid.size.y});
        // And it stays on the panel or pill drawn behind it: the nearest picture above it in the tree.
        for (int k = n.parent; k >= 0; k = nodes_[static_cast<size_t>(k)].parent) {
            const engine::UiNode& up = nodes_[static_cast<size_t>(k)];
            auto* picture = up.object->get_component<engine::Image>();
            if (!up.own_rect || !picture || !picture->enabled() || picture->color.a < 0.05f) continue;
            const engine::RectF p = engine::bounds(up.layout.to_canvas, up.layout.rect);
            if (x0 < p.x - slack || x1 > p.x + p.w + slack || y0 < p.y - slack ||
                y0 + laid.size.y > p.y + p.h + slack) {
                std::ostringstream s;
                s << what << ": text " << path(i) << " \"" << shown << "\" runs out of "
                  << path(static_cast<size_t>(k)) << " (ink " << describe({x0, y0, laid.size.x, laid.size.y})
                  << " on " << describe(p) << ")";
                out.push_back(s.str());
            }
            break;
        }
        for (int k = n.parent; k >= 0; k = nodes_[static_cast<size_t>(k)].parent) {
            const engine::UiNode& up = nodes_[static_cast<size_t>(k)];
            if (!up.own_rect || !is_control(up)) continue;
            const engine::RectF c = engine::bounds(up.layout.to_canvas, up.layout.rect);
            // A caption or value beside its control (a slider's) labels from outside: only a label
            // inside the control keeps the margin.
            if (!c.contains({box.x + box.w / 2, box.y + box.h / 2})) break;
            if (x0 < c.x + rules_.text_margin - slack || x1 > c.x + c.w - rules_.text_margin + slack) {
                std::ostringstream s;
                s << what << ": text " << path(i) << " \"" << shown << "\" comes within "
                  << rules_.text_margin << " of the edge of " << path(static_cast<size_t>(k)) << " (ink "
                  << static_cast<int>(x0) << ".." << static_cast<int>(x1) << " in " << describe(c) << ")";
                out.push_back(s.str());
            }
            break;
        }
    }

    LayoutRules rules_;
    engine::FontCache fonts_;
    std::vector<engine::UiNode> nodes_;
    std::vector<std::pair<size_t, engine::RectF>> inks_;  ///< each seen text's ink, in canvas units
};

}  // namespace testing_support
