// The installer's read-me texts as bytes on the media: UTF-8 taken as it is, any
// other bytes read as code page 936. Whatever the file holds, the page shows
// well-formed UTF-8, and a well-formed UTF-8 file unchanged (a byte order mark at
// its start is not shown).
#include <QString>
#include <string>

#include "fuzz/InputFile.h"
#include "install/setup/AcceptDialog.h"

namespace {

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates,
// nothing past U+10FFFF).
bool WellFormedUtf8(const std::string& text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = p[i];
    std::size_t length = 0;
    std::uint32_t point = 0, least = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      length = 2, point = c & 0x1F, least = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      length = 3, point = c & 0x0F, least = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      length = 4, point = c & 0x07, least = 0x10000;
    } else {
      return false;
    }
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) return false;
      point = (point << 6) | (p[i + k] & 0x3F);
    }
    if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::WriteInputFile({data, size}, "ReadMe.txt");
  std::string text;
  fuzz::Check(setup::TAcceptProtelFrm::LoadReadMe(path, text), "a read-me on disk was not read");
  fuzz::Check(WellFormedUtf8(text), "the read-me's text is no well-formed UTF-8");
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  if (WellFormedUtf8(bytes)) fuzz::Check(text == bytes, "a UTF-8 read-me was changed");
  // The page shows the text as read, a leading byte order mark not shown.
  const std::string shown = text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
  fuzz::Check(QString::fromStdString(text).toStdString() == shown, "the page shows other text than it read");
  return 0;
}
