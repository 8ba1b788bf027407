#include "platform/SysConf.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/CodePage936.h"
#include "platform/NumberText.h"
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

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// Bytes of the file that stand for no character load as U+FFFD, which the code
// page lacks and a save writes as '?'. No name may hold a '?', so a name holding
// U+FFFD would make the saved file one that no longer loads: there it becomes '_'.
std::string MendedName(std::string_view name) {
  std::string mended(name);
  for (std::size_t at = mended.find(kReplacementCharacter); at != std::string::npos;
       at = mended.find(kReplacementCharacter, at)) {
    mended.replace(at, kReplacementCharacter.size(), "_");
  }
  return mended;
}

bool HasReplacement(const char* name) {
  return std::string_view(name).find(kReplacementCharacter) != std::string_view::npos;
}

// Gives the parsed tree the form that a save and a new load give it, so that what
// the suite reads is what it keeps: names as above; the texts of an element that a
// comment or an instruction (which are not read) split, as one text; and no text of
// white space alone, which a load drops (it can come from character references).
class SavedForm : public pugi::xml_tree_walker {
 public:
  bool for_each(pugi::xml_node& node) override {
    if (HasReplacement(node.name())) node.set_name(MendedName(node.name()).c_str());
    for (pugi::xml_attribute attribute : node.attributes()) {
      if (HasReplacement(attribute.name())) attribute.set_name(MendedName(attribute.name()).c_str());
    }
    if (node.type() == pugi::node_element) elements_.push_back(node);
    return true;
  }

  void JoinTexts() {
    for (pugi::xml_node element : elements_) {
      for (pugi::xml_node child = element.first_child(); child;) {
        pugi::xml_node next = child.next_sibling();
        if (child.type() != pugi::node_pcdata) {
          child = next;
          continue;
        }
        std::string text = child.value();
        while (next && next.type() == pugi::node_pcdata) {
          text += next.value();
          const pugi::xml_node joined = next;
          next = next.next_sibling();
          element.remove_child(joined);
        }
        if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
          element.remove_child(child);
        } else {
          child.set_value(text.c_str());
        }
        child = next;
      }
    }
  }

 private:
  std::vector<pugi::xml_node> elements_;
};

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
  SavedForm form;
  parsed.traverse(form);
  form.JoinTexts();
  // The bytes are code page 936 whatever the file's declaration says, and a save
  // writes them so: the document takes the suite's own declaration. (A value of the
  // file's declaration could also end in a '?' that a save writes for a character
  // the code page lacks, and with a '>' after it end the declaration early.)
  for (pugi::xml_node child = parsed.first_child(); child;) {
    const pugi::xml_node next = child.next_sibling();
    if (child.type() == pugi::node_declaration) parsed.remove_child(child);
    child = next;
  }
  doc_.reset(parsed);
  AddDeclaration(doc_);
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

namespace {

// Layer colours of the default file, by element number 0 .. 72.
constexpr std::int32_t kDefaultLayerColors[] = {
    255,       16711935,  65535,     -16777212, -16777213, 32896,     12632256,  15780518,  8421376,   12639424,
    -16777205, -16777204, -16777186, -16777187, -16777188, -16777189, -16777190, -16777192, -16777193, -16777194,
    -16777195, -16777204, -16777203, -16777202, -16777201, -16777200, -16777199, -16777197, -16777197, -16777196,
    0,         128,       32768,     32896,     8388608,   8388736,   8421376,   8421504,   10789024,  15793151,
    15780518,  12632256,  16777215,  8421504,   12632256,  16776960,  16711935,  16711680,  65535,     255,
    65280,     -16777216, -16777215, -16777212, -16777213, -16777210, -16777209, -16777208, -16777207, -16777206,
    0,         128,       32768,     32896,     128,       8388736,   8388736,   16711935,  16711935,  32896,
    128,       2752767,   16711935};
constexpr std::uint32_t kDefaultLayerCount = std::size(kDefaultLayerColors);
static_assert(kDefaultLayerCount == 73);

void AddText(pugi::xml_node parent, const char* name, const std::string& text) {
  SetElementText(parent.append_child(name), text);
}

void AddLibrary(pugi::xml_node program, const std::filesystem::path& library) {
  AddText(program.append_child("libref"), "libpath", library.string());
}

// The display colours and switches of the board programs' elements, in order.
void AddSystemColor(pugi::xml_node program) {
  pugi::xml_node colors = program.append_child("SystemColor");
  const std::pair<const char*, const char*> kColors[] = {
      {"SigflyColor", "8421376"},          {"DRCErrorMarkersColor", "16711680"}, {"SelectionsColor", "16777215"},
      {"VisbleGrid1Color", "-16777212"},   {"VisbleGrid2Color", "-16777213"},    {"PadHoleColor", "15461320"},
      {"ViaHoleColor", "11599871"},        {"HightlightColor", "16777215"},      {"BoardLineColor", "-16777207"},
      {"BoardAreaColor", "0"},             {"SheetLineColor", "-16777186"},      {"SheetAreaColor", "-16777187"},
      {"WorkspaceStartColor", "8421504"},  {"WorkspaceEndColor", "-16777204"},   {"CopperColor", "255"},
      {"Sigflyshow", "True"},              {"DRCerrorMarkersshow", "True"},      {"VisbleGrid1show", "True"},
      {"VisbleGrid2show", "True"},         {"PadHoleshow", "True"},              {"ViaHoleshow", "True"},
      {"DesignatorShow", "True"},          {"CommentShow", "false"},             {"CopperColorEnable", "false"},
  };
  for (const auto& [name, text] : kColors) AddText(colors, name, text);
}

void AddLayerStack(pugi::xml_node program) {
  pugi::xml_node layers = program.append_child("LayerStack");
  for (std::uint32_t n = 0; n < kDefaultLayerCount; ++n)
    AddText(layers.append_child(("Layer" + std::to_string(n)).c_str()), "Color", IntToStr(DefaultLayerColor(n)));
}

// The folders of the program folder the default file names, each found on disk
// without regard to letter case ("library\" and "Library\" are one folder).
struct DefaultFolders {
  std::filesystem::path Library;
  std::filesystem::path Templates;
};

void WriteToldanDefaults(pugi::xml_node toldan, const DefaultFolders& folders) {
  AddText(toldan, "language", "english");
  AddText(toldan, "fullscreen", "False");
  AddText(toldan, "library", "True");
  AddText(toldan, "navigator", "True");
  AddText(toldan, "project", "True");
  AddText(toldan, "message", "True");
  AddText(toldan, "AssicReport", "True");
  AddLibrary(toldan, EntryIn(folders.Library, "Miscellaneous Devices.Symvar"));
  AddText(toldan, "SheetSize", "A4");
  AddText(toldan, "TemplateFileName", EntryIn(folders.Templates, "A4.Toldot").string());
}

void WriteSymvarDefaults(pugi::xml_node symvar, const DefaultFolders& folders) {
  AddText(symvar, "language", "english");
  AddText(symvar, "fullscreen", "false");
  AddLibrary(symvar, EntryIn(folders.Library, "Miscellaneous Devices.Symvar"));
}

void WriteBrevanDefaults(pugi::xml_node brevan, const DefaultFolders& folders) {
  AddText(brevan, "Language", "English");
  AddText(brevan, "defaultColorEnable", "false");
  AddLibrary(brevan, EntryIn(folders.Library, "Miscellaneous Devices.Fotrel"));
  pugi::xml_node options = brevan.append_child("pcbinidata");
  AddText(options, "CreateImportReport", "false");
  AddText(options, "displayPadsNet", "True");
  AddText(options, "displayViasNet", "false");
  AddText(options, "displayPadsNumber", "true");
  AddText(options, "DragScreen", "false");
  AddText(options, "mousecusorType", "1");
  AddSystemColor(brevan);
  AddLayerStack(brevan);
}

void WriteFotrelDefaults(pugi::xml_node fotrel, const DefaultFolders& folders) {
  AddText(fotrel, "Language", "English");
  AddText(fotrel, "defaultColorEnable", "false");
  AddLibrary(fotrel, EntryIn(folders.Library, "Miscellaneous Devices.Fotrel"));
  AddText(fotrel.append_child("pcbinidata"), "DragScreen", "false");
  AddSystemColor(fotrel);
  AddLayerStack(fotrel);
}

}  // namespace

std::int32_t DefaultLayerColor(std::uint32_t n) { return n < kDefaultLayerCount ? kDefaultLayerColors[n] : 16777215; }

const char* LanguageName(std::uint8_t language) { return kLanguageNames[language < 3 ? language : 0]; }

bool FindLanguage(std::string_view name, std::uint8_t& language) {
  const std::string cut = CutShortText(name, kLanguageNameLimit);
  for (std::uint8_t i = 0; i < 3; ++i) {
    if (SameText(cut, kLanguageNames[i])) {
      language = i;
      return true;
    }
  }
  return false;
}

bool WriteDefaultSysConf(const std::string& programFolder, std::string* error,
                         const std::function<void(SysConfDocument&)>& complete) {
  // The Library folder of a fresh program folder may not exist yet.
  const DefaultFolders folders{EntryIn(programFolder, "Library"), EntryIn(programFolder, "Templates")};
  std::error_code ignored;
  std::filesystem::create_directories(folders.Library, ignored);
  SysConfDocument doc;
  WriteToldanDefaults(doc.Element("toldan"), folders);
  WriteSymvarDefaults(doc.Element("symvar"), folders);
  WriteBrevanDefaults(doc.Element("brevan"), folders);
  WriteFotrelDefaults(doc.Element("fotrel"), folders);
  if (complete) complete(doc);
  return doc.Save(EntryIn(folders.Library, "SysConf.xml").string(), error);
}

}  // namespace platform
