#include "engine/platform/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

namespace tw::engine {
namespace {

void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

// Under AddressSanitizer video stays up until the process ends: shutting it down unloads the
// GL driver, and the leak report could then no longer name (and suppress) the driver's own leaks.
// (gcc says __SANITIZE_ADDRESS__; clang 14 only answers __has_feature.)
#if defined(__SANITIZE_ADDRESS__)
#define TW_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TW_UNDER_ASAN 1
#endif
#endif
void QuitVideo() {
#if !defined(TW_UNDER_ASAN)
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
#endif
}

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowDesc& desc, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    SetError(error, std::string("cannot open a display: ") + SDL_GetError());
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The renderer draws into its own framebuffers, so the window needs no depth or samples.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (desc.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (desc.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

  std::unique_ptr<Window> w(new Window());
  w->window_ = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, desc.width,
                                desc.height, flags);
  if (!w->window_) {
    SetError(error, std::string("cannot create a window: ") + SDL_GetError());
    QuitVideo();
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    SetError(error, std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError());
    return nullptr;  // the destructor closes the window
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  if (epoxy_gl_version() < 33) {
    SetError(error, "OpenGL 3.3 is not available (got " + std::to_string(epoxy_gl_version()) + ")");
    return nullptr;
  }
  w->fullscreen_ = desc.fullscreen;
  w->SetVsync(desc.vsync);
  spdlog::info("window: {}x{}, OpenGL {} ({}), {}", desc.width, desc.height,
               reinterpret_cast<const char*>(glGetString(GL_VERSION)),
               reinterpret_cast<const char*>(glGetString(GL_RENDERER)), w->SwapMode());
  return w;
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) {
    SDL_DestroyWindow(window_);
    QuitVideo();
  }
}

bool Window::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) quit_ = true;
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) ToggleFullscreen();
    // Listeners may add or remove listeners, so walk a copy.
    auto listeners = listeners_;
    for (auto& [id, listener] : listeners) listener(event);
  }
  return !quit_;
}

int Window::AddEventListener(EventListener listener) {
  int id = next_listener_id_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void Window::RemoveEventListener(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

glm::ivec2 Window::Size() const {
  glm::ivec2 size{0, 0};
  SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
  return size;
}

glm::ivec2 Window::WindowSize() const {
  glm::ivec2 size{0, 0};
  SDL_GetWindowSize(window_, &size.x, &size.y);
  return size;
}

void Window::SetFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    spdlog::warn("window: cannot switch fullscreen: {}", SDL_GetError());
    return;
  }
  fullscreen_ = on;
}

void Window::SetVsync(bool on) {
  // Adaptive vsync first: it tears instead of halving the frame rate on a late frame. Drivers
  // that refuse a mode (virtual displays refuse them all) are normal, so each refusal only
  // moves on to the next; the window's log line says what was kept.
  if (on && SDL_GL_SetSwapInterval(-1) == 0) {
    swap_mode_ = "adaptive vsync";
  } else if (on && SDL_GL_SetSwapInterval(1) == 0) {
    swap_mode_ = "vsync";
  } else if (SDL_GL_SetSwapInterval(0) == 0) {
    swap_mode_ = on ? "no vsync (the driver offers none)" : "no vsync";
  } else {
    swap_mode_ = "the driver's own swap interval (it takes none)";
  }
}

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

}  // namespace tw::engine
