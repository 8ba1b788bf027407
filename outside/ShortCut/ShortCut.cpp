/*
 * Builds the text of a desktop entry in memory and then puts it on disk in one go. CreateShortcut
 * drives the rest: it derives the name and icon from the target path, checks that the values are
 * UTF-8, and passes each variable value through an escaping helper before appending its line.
 * Nothing is written until the whole text is ready. The functions share no state, and failures
 * come back as false with an optional message.
 */
#include "outside/ShortCut/ShortCut.h"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/AtomicFileWriter.h"
#include "platform/CodePage936.h"

namespace shortcut {

namespace {

// Steps from sequence to sequence; a length of 0 marks bytes that form no valid sequence. Empty
// text passes, so a missing icon or MIME list does not block the entry.
bool IsUtf8(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t length =
        platform::Utf8SequenceLength(reinterpret_cast<const unsigned char*>(text.data()) + pos, text.size() - pos);
    if (length == 0) return false;
    pos += length;
  }
  return true;
}

}  // namespace

// Escaping line breaks keeps a value on its own line, so a newline in a folder name cannot start
// another key. A ';' passes unchanged, which keeps the MIME list's separators.
std::string EscapeEntryString(std::string_view value) {
  std::string out;
  for (const char c : value) switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  return out;
}

std::string QuoteExecArgument(std::string_view argument) {
  // First the Exec key's own quoting, then the string escaping every value gets;
  // a '%' that is no field code is written "%%".
  std::string quoted = "\"";
  // The two passes multiply backslashes: one in the argument becomes two here and four after
  // EscapeEntryString, and a$b ends up as "a\\$b".
  for (const char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
  }
  quoted += '"';
  std::string out;
  for (const char c : EscapeEntryString(quoted)) {
    if (c == '%') out += '%';
    out += c;
  }
  return out;
}

std::string FindProgramIcon(const std::string& target) {
  const std::filesystem::path path(target);
  const std::filesystem::path folder = path.parent_path();
  const std::string name = path.stem().string();
  static constexpr std::array<const char*, 3> kExtensions{".png", ".svg", ".xpm"};
  for (const std::filesystem::path& where : {folder, folder / "Images"})
    for (const char* extension : kExtensions) {
      const std::filesystem::path candidate = where / (name + extension);
      // With the error code overload, a folder that cannot be examined counts as having no icon
      // instead of throwing.
      std::error_code error;
      if (std::filesystem::is_regular_file(candidate, error)) return candidate.string();
    }
  return {};
}

bool CreateShortcut(const std::string& target, const std::string& linkFile, const std::string& workingFolder,
                    std::string_view mimeTypes, std::string* error) {
  const std::string name = std::filesystem::path(target).stem().string();
  const std::string icon = FindProgramIcon(target);
  if (!IsUtf8(target) || !IsUtf8(workingFolder) || !IsUtf8(icon) || !IsUtf8(mimeTypes)) {
    if (error) *error = "a path of the entry is not UTF-8";
    return false;
  }
  std::string text = "[Desktop Entry]\n";
  text += "Type=Application\n";
  text += "Version=1.4\n";
  text += "Name=" + EscapeEntryString(name.empty() ? target : name) + "\n";
  // The target is always quoted (blanks and reserved characters are common in
  // folder names); the file to open follows as one argument.
  text += "Exec=" + QuoteExecArgument(target) + " %f\n";
  if (!workingFolder.empty()) text += "Path=" + EscapeEntryString(workingFolder) + "\n";
  if (!icon.empty()) text += "Icon=" + EscapeEntryString(icon) + "\n";
  text += "Terminal=false\n";
  if (!mimeTypes.empty()) text += "MimeType=" + EscapeEntryString(mimeTypes) + "\n";

  platform::AtomicFileWriter writer;
  if (!writer.Open(linkFile) || !writer.Write(std::string_view(text))) {
    if (error) *error = writer.Error();
    return false;
  }
  if (!writer.Commit()) {
    if (error) *error = writer.Error();
    return false;
  }
  // The mode is set on the final path, so this has to follow Commit; if it fails, the entry is
  // already in place although false is returned.
  if (chmod(linkFile.c_str(), 0755) != 0) {
    if (error) *error = std::string("cannot make the entry executable: ") + std::generic_category().message(errno);
    return false;
  }
  return true;
}

}  // namespace shortcut
