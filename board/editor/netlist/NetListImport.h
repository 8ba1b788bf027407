#pragma once
// The netlist import: a netlist file chosen by the user, binary or Protel text, is
// read, every component checked against the footprint libraries and every pin
// against the footprint of its component, and the result is built into a fresh,
// empty target database that the caller supplies and then merges into the open
// board. The board editor calls NetListDeal directly; the plug-in Nodrik exports
// the same routine with C linkage (plugins/reports/Nodrik.h).
//
// Every problem becomes a record of the import error log, which is written beside
// the netlist (ImportErrorLogPath, never the netlist's own name) and shown in the
// user's text editor. A netlist that cannot be read (damaged: the readers refuse it
// whole) or from which nothing could be imported is a failure: the target is left
// holding nothing, and the result tells the caller not to merge.

#include <cstdint>
#include <span>
#include <string>

#include "board/editor/netlist/NetListImportBuild.h"

namespace board {

class TComponentSystem;
class TFotrelDatabase;
class TNetSystem;

// The kinds of netlist, as the format byte gives them.
inline constexpr std::uint8_t kSelfNetListKind = 4;    // binary
inline constexpr std::uint8_t kProtelNetListKind = 6;  // Protel text

// The open dialog's filter.
inline constexpr const char* kNetListFileFilter =
    "Net Binary  File(*.net)|*.net|Net Protel Ascii   File(*.net)|*.net";

// The question the frame asks before an import, in a Yes/No box.
inline constexpr const char* kMatchByDesignatorQuestion =
    "Do you want to try and match the remaining \n"
    "components using their designators?\n"
    "Choose Yes to match remaining Components by designator.\n"
    "Choose No to leave out the components without a footprint.";

// The binary kind when one of the first 40960 bytes is a zero byte, else the text
// kind; the name of the file plays no part.
std::uint8_t DetectNetListKind(std::span<const std::uint8_t> bytes);

// Asks kMatchByDesignatorQuestion through the message-box interface: 1 for Yes.
std::uint8_t AskMatchByDesignator();

// Shows the open dialog (platform/FileDialog.h) and imports the chosen file:
// 1 when a netlist was read and something of it was built into the target, 0 when
// the dialog was cancelled, the file does not exist or cannot be read, the netlist
// was refused as damaged, nothing of it could be imported, or its error log could
// not be written. `format` is set to the kind once the file was read; the target
// (library, components, nets; the component and net systems emptied to their
// placeholder and "No Net" first) is changed only after that, and on a failure holds
// no imported component or net. `libraries` are searched in their order; `openBoard`
// is the component system of the open board, which matching by designator
// (`matchByDesignator` 1) consults. `owner` is the owner window; the dialogs and
// boxes are shown over the windows of their handlers.
std::int32_t NetListDeal(void* owner, std::uint8_t& format, TFotrelDatabase* library, TComponentSystem* components,
                         TNetSystem* nets, const TFootprintLibraries* libraries, const TComponentSystem* openBoard,
                         std::uint8_t matchByDesignator);

}  // namespace board
