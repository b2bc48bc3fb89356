/*
 * Rasterises text with SDL2_ttf and pastes it onto a Canvas. Fonts are opened on first use, one
 * per size, and kept until the painter is destroyed; the constructor opens size 16 as a trial that
 * decides ok(). Each successful draw also adds its box to drawn_.
 */
#include "tools/pictures/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>

namespace pictures {

TextPainter::TextPainter(std::string fontFile) : fontFile_(std::move(fontFile)) {
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "SDL_ttf: %s\n", TTF_GetError());
    return;
  }
  ok_ = font(16) != nullptr;
}

TextPainter::~TextPainter() {
  // Fonts must be closed while SDL_ttf is still running, so this precedes TTF_Quit.
  for (auto& [size, f] : fonts_) TTF_CloseFont(f);
  fonts_.clear();
  TTF_Quit();
}

TTF_Font* TextPainter::font(int size) {
  if (auto found = fonts_.find(size); found != fonts_.end()) return found->second;
  TTF_Font* f = TTF_OpenFont(fontFile_.c_str(), size);
  if (!f) {
    std::fprintf(stderr, "cannot open font %s: %s\n", fontFile_.c_str(), TTF_GetError());
    return nullptr;
  }
  fonts_[size] = f;
  return f;
}

bool TextPainter::draw(Canvas& canvas, const std::string& text, int x, int cy, int size, Colour colour,
                       Align align, int maxWidth) {
  if (!ok_ || text.empty()) return ok_;
  // Steps down one size at a time until the text fits. Size 6 is the floor and is drawn even when
  // too wide; a requested size below 6 draws nothing and returns false.
  for (; size >= 6; --size) {
    TTF_Font* f = font(size);
    if (!f) return false;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return false;
    if (maxWidth > 0 && w > maxWidth && size > 6) continue;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return false;
    const int left = align == Align::Centre ? x - rgba->w / 2 : x;
    drawn_.push_back({left, cy - rgba->h / 2, rgba->w, rgba->h});
    canvas.paste(static_cast<const std::uint8_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch, left,
                 cy - rgba->h / 2, colour);
    SDL_FreeSurface(rgba);
    return true;
  }
  return false;
}

}  // namespace pictures
