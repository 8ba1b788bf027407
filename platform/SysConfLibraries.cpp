/*
 * Reads and replaces the list of library paths under the "libref" element of one program in the
 * settings file. Both directions load the whole document through SysConfDocument, and the writer
 * changes that one list and saves everything else back with it. Problems with the file are shown
 * to the user here.
 */
#include "platform/SysConfLibraries.h"

#include <filesystem>

#include "platform/MessageBox.h"
#include "platform/SysConf.h"

namespace platform {

LibraryRef SplitLibraryRef(std::string_view path) {
  // The separator stays with the folder, so the two parts joined give the path back: "a/b\c.x"
  // splits into "a/b\" and "c.x".
  const std::size_t cut = path.find_last_of("/\\");
  if (cut == std::string_view::npos) return {std::string(), std::string(path)};
  return {std::string(path.substr(0, cut + 1)), std::string(path.substr(cut + 1))};
}

std::vector<std::string> ReadLibraryRefs(const std::string& path, std::string_view element) {
  std::vector<std::string> paths;
  std::error_code missing;
  // A file that does not exist gives an empty list without a message; only one that fails to load
  // is reported.
  if (!std::filesystem::is_regular_file(path, missing)) return paths;
  SysConfDocument doc;
  if (doc.Load(path) != SysConfState::Loaded) {
    ShowMessage(doc.Message());
    return paths;
  }
  const pugi::xml_node libref = doc.FindElement(element).child("libref");
  for (pugi::xml_node child = libref.first_child(); child; child = child.next_sibling())
    if (child.type() == pugi::node_element) paths.push_back(ElementText(child));
  return paths;
}

bool WriteLibraryRefs(const std::string& path, std::string_view element, const std::vector<std::string>& paths,
                      bool create) {
  SysConfDocument doc;
  // After a failed load the document holds only defaults, and saving it would replace the user's
  // other settings.
  if (doc.Load(path) != SysConfState::Loaded) {
    ShowMessage(doc.Message() + " The installed libraries were not saved.");
    return false;
  }
  pugi::xml_node libref;
  if (create) {
    libref = ChildElement(doc.Element(element), "libref");
  } else {
    libref = doc.FindElement(element).child("libref");
    // Without `create`, a missing list counts as success and the file is not touched.
    if (!libref) return true;
  }
  while (pugi::xml_node child = libref.first_child()) libref.remove_child(child);
  for (const std::string& library : paths) SetElementText(libref.append_child("libpath"), library);
  std::string error;
  if (!doc.Save(path, &error)) {
    ShowMessage("The settings file " + path + " cannot be written: " + error);
    return false;
  }
  return true;
}

}  // namespace platform
