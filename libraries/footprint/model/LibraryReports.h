#pragma once
// The footprint editor's text reports: the component report of the edited
// footprint (its objects counted per layer) and the library component rule check
// (duplicate pad names). Each is built as a text and written, with the library
// listing, to the same file in the user's report folder: the library's name with
// ".txt" added. A report is written atomically; an error leaves the old file.

#include <ctime>
#include <string>
#include <string_view>

#include "board/model/footprints/Footprint.h"

namespace fotrel {

class TFotrelDatabase;

// The writable folder the reports go to, ended by a separator:
// $XDG_DATA_HOME/Fotrel/Library/ (or ~/.local/share/Fotrel/Library/), created
// when missing, as the program folder may not be writable. Empty, with the reason
// in `error`, when there is no such folder and it cannot be made.
std::string UserReportFolder(std::string* error = nullptr);

// The report's file in a folder: folder + library name + ".txt".
std::string ReportPath(const TFotrelDatabase& library, std::string_view folder);

// The component report of the footprint at the given time: name, library, date
// and time, its box in whole display units ("Mil" or "mm"), then a row per layer
// code 1..73 holding any of its objects (every pad counts on layer code 1), a dash
// line and the "Total" row, which has no line ending.
std::string BuildComponentReport(TFotrelDatabase& library, board::TFootprint& footprint, const std::tm& when);
// The rule check of the whole library at the given time: the heading, four empty
// lines, the column titles and one line per duplicate pad name finding.
std::string BuildRuleCheckReport(const TFotrelDatabase& library, const std::tm& when);

// Each builds its report of now and writes it to ReportPath(library, folder).
// False, with the reason in `error`, when it cannot be written. The component
// report writes nothing for a nil footprint (false, `error` empty).
bool WriteComponentReport(TFotrelDatabase& library, board::TFootprint* footprint, std::string_view folder,
                          std::string* error = nullptr);
bool WriteRuleCheckReport(const TFotrelDatabase& library, std::string_view folder, std::string* error = nullptr);

}  // namespace fotrel
