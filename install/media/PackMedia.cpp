// The build's packer of the install media:
//   pack_media <program folder> <media folder> <state file> [--program <path>]... [--file <path>]...
// Exit code 0 when the media is laid out, 1 with the reason on standard error.
#include <cstdio>
#include <cstring>
#include <string>

#include "install/media/MediaLayout.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s <program folder> <media folder> <state file> [--program <path>]... [--file <path>]...\n",
                 argv[0]);
    return 1;
  }
  media::MediaSources sources{argv[1], argv[2], argv[3], {}, {}};
  for (int i = 4; i < argc; i += 2) {
    if (i + 1 >= argc || (std::strcmp(argv[i], "--program") != 0 && std::strcmp(argv[i], "--file") != 0)) {
      std::fprintf(stderr, "%s: unexpected argument %s\n", argv[0], argv[i]);
      return 1;
    }
    (std::strcmp(argv[i], "--program") == 0 ? sources.Programs : sources.Files).emplace_back(argv[i + 1]);
  }
  std::string error;
  if (!media::LayOutMedia(sources, &error)) {
    std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
    return 1;
  }
  return 0;
}
