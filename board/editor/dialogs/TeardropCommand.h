#pragma once
// The teardrop command of a board: asks for the options, then adds or removes
// teardrops as they and the teardrop settings of the board user settings say,
// with the teardrop fitting of the rule check after an addition.
//
// Settings read (TPCBiniData): the teardrop style is the mode (0 tries a range of
// sizes, 1 straight, 2 arcs), the width ratio and the length ratio, in percent,
// are the values A and B of the two sizes A / 100 and B / 100, "Auto Adjust"
// asks for the fitting, and "Display Teardrop" is handed to the nets.

#include <cstdint>
#include <string_view>

#include "board/model/document/BrevanDatabase.h"

class QWidget;

namespace board {

class TErrorSystem;
class TFilesystem;

struct TTeardropChoice {
  std::uint8_t AllPads = 1;
  std::uint8_t AllVias = 1;
  std::uint8_t SelectedOnly = 0;
  std::uint8_t Add = 1;
};

// Shows "Teardrop Options" with the command's defaults; true on OK, the choice
// then holding what the user chose.
bool ShowTeardropOptions(TTeardropChoice& choice, std::string_view languageName, QWidget* owner = nullptr);

// Makes or removes the teardrops. The fitting runs after each addition when
// skipCheck is 0.
void ApplyTeardrops(TBrevanDatabase& database, TErrorSystem& errors, std::uint8_t mode, std::int32_t a,
                    std::int32_t b, std::uint8_t skipCheck, const TTeardropChoice& choice, double firstSize,
                    double secondSize);

// The whole command; true when the options were confirmed and the board changed
// as they say.
bool RunTeardropCommand(TFilesystem& settings, TBrevanDatabase& database, TErrorSystem& errors,
                        QWidget* owner = nullptr);

}  // namespace board
