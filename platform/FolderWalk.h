#pragma once
// The walk of a folder tree that the library searches share: depth first, each
// sub-folder walked where its folder's listing gives it, and each real folder
// walked once however many paths lead to it, so that a link back to a folder
// above, or links that lead to each other, end instead of walking for ever.

#include <functional>
#include <string>

namespace platform {

// Hands `file` the path of every plain file below `folder` (the folder as given,
// then a '/' unless it ends in one, then the entry's name), links followed;
// devices, pipes and sockets, and names that are "." or ".." once trimmed of
// blanks, are passed over. `keepGoing` is asked before each entry. False when
// `keepGoing` or `file` answered false (the walk ends there); a folder that is
// missing or cannot be listed gives nothing.
bool WalkFolderTree(const std::string& folder, const std::function<bool()>& keepGoing,
                    const std::function<bool(const std::string& path)>& file);

}  // namespace platform
