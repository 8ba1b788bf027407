#pragma once
// The small symbol library the suite ships: what a first start places parts from,
// and what the start line and the display tests open.

#include <cstdint>

namespace symvar {

class TSymvarDataBase;

// The editor's own pin length (300 mil): a pin's number, drawn at the middle of the
// pin, then stands clear of the hot mark at its electrical end and of the input or
// output arrow at the body.
inline constexpr std::int32_t kSamplePinLength = 3000000;

// Adds "NAND2" (a body, two inputs and an output), "RES" and "U74" of three parts,
// each with a designator prefix ("U?", "R?"), so that Annotate numbers the placed
// parts, and a comment naming the part; every pin `pinLength` long, pointing out of
// its body. The texts are placed as the editor places them before a save (each
// component showing its first part, designator and comment beside it), so that the
// library opened and saved unedited is written the same.
void FillSampleLibrary(TSymvarDataBase& library, std::int32_t pinLength = kSamplePinLength);

}  // namespace symvar
