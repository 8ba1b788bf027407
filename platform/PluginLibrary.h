#pragma once
// A plug-in library loaded at the moment of use, from System/ of the program
// folder only ("System\Welmar.dll" is System/Welmar.so), never from the working
// folder or the loader's search path.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

class PluginLibrary {
 public:
  // Loads the module the suite names `name` ("System\Kelvane.dll"). nullopt, with
  // `error` when given, when the name leaves System/ or the module cannot be loaded.
  static std::optional<PluginLibrary> Load(std::string_view name, std::string* error = nullptr);

  PluginLibrary(PluginLibrary&& other) noexcept;
  PluginLibrary& operator=(PluginLibrary&& other) noexcept;
  PluginLibrary(const PluginLibrary&) = delete;
  PluginLibrary& operator=(const PluginLibrary&) = delete;
  ~PluginLibrary();  // frees the library

  // The export `name` (extern "C"), or nullptr.
  void* Symbol(const char* name) const;
  template <class Function>
  Function* Find(const char* name) const {
    return reinterpret_cast<Function*>(Symbol(name));
  }
  const std::string& Path() const { return path_; }

 private:
  PluginLibrary(void* handle, std::string path) : handle_(handle), path_(std::move(path)) {}
  void* handle_ = nullptr;
  std::string path_;
};

}  // namespace platform
