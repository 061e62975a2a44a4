#include "content/Emoji.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <stdexcept>

namespace content {

namespace {

struct EmojiName {
  const char* name;
  std::vector<Uint32> glyphs;  // first one the font has wins
};

const std::vector<EmojiName>& Names() {
  static const std::vector<EmojiName> names = {
      {"emoji_potato", {0x1F954}},
      {"emoji_onion", {0x1F9C5}},
      {"emoji_garlic", {0x1F9C4}},
      {"emoji_chili", {0x1F336}},
      {"emoji_salt", {0x1F9C2}},
      {"emoji_peas", {0x1FADB, 0x1F7E2}},
      {"emoji_oil", {0x1FAD7, 0x1F6E2}},
      {"emoji_water", {0x1F4A7}},
      {"emoji_flour", {0x1F33E}},
      {"emoji_chicken", {0x1F357}},
      {"emoji_cheese", {0x1F9C0}},
      {"emoji_tomato", {0x1F345}},
      {"emoji_lemon", {0x1F34B}},
      {"emoji_herb", {0x1F33F}},
      {"emoji_carrot", {0x1F955}},
      {"emoji_corn", {0x1F33D}},
      {"emoji_sparkles", {0x2728}},
      {"emoji_star", {0x2B50}},
      {"emoji_heart", {0x2764}},
      {"emoji_cherry", {0x1F352}},
      {"emoji_strawberry", {0x1F353}},
      {"emoji_flower", {0x1F338}},
      {"emoji_butter", {0x1F9C8}},
      {"emoji_spice", {0x1FADA, 0x1F330}},
      {"emoji_lock", {0x1F512}},
      {"emoji_tv", {0x1F4FA}},
      {"emoji_drum", {0x1F941}},
      {"emoji_bell", {0x1F514}},
      {"emoji_music", {0x1F3B5}},
      {"emoji_vibration", {0x1F4F3}},
      {"emoji_trumpet", {0x1F3BA}},
      // the decoration step's garnish and drinks, and the celebration
      {"emoji_cucumber", {0x1F952}},
      {"emoji_milk", {0x1F95B}},
      {"emoji_juice", {0x1F9C3}},
      {"emoji_tea", {0x1F375}},
      {"emoji_cup", {0x1F964}},
      {"emoji_party", {0x1F389}},
      {"emoji_balloon", {0x1F388}},
      // For grown-ups: a grown-up on the parents' gate, the open padlock, the tutorial's bulb.
      {"emoji_family", {0x1F9D1}},
      {"emoji_unlock", {0x1F513}},
      {"emoji_bulb", {0x1F4A1}},
      // the tasting's happy face
      {"emoji_yum", {0x1F60B}},
  };
  return names;
}

Image FromSurface(SDL_Surface* src) {
  SDL_Surface* s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
  if (!s) throw std::runtime_error(std::string("emoji: ") + SDL_GetError());
  Image img(s->w, s->h);
  for (int y = 0; y < s->h; ++y)
    SDL_memcpy(img.Data() + static_cast<std::size_t>(y) * s->w * 4, static_cast<Uint8*>(s->pixels) + y * s->pitch,
               s->w * 4);
  SDL_FreeSurface(s);
  return img;
}

}  // namespace

EmojiSet RenderEmoji(const std::string& fontPath) {
  if (TTF_WasInit() == 0 && TTF_Init() != 0) throw std::runtime_error(std::string("emoji: ") + TTF_GetError());
  // The font holds bitmaps at one size; 109 picks them and every glyph is 136 x 128.
  TTF_Font* font = TTF_OpenFont(fontPath.c_str(), 109);
  if (!font) throw std::runtime_error("emoji: cannot open " + fontPath + ": " + TTF_GetError());
  EmojiSet set;
  for (const EmojiName& e : Names()) {
    SDL_Surface* glyph = nullptr;
    for (Uint32 cp : e.glyphs)
      if (TTF_GlyphIsProvided32(font, cp)) {
        // Blended, not shaded: the shaded call gives a paletted surface without colour.
        glyph = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
        if (glyph) break;
      }
    if (!glyph) {
      set.missing.push_back(e.name);
      continue;
    }
    set.sprites.push_back({e.name, FromSurface(glyph)});
    SDL_FreeSurface(glyph);
  }
  TTF_CloseFont(font);
  return set;
}

}  // namespace content
