/*
 * Plays an advert provider with nothing but a clock and one render overlay. Initialize starts the
 * loading wait, IsReady measures it, Show puts the card up, and OnFrameBegin takes it down and
 * starts the next wait. The stored values double as state: a non-empty game id means started, and
 * a non-zero overlay id means a card is up.
 */
#include "engine/platform/AdvertStandIn.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/core/Runtime.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/RenderService.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"

namespace tw::engine {

namespace {

constexpr glm::vec4 kBackdrop{0.06f, 0.07f, 0.10f, 0.92f};
constexpr glm::vec4 kCard{0.93f, 0.89f, 0.78f, 1.0f};
constexpr glm::vec4 kInk{0.20f, 0.16f, 0.10f, 1.0f};

// Centres the text on its measured width and puts the baseline half the ascent below the centre:
// an ascent of 20 around y 100 gives 110. Both are rounded so glyphs start on whole pixels.
void DrawText(DrawList2D& list, Font& font, int px, const std::string& text, glm::vec2 centre) {
  const std::vector<uint32_t> cps = TextLayout::Decode(text);
  float x = std::round(centre.x - TextLayout::Width(font, px, cps) / 2.0f);
  const float baseline = std::round(centre.y + font.Metrics(px).ascent / 2.0f);
  for (uint32_t cp : cps) {
    const Font::Glyph& g = font.GetGlyph(cp, px);
    // A glyph of zero width draws nothing, but the pen still advances past it.
    if (g.size.x > 0) {
      const glm::vec2 min(x + static_cast<float>(g.offset.x), baseline + static_cast<float>(g.offset.y));
      list.AddRect(min, min + glm::vec2(g.size), kInk, font.Atlas(), g.uv_min, g.uv_max);
    }
    x += g.advance;
  }
}

// The whole screen dimmed, with a card in the middle saying what it stands for.
void DrawCard(Renderer& r, glm::vec2 screen) {
  DrawList2D list;
  list.AddRect({0.0f, 0.0f}, screen, kBackdrop);
  // At 1920x1080 the fractions give 1152x486, which the cap cuts to 900x420; at 1000x600 the card
  // is 600x270.
  const glm::vec2 size = glm::min(glm::vec2(screen.x * 0.6f, screen.y * 0.45f), glm::vec2(900.0f, 420.0f));
  const glm::vec2 centre = screen / 2.0f;
  list.AddRect(centre - size / 2.0f, centre + size / 2.0f, kCard);
  // Without a default font the card still appears, only blank.
  if (Font* font = Font::Default(true)) {
    const int big = std::max(Font::kMinPixelSize, static_cast<int>(size.y * 0.22f));
    const int small = std::max(Font::kMinPixelSize, static_cast<int>(size.y * 0.08f));
    DrawText(list, *font, big, "Advert", centre - glm::vec2(0.0f, size.y * 0.1f));
    DrawText(list, *font, small, "a stand-in: this build shows no real adverts", centre + glm::vec2(0.0f, size.y * 0.22f));
  }
  r.DrawOverlay(list);
}

}  // namespace

AdvertStandIn::AdvertStandIn(Runtime& runtime, RenderService* render, double load_seconds)
    : runtime_(runtime), render_(render), load_seconds_(load_seconds) {}

// The render service may already be gone when the services are torn down; the card's drawing
// holds no reference to this object, so it is left to go with it.
AdvertStandIn::~AdvertStandIn() = default;

double AdvertStandIn::Now() const { return runtime_.time.unscaled_time; }

void AdvertStandIn::Initialize(const std::string& game_id) {
  // An empty id is ignored because emptiness is what marks the provider as not started.
  if (IsInitialized() || game_id.empty()) return;
  game_id_ = game_id;
  loading_since_ = Now();
  spdlog::info("advert: started with game id {}{}", game_id_, render_ ? "" : " (headless: no adverts)");
}

bool AdvertStandIn::IsReady() const {
  // Not ready while a card is up, so Show can never stack a second overlay and lose the first
  // one's id.
  return IsInitialized() && render_ && !IsShowing() && Now() - loading_since_ >= load_seconds_;
}

void AdvertStandIn::Show() {
  if (!IsReady()) return;
  ++shown_;
  shown_at_ = Now();
  spdlog::info("advert: showing the interstitial stand-in for {} s", kShowSeconds);
  // The size is copied into the callback, so a card already up keeps it when the window is
  // resized.
  const glm::vec2 screen(render_->Viewport());
  overlay_ = render_->AddOverlay([screen](Renderer& r) { DrawCard(r, screen); });
}

void AdvertStandIn::OnFrameBegin() {
  // The next wait counts from the removal, not from Show: with the default times, a card shown at
  // 40 s goes at about 41.5 s and the next is ready at about 71.5 s.
  if (IsShowing() && Now() - shown_at_ >= kShowSeconds) {
    Hide();
    loading_since_ = Now();
  }
}

void AdvertStandIn::Hide() {
  if (overlay_ == 0) return;
  if (render_) render_->RemoveOverlay(overlay_);
  overlay_ = 0;
}

}  // namespace tw::engine
