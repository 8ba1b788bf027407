#pragma once
// The symbol editor's whole-document checks for the random user, written from the
// model's getters alone (none of the editor's routines): one text line per stored
// field of every component, part and object, to compare two states of a library;
// and what must hold of any library and of the frame that shows it. Test support,
// not a feature of the editor.
#include <string>
#include <vector>

namespace symvar {
class TImgSymvarFrame;
class TSymvarDataBase;
}  // namespace symvar

namespace symvar::testing {

// Every stored field of the library, its options, each component with its texts,
// parameters and footprints, each part and each object of a part (no ids, no
// selection, no file name: what a save keeps and an undo must give back). Objects
// of a part are sorted, so their order in the lists does not count; without
// `objects`, the library's structure alone (its settings, components and parts).
std::vector<std::string> SymbolLibraryLines(const TSymvarDataBase& library, bool objects = true);

// What is wrong with the library: ids met twice in a kind of a part, component ids
// not 1..n, part counts that disagree with the parts held, a current part that is
// not one of the component's, an object whose box is inverted or lies outside the
// world's limits. Empty when all holds.
std::vector<std::string> CheckSymbolLibrary(const TSymvarDataBase& library);

// What is wrong with the frame's references into its library: a current component
// or part that the library does not hold, a selected object that is not an object
// of the current part. Empty when all holds.
std::vector<std::string> CheckSymbolFrame(const TImgSymvarFrame& frame);

}  // namespace symvar::testing
