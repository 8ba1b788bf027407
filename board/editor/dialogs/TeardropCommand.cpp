#include "board/editor/dialogs/TeardropCommand.h"

#include "board/editor/dialogs/TeardropOptionsDialog.h"
#include "board/model/check/ErrorSystem.h"
#include "board/model/document/Filesystem.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/tracks/Track.h"

namespace board {

namespace {

void MakeOnce(TBrevanDatabase& database, TErrorSystem& errors, std::uint8_t kind, std::uint8_t skipCheck,
              const TTeardropChoice& choice, double firstSize, double secondSize, std::uint8_t checkMode) {
  database.ClearTeardropFlags(0);
  TTearDropOptions options;
  options.Kind = kind;
  options.OnPads = choice.AllPads;
  options.Add = choice.Add;
  options.SelectedOnly = choice.SelectedOnly;
  options.OnVias = choice.AllVias;
  options.WidthFactor = firstSize;
  options.LengthFactor = secondSize;
  database.MakeTeardrops(options);
  if (choice.Add == 1 && skipCheck == 0) errors.CheckTeardrops(&database, checkMode);
}

}  // namespace

bool ShowTeardropOptions(TTeardropChoice& choice, std::string_view languageName, QWidget* owner) {
  choice = TTeardropChoice{};
  TFrmTeardropOptionsDialog dialog(owner);
  dialog.Init(choice.AllPads, choice.AllVias, languageName, choice.Add, choice.SelectedOnly);
  return dialog.exec() == QDialog::Accepted;
}

void ApplyTeardrops(TBrevanDatabase& database, TErrorSystem& errors, std::uint8_t mode, std::int32_t a,
                    std::int32_t b, std::uint8_t skipCheck, const TTeardropChoice& choice, double firstSize,
                    double secondSize) {
  if (mode != 0) {
    MakeOnce(database, errors, mode, skipCheck, choice, firstSize, secondSize, 0);
    return;
  }
  // Each round makes the teardrops afresh with a shorter second size; the fitting
  // then keeps those that fit. The steps of a round's inner count (A, A - 10, ...
  // while above 10) would all repeat one call with the same sizes on the state
  // they reset, so a round makes that call once when it has a step at all.
  if (a <= 10) return;
  for (std::int32_t outer = b; outer > 10; outer -= 10)
    MakeOnce(database, errors, kTearDropStraight, skipCheck, choice, a / 100.0, outer / 100.0, 1);
}

bool RunTeardropCommand(TFilesystem& settings, TBrevanDatabase& database, TErrorSystem& errors, QWidget* owner) {
  TTeardropChoice choice;
  if (!ShowTeardropOptions(choice, settings.GetLanguageName(), owner)) return false;
  const TPCBiniData& ini = settings.GetPCBiniData();
  const std::uint8_t mode = ini.GetTeardropStyle();
  const std::int32_t a = ini.GetTeardropWidthRatio();
  const std::int32_t b = ini.GetTeardropLengthRatio();
  const std::uint8_t skipCheck = ini.GetTeardropAutoAdjust() == 1 ? 0 : 1;
  ApplyTeardrops(database, errors, mode, a, b, skipCheck, choice, a / 100.0, b / 100.0);
  database.SetTeardropAttribute(ini.GetDisplayTeardrop());
  return true;
}

}  // namespace board
