#include "platform/SysConf.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <sstream>
#include <system_error>

#include "platform/CodePage936.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordWriter.h"
#include "platform/Texts.h"

namespace platform {

namespace {

constexpr const char* kProgramElements[] = {"toldan", "symvar", "brevan", "fotrel"};

// The file keeps its GB2312 declaration; the tree is parsed from the UTF-8 form.
void AddDeclaration(pugi::xml_document& doc) {
  pugi::xml_node decl = doc.prepend_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "GB2312";
}

}  // namespace

SysConfDocument::SysConfDocument() { ResetToDefaults(); }

void SysConfDocument::ResetToDefaults() {
  doc_.reset();
  AddDeclaration(doc_);
  pugi::xml_node root = doc_.append_child(std::string(kSysConfRootName).c_str());
  for (const char* name : kProgramElements) root.append_child(name);
}

SysConfState SysConfDocument::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ResetToDefaults();
    state_ = SysConfState::Missing;
    message_ = "The settings file " + path + " does not exist; the default settings are used.";
    return state_;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    ResetToDefaults();
    state_ = SysConfState::Damaged;
    message_ = "The settings file " + path + " cannot be read; the default settings are used.";
    return state_;
  }
  return LoadFromBytes(bytes, path);
}

SysConfState SysConfDocument::LoadFromBytes(std::string_view bytes, const std::string& pathForMessages) {
  const std::string text = Cp936ToUtf8(bytes);
  pugi::xml_document parsed;
  const pugi::xml_parse_result result =
      parsed.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_declaration, pugi::encoding_utf8);
  if (!result || !parsed.document_element()) {
    ResetToDefaults();
    state_ = SysConfState::Damaged;
    std::ostringstream why;
    why << "The settings file " << pathForMessages << " is damaged (";
    if (result)
      why << "no document element";
    else
      why << result.description() << " at byte " << result.offset;
    why << "); the default settings are used.";
    message_ = why.str();
    return state_;
  }
  doc_.reset(parsed);
  // The declaration is rewritten on save in any case, so a file without one gets it.
  if (doc_.first_child().type() != pugi::node_declaration) AddDeclaration(doc_);
  state_ = SysConfState::Loaded;
  message_.clear();
  return state_;
}

std::string SysConfDocument::ToBytes() const {
  std::ostringstream out;
  doc_.save(out, "  ", pugi::format_default | pugi::format_no_declaration, pugi::encoding_utf8);
  // The declaration node of the tree is written by save itself (format_no_declaration
  // only stops pugixml from adding a second one).
  return Utf8ToCp936(out.str());
}

bool SysConfDocument::Save(const std::string& path, std::string* error) const {
  const std::string bytes = ToBytes();
  return SaveFileAtomic(path, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), error);
}

pugi::xml_node SysConfDocument::Root() const { return doc_.document_element(); }

pugi::xml_node SysConfDocument::FindElement(std::string_view name) const {
  return Root().child(std::string(name).c_str());
}

pugi::xml_node SysConfDocument::Element(std::string_view name) { return ChildElement(Root(), name); }

pugi::xml_node ChildElement(pugi::xml_node parent, std::string_view name) {
  if (!parent) return {};
  const std::string key(name);
  pugi::xml_node child = parent.child(key.c_str());
  return child ? child : parent.append_child(key.c_str());
}

std::string ElementText(pugi::xml_node node) { return node ? std::string(node.text().get()) : std::string(); }

void SetElementText(pugi::xml_node node, std::string_view text) {
  if (node) node.text().set(std::string(text).c_str());
}

namespace {

// The entry of `dir` named `name`: an exact match, else one without regard to
// letter case, else the name as given (where a new file would go).
std::filesystem::path EntryIn(const std::filesystem::path& dir, std::string_view name) {
  std::error_code ec;
  if (std::filesystem::exists(dir / name, ec)) return dir / name;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (SameText(entry.path().filename().string(), name)) return entry.path();
  return dir / name;
}

}  // namespace

std::string SysConfPath() { return SysConfPathIn(ProgramFolder()); }

std::string SysConfPathIn(const std::string& folder) {
  return EntryIn(EntryIn(folder, "Library"), "SysConf.xml").string();
}

bool WriteDefaultSysConf(const std::string& programFolder, std::string* error) {
  // The Library folder of a fresh program folder may not exist yet.
  const std::filesystem::path library = EntryIn(programFolder, "Library");
  std::error_code ignored;
  std::filesystem::create_directories(library, ignored);
  SysConfDocument doc;
  pugi::xml_node libref = doc.Element("brevan").append_child("libref");
  SetElementText(libref.append_child("libpath"), (library / "Miscellaneous Devices.Fotrel").string());
  return doc.Save(EntryIn(library, "SysConf.xml").string(), error);
}

}  // namespace platform
