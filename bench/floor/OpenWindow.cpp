// open_window: the floor of a window's first frame. It does only what any
// windowed start does before its first frame is seen (SDL's video and sound,
// the mixer's device as the game opens it, a window with a GLES 3 context,
// one cleared frame swapped) and then closes them all, as the game does when
// it quits after one frame: the start benchmark times it to exit beside the
// game's --frames 1.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <GLES3/gl3.h>

#include <cstdio>

int main() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    return 1;
  }
  const bool sound = Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr,
                                         SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) == 0;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                        SDL_WINDOW_OPENGL);
  SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
  if (context == nullptr) {
    std::fprintf(stderr, "GL: %s\n", SDL_GetError());
    return 1;
  }
  glClearColor(0.1f, 0.4f, 0.2f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  SDL_GL_SwapWindow(window);
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  if (sound) Mix_CloseAudio();
  SDL_Quit();
  return 0;
}
