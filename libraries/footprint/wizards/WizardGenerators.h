#pragma once
// The footprint wizard's generators: each fills the footprint that the wizard run
// added (a new, empty footprint of the library) from its kind's parameter record,
// with pads, their pad stacks and the outline lines and arcs. A generator does
// nothing without a footprint; it trusts the parameter values, which the wizard
// pages have checked. Pad 1 stays where a new pad stands, at the origin.

#include "board/model/footprints/Footprint.h"

namespace fotrel {

class TFotrelDatabase;
class TWizardComp;

// The generator of the input's Kind (nothing for a kind outside 0..11).
void GenerateWizardFootprint(board::TFootprint* footprint, const TWizardComp& wizard);

// After a finished run: every line and arc on layer 69 "Top Overlay" and every
// circle too, circles made keep-out, lines, arcs, circles and pads numbered 1..n
// in list order; when another footprint of the library (any but the last) has the
// footprint's name ignoring case, the name gets "_" and the library's footprint
// count appended, once. Texts, rectangles and polygons are not touched.
void FinishWizardFootprint(TFotrelDatabase& library, board::TFootprint* footprint);

// What a wizard run does to the library once its pages are done. Finished: the
// generator of the input's kind fills the footprint the run added, which is then
// tidied (FinishWizardFootprint). Cancelled: that footprint is deleted and the
// ids above it close the gap. Either way the library is marked modified. The
// frame then fills its pad list and fits the view, or makes footprint 1 current.
void CompleteWizardRun(TFotrelDatabase& library, board::TFootprint* footprint, const TWizardComp& wizard,
                       bool finished);

// One generator per kind, in the order of the kind list.
void GenerateDIP(board::TFootprint* footprint, const TWizardComp& wizard);
void GenerateBGA(board::TFootprint* footprint, const TWizardComp& wizard);
void GenerateSBGA(board::TFootprint* footprint, const TWizardComp& wizard);
// Through hole when Mounting is "Through Hole" ignoring case, else surface mount.
void GenerateDiode(board::TFootprint* footprint, const TWizardComp& wizard);
// Through hole when Mounting is exactly "Through Hole", else surface mount.
void GenerateCapacitor(board::TFootprint* footprint, const TWizardComp& wizard);
void GenerateQUAD(board::TFootprint* footprint, const TWizardComp& wizard);
void GeneratePGA(board::TFootprint* footprint, const TWizardComp& wizard);
void GenerateSPGA(board::TFootprint* footprint, const TWizardComp& wizard);
void GenerateLCC(board::TFootprint* footprint, const TWizardComp& wizard);
void GenerateSOP(board::TFootprint* footprint, const TWizardComp& wizard);
// Through hole when Mounting is "Through Hole" ignoring case, else surface mount.
void GenerateResistor(board::TFootprint* footprint, const TWizardComp& wizard);
void GenerateEdgeConnector(board::TFootprint* footprint, const TWizardComp& wizard);

// The variants the kind generators choose between.
void GenerateDiodeThroughHole(board::TFootprint* footprint, const TWizardComp& wizard);
void GenerateDiodeSurfaceMount(board::TFootprint* footprint, const TWizardComp& wizard);
// The outline chosen by LeadStyle and OutlineGeometry, each compared exactly:
// "Axial", or "Radial" with "Circle", "Oval" or "Rectangle"; anything else makes
// nothing.
void GenerateCapacitorThroughHole(board::TFootprint* footprint, const TWizardComp& wizard);
void GenerateCapacitorAxial(board::TFootprint* footprint, const TWizardComp& wizard);
void GenerateCapacitorRadialCircle(board::TFootprint* footprint, const TWizardComp& wizard);
void GenerateCapacitorRadialOval(board::TFootprint* footprint, const TWizardComp& wizard);
void GenerateCapacitorRadialRectangle(board::TFootprint* footprint, const TWizardComp& wizard);
void GenerateCapacitorSurfaceMount(board::TFootprint* footprint, const TWizardComp& wizard);
void GenerateResistorThroughHole(board::TFootprint* footprint, const TWizardComp& wizard);
void GenerateResistorSurfaceMount(board::TFootprint* footprint, const TWizardComp& wizard);

}  // namespace fotrel
