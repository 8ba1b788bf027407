// The PDF page of the 5,000-component, 20,000-wire sheet as File > CreatePDF
// writes it: the sheet fitted into a 1200 x 700 window, drawn onto one page and
// the document written; and the drawing alone, without the file.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "bench/SchWiredSheet.h"
#include "output/PDF.h"
#include "schematic/editor/print/SchPDF.h"
#include "schematic/model/SchPCBView.h"
#include "schematic/model/ToldanDataBase.h"

namespace {

using namespace schematic;

// The sheet box has to be computed after the filling and before SetViewArea, which takes its four
// edges from it.
struct TWiredPage {
  TToldanDataBase Sheet;
  TSchPCBView View;
  TWiredPage() {
    bench::FillWiredSheet(Sheet, 5000, 20000);
    Sheet.ComputeSheetBox();
    View.Init(1200, 700);
    View.SetViewArea(Sheet.GetSheetLeft(), Sheet.GetSheetTop(), Sheet.GetSheetRight(), Sheet.GetSheetBottom());
    View.SetClientSize(1200, 700);
  }
};

// Built on the first call and shared by both benchmarks, which call it ahead of their loops so
// that filling the sheet isn't timed.
TWiredPage& Wired() {
  static TWiredPage page;
  return page;
}

void BM_WiredSheetPdfFile(benchmark::State& state) {
  TWiredPage& wired = Wired();
  const std::string file = (std::filesystem::temp_directory_path() / "sch_pdf_bench.pdf").string();
  for (auto _ : state) {
    // A new document for each pass, so items of an earlier page don't add to the next; the file
    // name stays the same.
    output::TPDF pdf;
    pdf.FileName = file;
    pdf.OpenFile();
    pdf.WriteHeader();
    TSchPDF(*pdf.AddPage("Wired"), wired.View, wired.Sheet).DrawSheet();
    pdf.EndDoc();
  }
  // Read after the loop, so it is the size left by the last pass; file_size throws if no file was
  // written.
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
  std::filesystem::remove(file);
}
BENCHMARK(BM_WiredSheetPdfFile)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// No file name is set and neither OpenFile nor EndDoc is called, so the difference from the
// benchmark above is the cost of producing the file.
void BM_WiredSheetPdfDrawing(benchmark::State& state) {
  TWiredPage& wired = Wired();
  for (auto _ : state) {
    output::TPDF pdf;
    output::TPDFPage* page = pdf.AddPage("Wired");
    TSchPDF(*page, wired.View, wired.Sheet).DrawSheet();
    benchmark::DoNotOptimize(page->GetItemCount());
    // Set inside the loop because page comes from pdf, which is destroyed when the pass ends.
    state.counters["items"] = static_cast<double>(page->GetItemCount());
  }
}
BENCHMARK(BM_WiredSheetPdfDrawing)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
