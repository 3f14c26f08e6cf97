/*
 * Ties the release of SDL, SDL_ttf and SDL_mixer objects, and of the libraries' initialisation, to
 * C++ scope. The handles are unique pointers, so ownership moves but is not shared, and an empty
 * handle calls no deleter. Declaration order matters to the owner: members are destroyed in
 * reverse, so what depends on a library or renderer belongs after it.
 */
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <memory>

namespace gf::sdl {

// Owning handles for SDL objects: each frees its object with the matching SDL call.
struct WindowDeleter {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
struct TextureDeleter {
  // A texture must be released before its renderer, because SDL_DestroyRenderer frees the
  // renderer's textures too.
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
struct FontDeleter {
  // Fonts have to be closed while SDL_ttf is still initialised, so before the TtfLibrary goes.
  void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
struct ChunkDeleter {
  void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};

using Window = std::unique_ptr<SDL_Window, WindowDeleter>;
using Renderer = std::unique_ptr<SDL_Renderer, RendererDeleter>;
using Texture = std::unique_ptr<SDL_Texture, TextureDeleter>;
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using Font = std::unique_ptr<TTF_Font, FontDeleter>;
using Chunk = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

// Holds one SDL subsystem initialised for its lifetime (SDL counts nested initialisations).
class Subsystem {
 public:
  // A failed start stores 0, so the destructor does not undo an initialisation that never
  // happened.
  explicit Subsystem(Uint32 flags) : flags_(SDL_InitSubSystem(flags) == 0 ? flags : 0) {}
  ~Subsystem() {
    if (flags_) SDL_QuitSubSystem(flags_);
  }
  // A copy would quit the subsystem a second time for one initialisation.
  Subsystem(const Subsystem&) = delete;
  Subsystem& operator=(const Subsystem&) = delete;
  bool Ok() const { return flags_ != 0; }

 private:
  Uint32 flags_;
};

// Holds SDL_ttf initialised for its lifetime.
class TtfLibrary {
 public:
  TtfLibrary() : ok_(TTF_Init() == 0) {}
  ~TtfLibrary() {
    if (ok_) TTF_Quit();
  }
  TtfLibrary(const TtfLibrary&) = delete;
  TtfLibrary& operator=(const TtfLibrary&) = delete;
  bool Ok() const { return ok_; }

 private:
  bool ok_;
};

}  // namespace gf::sdl
