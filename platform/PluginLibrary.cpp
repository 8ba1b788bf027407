#include "platform/PluginLibrary.h"

#include <dlfcn.h>

#include <utility>

#include "platform/ProgramFolder.h"

namespace platform {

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
