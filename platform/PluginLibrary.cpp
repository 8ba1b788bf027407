#include "platform/PluginLibrary.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>

#include <utility>

#include "platform/ProgramFolder.h"

namespace platform {

namespace {
// Whether the loaded module needs Qt directly. Qt keeps pointers into the
// modules that use it (the type registry of QMetaType, among others) for the
// rest of the process, so such a module must never be unmapped.
bool NeedsQt(void* handle) {
  link_map* map = nullptr;
  if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr || map->l_ld == nullptr) return false;
  const char* strings = nullptr;
  for (const ElfW(Dyn)* d = map->l_ld; d->d_tag != DT_NULL; ++d)
    if (d->d_tag == DT_STRTAB) strings = reinterpret_cast<const char*>(d->d_un.d_ptr);
  if (strings == nullptr) return false;
  for (const ElfW(Dyn)* d = map->l_ld; d->d_tag != DT_NULL; ++d)
    if (d->d_tag == DT_NEEDED && std::strncmp(strings + d->d_un.d_val, "libQt6", 6) == 0) return true;
  return false;
}
}  // namespace

std::optional<PluginLibrary> PluginLibrary::Load(std::string_view name, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<PluginLibrary> {
    if (error) *error = why;
    return std::nullopt;
  };
  const std::string folder = ProgramFolder();
  const auto path = ResolveModulePath(name);
  const auto system = ResolvePath("System");
  // Only an absolute path inside System/ reaches dlopen: a bare name would be
  // looked up along the loader's path, a relative one in the working folder.
  if (folder.empty() || folder.front() != '/' || !path || !system || path->size() <= system->size() + 1 ||
      path->compare(0, system->size(), *system) != 0 || (*path)[system->size()] != '/')
    return fail("\"" + std::string(name) + "\" is no module of the program's System folder");
  void* handle = dlopen(path->c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    return fail(why ? why : "cannot load " + *path);
  }
  // A module that uses Qt stays mapped after it is freed (as the GNU toolchain's
  // unique symbols make it in any case).
  if (NeedsQt(handle)) dlopen(path->c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD | RTLD_NODELETE);
  return PluginLibrary(handle, *path);
}

PluginLibrary::PluginLibrary(PluginLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), path_(std::move(other.path_)) {}

PluginLibrary& PluginLibrary::operator=(PluginLibrary&& other) noexcept {
  if (this != &other) {
    if (handle_) dlclose(handle_);
    handle_ = std::exchange(other.handle_, nullptr);
    path_ = std::move(other.path_);
  }
  return *this;
}

PluginLibrary::~PluginLibrary() {
  if (handle_) dlclose(handle_);
}

void* PluginLibrary::Symbol(const char* name) const { return handle_ ? dlsym(handle_, name) : nullptr; }

}  // namespace platform
