#pragma once
// The library files that the installed-library list harness keeps at paths its
// seeds can name: a settings file holds full paths, and a harness's files lie in a
// work folder of its own whose name no seed knows. The harness holds each file open
// on a fixed descriptor, so "/proc/self/fd/<n>" names it in every process.

namespace fuzz {

// A footprint library of two footprints, one of them empty.
inline constexpr int kInstalledLibraryDescriptor = 200;
inline constexpr const char* kInstalledLibraryPath = "/proc/self/fd/200";
// A file that is no footprint library.
inline constexpr int kDamagedLibraryDescriptor = 201;
inline constexpr const char* kDamagedLibraryPath = "/proc/self/fd/201";

}  // namespace fuzz
