#pragma once
// The user settings file "SysConf.xml" in the program folder's "Library\" folder:
// an XML 1.0 document in the GB2312 code page whose document element ("halvorn")
// holds one element per program ("toldan", "symvar", "brevan", "fotrel"). Every
// program side reads and writes its own element through this one class; texts in
// the tree are UTF-8, the file is code page 936.
//
// A missing or damaged file never stops a reader: Load leaves a document with the
// default elements and says why in Message(). Save writes the whole document to a
// temporary file and renames it over the old one, so the file is never half written.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace platform {

// The relative name of the settings file under the program folder.
inline constexpr std::string_view kSysConfRelativePath = "Library\\SysConf.xml";
inline constexpr std::string_view kSysConfRootName = "halvorn";

enum class SysConfState { Loaded, Missing, Damaged };

class SysConfDocument {
 public:
  // An empty document with the declaration and the default elements.
  SysConfDocument();

  // Reads the file. Missing or not well-formed: the document becomes the defaults,
  // State() says which and Message() names the file and the reason; the caller
  // decides whether to show it.
  SysConfState Load(const std::string& path);
  // Parses code page 936 bytes as a file's contents (Load without the file). A loaded
  // document holds what a save and a new load would give: the suite's declaration,
  // '_' in a name for bytes that stand for no character, the texts that a comment
  // split joined, no text of white space alone.
  SysConfState LoadFromBytes(std::string_view bytes, const std::string& pathForMessages);
  // Writes the document in code page 936, atomically. False (with the reason in
  // `error`) when the file cannot be written; the old file then stays as it was.
  bool Save(const std::string& path, std::string* error = nullptr) const;
  // The document's bytes as Save writes them.
  std::string ToBytes() const;

  SysConfState State() const { return state_; }
  const std::string& Message() const { return message_; }

  // The document element, whatever its name (readers do not test it).
  pugi::xml_node Root() const;
  // The root's child of that name, or an empty node.
  pugi::xml_node FindElement(std::string_view name) const;
  // The root's child of that name, appended when missing.
  pugi::xml_node Element(std::string_view name);

  // Back to the declaration, an empty "halvorn" and the program elements in the
  // default writer's order "toldan", "symvar", "brevan", "fotrel".
  void ResetToDefaults();

 private:
  pugi::xml_document doc_;
  SysConfState state_ = SysConfState::Missing;
  std::string message_;
};

// The child element of that name, appended when missing.
pugi::xml_node ChildElement(pugi::xml_node parent, std::string_view name);
// An element's text ("" for an empty node).
std::string ElementText(pugi::xml_node node);
// Sets an element's text, replacing the text it held.
void SetElementText(pugi::xml_node node, std::string_view text);

// The settings file of the program folder: "Library/SysConf.xml" under it, each
// name matched without regard to letter case as the suite's paths are.
std::string SysConfPath();
// The same under another folder.
std::string SysConfPathIn(const std::string& folder);

// Writes the default settings file under programFolder ("/.../" with its trailing
// separator) + "Library/SysConf.xml", replacing any file of that name: the elements
// "toldan", "symvar", "brevan" and "fotrel" in that order, each with the defaults of
// its program (the default libraries "Miscellaneous Devices.Symvar" and
// "Miscellaneous Devices.Fotrel" and the template "A4.Toldot" named by their paths
// under the program folder). A missing Library folder is created. `complete`, when
// given, adds to the document before the one save.
bool WriteDefaultSysConf(const std::string& programFolder, std::string* error = nullptr,
                         const std::function<void(SysConfDocument&)>& complete = {});

// The colour of the default file's layer element numbered n (0 .. 72, the board
// layer codes 1 .. 73): a colour value with red in the low byte, negative for a
// system colour (its index + 16777216). Any other number gives white (16777215).
std::int32_t DefaultLayerColor(std::uint32_t n);

// The interface languages by number, as the settings file names them.
inline constexpr const char* kLanguageNames[3] = {"English", "SimpleChinese", "TraditionalChinese"};
// The most bytes of a language name that are compared.
inline constexpr std::size_t kLanguageNameLimit = 32;
// The name of a language number; "English" for a number that names none.
const char* LanguageName(std::uint8_t language);
// The number of a language name, compared without regard to letter case on its
// first kLanguageNameLimit bytes. False, leaving `language` alone, for an unknown name.
bool FindLanguage(std::string_view name, std::uint8_t& language);

}  // namespace platform
