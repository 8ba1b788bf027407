/*
 * Turns Gerber text into lists of flashes, strokes, arcs and regions that tests can compare.
 * ReadGerber cuts the text into percent blocks, which go to Extended, and star-ended words, which
 * go to Word and from there to Coordinates. All three work on the state of one TReader, so
 * commands must arrive in file order. Broken drawing rules are collected as faults while reading
 * goes on. SelfCrossings works apart from the reader, on a finished contour.
 */
#include "board/editor/outputs/tests/GerberTestReader.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace board::testing {

namespace {

// Gerber state is modal: the mode, aperture, polarity, position and last operation stay in force
// until a later command changes them, so they live here between words.
struct TReader {
  TGerberImage Image;
  char Zeros = 'L';
  int Decimals = 4;
  bool Millimetres = false;
  int Mode = 0;  // 0 none yet, 1 linear, 2 clockwise, 3 counter-clockwise
  bool MultiQuadrant = false;
  int Aperture = 0;
  int LastD = 0;
  bool InRegion = false;
  bool Clear = false;
  TPoint At{0, 0};
  TReadRegion Contour;

  int IntegerCount = 2;

  // A coordinate number in board units: with trailing zeros left out the digits
  // stand from the left of the format's integer and decimal places, else from
  // the right.
  std::int32_t Units(std::string d) const {
    bool negative = false;
    // The sign comes off first, so that it is not counted as a digit when zeros are added.
    if (!d.empty() && (d[0] == '-' || d[0] == '+')) {
      negative = d[0] == '-';
      d.erase(0, 1);
    }
    if (d.empty()) d = "0";
    // With format 2:4 and trailing zeros left out, "005" is padded to "005000", which is 0.5 inch
    // or 5000000 units. Without the padding it would read as 0.0005 inch.
    if (Zeros == 'T')
      while (static_cast<int>(d.size()) < IntegerCount + Decimals) d += '0';
    const double value = std::stod(d) / std::pow(10.0, Decimals);
    const double units = Millimetres ? value / 25.4 * 1e7 : value * 1e7;
    return static_cast<std::int32_t>(std::llround(negative ? -units : units));
  }

  void Fault(const std::string& what) { Image.Faults.push_back(what); }

  // Runs at a D02 inside a region and at G37. A contour of fewer than two points, such as a lone
  // move, is dropped without a fault; a faulty longer one is still stored.
  void EndContour() {
    if (Contour.Points.size() >= 2) {
      if (!(Contour.Points.front() == Contour.Points.back())) Fault("a region contour that is not closed");
      // The closing point repeats the first, so a triangle has four points.
      if (Contour.Points.size() < 4) Fault("a region contour of fewer than three edges");
      Contour.Clear = Clear;
      Image.Regions.push_back(Contour);
    }
    Contour = {};
  }

  // The body keeps its final '*', which the polarity comparisons and the search for the end of a
  // macro name rely on.
  void Extended(const std::string& body) {
    // One or more commands ended by '*'.
    if (body.rfind("FS", 0) == 0) {
      // For "FSTAX24Y24*" this reads 'T', then 2 integer and 4 decimal places after the X. The Y
      // digits are not read, so both axes use the X format.
      Zeros = body[2];
      const std::size_t x = body.find('X');
      IntegerCount = body[x + 1] - '0';
      Decimals = body[x + 2] - '0';
    } else if (body.rfind("MO", 0) == 0) {
      Millimetres = body.substr(2, 2) == "MM";
    } else if (body.rfind("AD", 0) == 0) {
      // Index 3 skips "ADD". In "ADD10C,0.01*" the number is 10, the name "C" and the diameter
      // 100000 units; stod stops at the '*'.
      std::size_t i = 3;
      int d = 0;
      while (i < body.size() && std::isdigit(static_cast<unsigned char>(body[i]))) d = d * 10 + (body[i++] - '0');
      TReadAperture a;
      const std::size_t comma = body.find(',', i);
      const std::string name = body.substr(i, comma == std::string::npos ? body.find('*', i) - i : comma - i);
      const auto length = [&](const std::string& t) {
        const double v = std::stod(t);
        return static_cast<std::int64_t>(std::llround(Millimetres ? v / 25.4 * 1e7 : v * 1e7));
      };
      if (name == "C") {
        a.Shape = 'C';
        a.X = a.Y = length(body.substr(comma + 1));
      } else if (name == "R" || name == "O") {
        a.Shape = name[0];
        const std::size_t cross = body.find('X', comma);
        a.X = length(body.substr(comma + 1, cross - comma - 1));
        a.Y = length(body.substr(cross + 1));
      } else {
        a.Shape = 'M';
      }
      Image.Apertures[d] = a;
    } else if (body == "LPD*") {
      Clear = false;
    } else if (body == "LPC*") {
      Clear = true;
    }
  }

  void Word(std::string w) {
    std::string clean;
    for (char c : w)
      if (c != '\r' && c != '\n') clean += c;
    w = clean;
    if (w.empty()) {
      // A lone '*' has no letters, so Coordinates repeats the last operation at the current point.
      Coordinates("");
      return;
    }
    if (w.rfind("G04", 0) == 0 || w == "M02" || w == "M00") return;
    std::size_t i = 0;
    // G codes may stand before other data in one word: "G54D10" passes "D10" on to Coordinates.
    while (i < w.size() && w[i] == 'G') {
      std::size_t j = i + 1;
      int g = 0;
      while (j < w.size() && std::isdigit(static_cast<unsigned char>(w[j]))) g = g * 10 + (w[j++] - '0');
      i = j;
      switch (g) {
        case 1: Mode = 1; break;
        case 2: Mode = 2; break;
        case 3: Mode = 3; break;
        case 74: MultiQuadrant = false; break;
        case 75: MultiQuadrant = true; break;
        case 36:
          InRegion = true;
          Contour = {};
          break;
        case 37:
          // No D02 follows the last contour, so it has to be stored here.
          EndContour();
          InRegion = false;
          break;
        case 54: break;
        default: Fault("unknown G" + std::to_string(g));
      }
    }
    if (i < w.size()) Coordinates(w.substr(i));
  }

  void Coordinates(const std::string& w) {
    // An axis that is not given keeps its last value, so "X001D01" after "X00Y00D02" draws along Y
    // = 0.
    TPoint to = At;
    std::int32_t iOff = 0, jOff = 0;
    int d = 0;
    std::size_t k = 0;
    while (k < w.size()) {
      const char letter = w[k++];
      std::size_t e = k;
      while (e < w.size() && (std::isdigit(static_cast<unsigned char>(w[e])) || w[e] == '-' || w[e] == '+')) ++e;
      const std::string digits = w.substr(k, e - k);
      k = e;
      if (letter == 'X') to.X = Units(digits);
      else if (letter == 'Y') to.Y = Units(digits);
      else if (letter == 'I') iOff = Units(digits);
      else if (letter == 'J') jOff = Units(digits);
      else if (letter == 'D') d = std::stoi(digits);
      else Fault(std::string("unknown word ") + letter);
    }
    // Selecting an aperture returns before LastD and At are touched, so a repeated operation still
    // works after it.
    if (d >= 10) {
      if (!Image.Apertures.contains(d)) Fault("D" + std::to_string(d) + " selected but not defined");
      Aperture = d;
      return;
    }
    if (d == 0) d = LastD;  // a repeated operation
    LastD = d;
    if (d == 2) {
      if (InRegion) {
        EndContour();
        Contour.Points.push_back(to);
      }
    } else if (d == 1) {
      if (Mode == 0) Fault("a draw before any interpolation mode");
      if (InRegion) {
        if (Contour.Points.empty()) Contour.Points.push_back(At);
        Contour.Points.push_back(to);
      } else if (Mode == 1 || Mode == 0) {
        if (Aperture == 0) Fault("a draw without an aperture");
        Image.Strokes.push_back({Aperture, At, to});
      } else {
        if (!MultiQuadrant) Fault("an arc in single-quadrant mode");
        Image.Arcs.push_back({Aperture, At, to, {At.X + iOff, At.Y + jOff}, Mode == 2});
      }
    } else if (d == 3) {
      if (Aperture == 0) Fault("a flash without an aperture");
      Image.Flashes.push_back({Aperture, to});
    } else {
      // Also reached as D0 when the first operation comes without a D code, since LastD starts at
      // 0.
      Fault("operation D" + std::to_string(d));
    }
    At = to;
  }
};

// The sign of the cross product: 1 when b lies left of the line from o to a, -1 when right, 0 when
// on it. Doubles are used because the products go far beyond 32 bits.
int Side(TPoint o, TPoint a, TPoint b) {
  const double c = (static_cast<double>(a.X) - o.X) * (static_cast<double>(b.Y) - o.Y) -
                   (static_cast<double>(a.Y) - o.Y) * (static_cast<double>(b.X) - o.X);
  return (c > 0) - (c < 0);
}

}  // namespace

const TReadAperture& TGerberImage::ApertureOf(int d) const {
  // Static, so the reference returned for an undefined D code stays valid; its Shape is 0.
  static const TReadAperture none;
  const auto it = Apertures.find(d);
  return it == Apertures.end() ? none : it->second;
}

TGerberImage ReadGerber(const std::string& text) {
  TReader r;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\r' || c == '\n' || c == ' ') {
      ++i;
      continue;
    }
    if (c == '%') {
      const std::size_t end = text.find('%', i + 1);
      std::string block = text.substr(i + 1, end - i - 1);
      i = end + 1;
      std::string clean;
      for (char b : block)
        if (b != '\r' && b != '\n') clean += b;
      if (clean.rfind("AM", 0) == 0) continue;  // macro bodies are not drawn here
      // Several commands may share one block.
      std::size_t from = 0;
      while (from < clean.size()) {
        const std::size_t star = clean.find('*', from);
        if (star == std::string::npos) break;
        r.Extended(clean.substr(from, star - from + 1));
        from = star + 1;
      }
      continue;
    }
    const std::size_t star = text.find('*', i);
    if (star == std::string::npos) break;
    r.Word(text.substr(i, star - i));
    i = star + 1;
  }
  if (r.InRegion) r.Fault("a region not ended");
  return r.Image;
}

int SelfCrossings(const std::vector<TPoint>& contour) {
  std::vector<TPoint> ring = contour;
  // The repeated closing point would add an edge of no length, so it goes before the edges are
  // counted.
  if (ring.size() > 1 && ring.front() == ring.back()) ring.pop_back();
  const std::size_t n = ring.size();
  int crossings = 0;
  for (std::size_t a = 0; a < n; ++a) {
    const TPoint p = ring[a], q = ring[(a + 1) % n];
    // Starting at a + 2 skips the neighbour that shares a corner and takes each pair once. The
    // ring (0,0), (2,2), (2,0), (0,2) gives 1: its first and third edges cross at (1,1).
    for (std::size_t b = a + 2; b < n; ++b) {
      if (a == 0 && b == n - 1) continue;  // neighbours round the end
      const TPoint s = ring[b], t = ring[(b + 1) % n];
      // The ends of each edge must lie strictly on opposite sides of the other. An end on the line
      // makes the product 0, which is not counted.
      if (Side(p, q, s) * Side(p, q, t) < 0 && Side(s, t, p) * Side(s, t, q) < 0) ++crossings;
    }
  }
  return crossings;
}

}  // namespace board::testing
