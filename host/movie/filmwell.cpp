// The movie player library. It keeps the game's surface and window variables
// to draw into when a movie plays; a movie file it cannot open gives no movie.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "host/movie/movie_interface.h"

namespace {

struct Player {
  movie::Object object;
  void** primary = nullptr;
  void** back_buffer = nullptr;
  void** palette = nullptr;
  void** display = nullptr;
  void** window = nullptr;
  std::int32_t* width = nullptr;
  std::int32_t* height = nullptr;
  movie::MessageCallback message = nullptr;
  movie::FatalCallback fatal = nullptr;
};

struct Movie {
  movie::Object object;
  bool playing = false;
};

std::int32_t MovieRelease(movie::Object* self) {
  delete reinterpret_cast<Movie*>(self);
  return 0;
}

std::int32_t MoviePlay(movie::Object* self) {
  reinterpret_cast<Movie*>(self)->playing = true;
  return 0;
}

std::int32_t MovieFinished(movie::Object* self) {
  // A movie without pictures is over as soon as it starts.
  return reinterpret_cast<Movie*>(self)->playing ? 1 : 0;
}

std::int32_t MovieNothing(movie::Object*) { return 0; }

const movie::Slot* MovieOperations() {
  static movie::Slot table[movie::kMovieSlotCount];
  for (auto& slot : table) slot = reinterpret_cast<movie::Slot>(MovieNothing);
  table[movie::kMovieRelease] = reinterpret_cast<movie::Slot>(MovieRelease);
  table[movie::kMoviePlay] = reinterpret_cast<movie::Slot>(MoviePlay);
  table[movie::kMovieFinished] = reinterpret_cast<movie::Slot>(MovieFinished);
  return table;
}

std::string LocalPath(const char* path) {
  std::string local = path ? path : "";
  for (char& c : local)
    if (c == '\\') c = '/';
  return local;
}

void Release(movie::Object* self) { delete reinterpret_cast<Player*>(self); }

std::int32_t Initialise(movie::Object* self, void** primary, void** back_buffer, void** palette,
                        void** display, void** window, std::int32_t* width,
                        std::int32_t* height, movie::MessageCallback message,
                        movie::FatalCallback fatal) {
  Player* p = reinterpret_cast<Player*>(self);
  p->primary = primary;
  p->back_buffer = back_buffer;
  p->palette = palette;
  p->display = display;
  p->window = window;
  p->width = width;
  p->height = height;
  p->message = message;
  p->fatal = fatal;
  return 0;
}

// Only a regular file is a movie: a pipe nobody writes to, or a device,
// gives none, and looking never waits.
bool IsMovieFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  ::close(fd);
  return regular;
}

movie::Object* OpenMovie(movie::Object*, const char* path, std::uint32_t, std::uint32_t,
                         std::uint32_t, std::uint32_t, std::uint32_t) {
  if (!IsMovieFile(LocalPath(path))) return nullptr;
  Movie* m = new Movie;
  m->object.operations = MovieOperations();
  return &m->object;
}

const movie::Slot kInterfaceOperations[] = {
    reinterpret_cast<movie::Slot>(Release),
    reinterpret_cast<movie::Slot>(Initialise),
    reinterpret_cast<movie::Slot>(OpenMovie),
};

}  // namespace

extern "C" __attribute__((visibility("default"))) movie::Object* CreateAviInterface() {
  Player* p = new Player;
  p->object.operations = kInterfaceOperations;
  return &p->object;
}
