// The shop-over-hub frame's pixel operations at 960 x 640, each through the software renderer's
// own loops and through pixman, side by side: the full-window translucent dim, the opaque
// background copied as it is, a large translucent panel blended one texel to a pixel, and the
// hub's banners stretched down smoothly. Built only where pixman is installed (it is not one of the
// game's packages); run by hand from a release build: build/release/bench/pixman_compare_bench.
// pixman works on premultiplied pixels: its pictures are premultiplied once, outside the timing, as
// an upload would do; the destination is the same opaque surface. Each pixman benchmark also counts
// the pixels its result leaves more than 2 apart from ours ("apart").

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/render/sdl/software_blend.h"
#include "engine/render/sdl/software_stretch.h"

namespace {

using engine::Color4B;
namespace sw = engine::software;

constexpr int kWidth = 960, kHeight = 640;

// A picture of w x h straight-alpha ARGB texels; `alphaAt` gives each texel's alpha.
template <class F>
std::vector<std::uint32_t> picture(int w, int h, F alphaAt) {
    std::vector<std::uint32_t> texels(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint32_t a = alphaAt(x, y);
            texels[std::size_t(y) * w + x] = a << 24 | std::uint32_t((x * 7) & 0xff) << 16 |
                                              std::uint32_t((y * 5) & 0xff) << 8 | std::uint32_t((x + y) & 0xff);
        }
    }
    return texels;
}

std::vector<std::uint32_t> premultiplied(std::vector<std::uint32_t> texels) {
    for (std::uint32_t& p : texels) {
        const std::uint32_t a = p >> 24;
        auto times = [a](std::uint32_t c) { return (c * a + 127) / 255; };
        p = a << 24 | times((p >> 16) & 0xff) << 16 | times((p >> 8) & 0xff) << 8 | times(p & 0xff);
    }
    return texels;
}

// The frame's pictures: the opaque hub background, the shop's panel (opaque but for its clear
// rounded corners and a translucent rim), and a banner with a clear margin around its sign.
struct Pictures {
    std::vector<std::uint32_t> surface = picture(kWidth, kHeight, [](int, int) { return 255; });
    std::vector<std::uint32_t> background = picture(kWidth, kHeight, [](int, int) { return 255; });
    std::vector<std::uint32_t> panel = picture(930, 520, [](int x, int y) {
        const int edge = std::min(std::min(x, 929 - x), std::min(y, 519 - y));
        return edge < 6 ? 0 : edge < 14 ? 160 : 255;
    });
    std::vector<std::uint32_t> banner = picture(200, 80, [](int x, int y) {
        return (x < 10 || x >= 190 || y < 8 || y >= 72) ? 0 : 230;
    });
};

Pictures& pictures() {
    static Pictures shared;
    return shared;
}

sw::PixelRows rows(std::vector<std::uint32_t>& texels, int w, int h) { return {texels.data(), w, h, w}; }

pixman_image_t* image(std::vector<std::uint32_t>& texels, int w, int h) {
    return pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, texels.data(), w * 4);
}

// How many pixels of the surface one operation leaves more than 2 apart (in any channel) when
// drawn by each: the comparison with SDL's own path allows 2.
int pixelsApart(const std::function<void(sw::PixelRows)>& ours, const std::function<void(pixman_image_t*)>& theirs) {
    std::vector<std::uint32_t> mine = pictures().background, other = pictures().background;
    ours({mine.data(), kWidth, kHeight, kWidth});
    pixman_image_t* target = image(other, kWidth, kHeight);
    theirs(target);
    pixman_image_unref(target);
    int apart = 0;
    for (std::size_t i = 0; i < mine.size(); ++i) {
        for (int shift = 0; shift < 32; shift += 8) {
            if (std::abs(int((mine[i] >> shift) & 0xff) - int((other[i] >> shift) & 0xff)) > 2) {
                ++apart;
                break;
            }
        }
    }
    return apart;
}

constexpr Color4B kDim{0, 0, 0, 150};
constexpr Color4B kUntinted{255, 255, 255, 255};
constexpr int kBanners = 45;  // the hub's banners under the popup, at 0.7

// Where each banner stands: six to a row, 140 x 56 pixels each.
sw::PixelBox bannerBox(int i) { return {(i % 6) * 150, (i / 6) * 70, 140, 56}; }

void ourBanners(sw::PixelRows target) {
    Pictures& p = pictures();
    for (int i = 0; i < kBanners; ++i) {
        sw::stretch(rows(p.banner, 200, 80), {0, 0, 200, 80}, target, bannerBox(i), {0, 0, kWidth, kHeight}, kUntinted,
                    true, false);
    }
}

void BM_Ours_DimFill(benchmark::State& state) {
    Pictures& p = pictures();
    for (auto _ : state) sw::fill(rows(p.surface, kWidth, kHeight), {0, 0, kWidth, kHeight}, kDim);
}
BENCHMARK(BM_Ours_DimFill)->Unit(benchmark::kMicrosecond);

void BM_Pixman_DimFill(benchmark::State& state) {
    Pictures& p = pictures();
    pixman_image_t* target = image(p.surface, kWidth, kHeight);
    const pixman_color_t dim{0, 0, 0, std::uint16_t(kDim.a * 257)};  // premultiplied black
    const pixman_rectangle16_t whole{0, 0, kWidth, kHeight};
    for (auto _ : state) pixman_image_fill_rectangles(PIXMAN_OP_OVER, target, &dim, 1, &whole);
    pixman_image_unref(target);
    state.counters["apart"] = pixelsApart([](sw::PixelRows t) { sw::fill(t, {0, 0, kWidth, kHeight}, kDim); },
                                          [&](pixman_image_t* t) { pixman_image_fill_rectangles(PIXMAN_OP_OVER, t, &dim, 1, &whole); });
}
BENCHMARK(BM_Pixman_DimFill)->Unit(benchmark::kMicrosecond);

void BM_Ours_OpaqueCopy(benchmark::State& state) {
    Pictures& p = pictures();
    for (auto _ : state) {
        sw::copy(rows(p.background, kWidth, kHeight), {0, 0, kWidth, kHeight}, rows(p.surface, kWidth, kHeight), 0, 0,
                 {0, 0, kWidth, kHeight}, kUntinted, false, false, true);
    }
}
BENCHMARK(BM_Ours_OpaqueCopy)->Unit(benchmark::kMicrosecond);

void BM_Pixman_OpaqueCopy(benchmark::State& state) {
    Pictures& p = pictures();
    pixman_image_t* target = image(p.surface, kWidth, kHeight);
    pixman_image_t* source = image(p.background, kWidth, kHeight);
    for (auto _ : state) pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, target, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
    pixman_image_unref(source);
    pixman_image_unref(target);
}
BENCHMARK(BM_Pixman_OpaqueCopy)->Unit(benchmark::kMicrosecond);

// The translucent panel, one texel to a pixel, through our blend loop.
void ourPanel(sw::PixelRows target) {
    Pictures& p = pictures();
    sw::copy(rows(p.panel, 930, 520), {0, 0, 930, 520}, target, 15, 110, {0, 0, kWidth, kHeight}, kUntinted, false, false,
             false);
}

void BM_Ours_PanelBlend(benchmark::State& state) {
    Pictures& p = pictures();
    for (auto _ : state) ourPanel(rows(p.surface, kWidth, kHeight));
}
BENCHMARK(BM_Ours_PanelBlend)->Unit(benchmark::kMicrosecond);

void BM_Pixman_PanelBlend(benchmark::State& state) {
    Pictures& p = pictures();
    std::vector<std::uint32_t> panel = premultiplied(p.panel);
    pixman_image_t* target = image(p.surface, kWidth, kHeight);
    pixman_image_t* source = image(panel, 930, 520);
    auto pixmanPanel = [&](pixman_image_t* t) {
        pixman_image_composite32(PIXMAN_OP_OVER, source, nullptr, t, 0, 0, 0, 0, 15, 110, 930, 520);
    };
    for (auto _ : state) pixmanPanel(target);
    state.counters["apart"] = pixelsApart(ourPanel, pixmanPanel);
    pixman_image_unref(source);
    pixman_image_unref(target);
}
BENCHMARK(BM_Pixman_PanelBlend)->Unit(benchmark::kMicrosecond);

void BM_Ours_BannersScaled(benchmark::State& state) {
    Pictures& p = pictures();
    for (auto _ : state) ourBanners(rows(p.surface, kWidth, kHeight));
}
BENCHMARK(BM_Ours_BannersScaled)->Unit(benchmark::kMicrosecond);

void BM_Pixman_BannersScaled(benchmark::State& state) {
    Pictures& p = pictures();
    std::vector<std::uint32_t> banner = premultiplied(p.banner);
    pixman_image_t* target = image(p.surface, kWidth, kHeight);
    pixman_image_t* source = image(banner, 200, 80);
    pixman_transform_t scale;
    pixman_transform_init_scale(&scale, pixman_double_to_fixed(200.0 / 140.0), pixman_double_to_fixed(80.0 / 56.0));
    pixman_image_set_transform(source, &scale);
    pixman_image_set_filter(source, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    auto banners = [&](pixman_image_t* t) {
        for (int i = 0; i < kBanners; ++i) {
            const sw::PixelBox box = bannerBox(i);
            pixman_image_composite32(PIXMAN_OP_OVER, source, nullptr, t, 0, 0, 0, 0, box.x, box.y, box.width, box.height);
        }
    };
    for (auto _ : state) banners(target);
    state.counters["apart"] = pixelsApart(ourBanners,
        banners);
    pixman_image_unref(source);
    pixman_image_unref(target);
}
BENCHMARK(BM_Pixman_BannersScaled)->Unit(benchmark::kMicrosecond);

}  // namespace
