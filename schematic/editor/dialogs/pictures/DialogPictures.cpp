// Draws the object pictures of the schematic property dialogs: one small JPEG
// per object kind, under Images/Toldan/ of the program folder given as the only
// argument. Run by the build; the drawings are the suite's own.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace {

// The drawings use fixed pixel coordinates within this 120 by 90 frame and are not scaled.
// Changing the size means changing the numbers in the table too.
constexpr int kWidth = 120;
constexpr int kHeight = 90;

using Draw = std::function<void(QPainter&)>;

// One output file and the function that draws it on a white image.
struct TPicture {
  const char* Path;  // relative to the program folder
  Draw Paint;
};

// Round caps reach half the pen width past the end points, so separate lines that meet at a point
// close their corner without a notch.
QPen Pen(const QColor& color, qreal width = 2) { return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

const QColor kBlue(0, 0, 160);
const QColor kRed(176, 0, 0);
const QColor kNavy(0, 0, 96);
const QColor kFill(255, 255, 176);

// Leaves the painter with no pen and no brush. The drawings call it last for that reason; anything
// drawn after it would need a new pen.
void Dot(QPainter& p, QPointF at, qreal r = 4) {
  p.setBrush(kNavy);
  p.setPen(Qt::NoPen);
  p.drawEllipse(at, r, r);
  p.setBrush(Qt::NoBrush);
}

// main walks the whole table, so a new picture needs just a new entry. The file names have to
// match those the dialogs ask for.
const TPicture kPictures[] = {
    {"Toldan/BasicLineSys/TEXT.JPG",
     [](QPainter& p) {  // a text cell with its anchor
       p.setPen(Pen(kBlue, 3));
       // Three lines of text, each shorter than the one above: they end at x 95, 80 and 65, at y
       // 30, 45 and 60.
       for (int i = 0; i < 3; ++i) p.drawLine(25, 30 + 15 * i, 95 - 15 * i, 30 + 15 * i);
       p.setPen(Pen(Qt::gray, 1));
       p.drawRect(18, 20, 84, 52);
       Dot(p, {18, 72}, 3);
     }},
    {"Toldan/BasicLineSys/ARC.JPG", [](QPainter& p) {
       p.setPen(Pen(kBlue, 3));
       // Qt takes arc angles in sixteenths of a degree, counter-clockwise from three o'clock. This
       // arc starts at 30 degrees and spans 200, so it ends at 230.
       p.drawArc(QRectF(25, 15, 70, 70), 30 * 16, 200 * 16);
       Dot(p, {60, 50}, 2);
     }},
    {"Toldan/BasicLineSys/ELLIPTICALARC.JPG", [](QPainter& p) {
       p.setPen(Pen(kBlue, 3));
       p.drawArc(QRectF(15, 25, 90, 50), 20 * 16, 220 * 16);
       Dot(p, {60, 50}, 2);
     }},
    {"Toldan/BasicLineSys/ELLIPSE.JPG", [](QPainter& p) {
       p.setPen(Pen(kBlue, 3));
       p.setBrush(kFill);
       p.drawEllipse(QRectF(15, 22, 90, 50));
     }},
    {"Toldan/BasicLineSys/PIECHART.JPG", [](QPainter& p) {
       p.setPen(Pen(kBlue, 3));
       p.setBrush(kFill);
       // A span of 270 from 40 ends at 310 degrees, which leaves a quarter of the pie open on the
       // right.
       p.drawPie(QRectF(25, 12, 70, 70), 40 * 16, 270 * 16);
     }},
    {"Toldan/BasicLineSys/RECTANGLE.JPG", [](QPainter& p) {
       p.setPen(Pen(kBlue, 3));
       p.setBrush(kFill);
       p.drawRect(20, 20, 80, 50);
     }},
    {"Toldan/BasicLineSys/ROUNDRECTANGE.JPG", [](QPainter& p) {
       p.setPen(Pen(kBlue, 3));
       p.setBrush(kFill);
       p.drawRoundedRect(QRectF(20, 20, 80, 50), 14, 10);
     }},
    {"Toldan/BasicLineSys/POLYGON.JPG", [](QPainter& p) {
       p.setPen(Pen(kBlue, 3));
       p.setBrush(kFill);
       const QPointF points[] = {{20, 70}, {45, 18}, {80, 30}, {100, 72}, {60, 58}};
       // The count has to match the array. drawPolygon joins the last point to the first by itself
       // and fills the inside with the brush.
       p.drawPolygon(points, 5);
     }},
    {"Toldan/BasicLineSys/Line.JPG", [](QPainter& p) {
       p.setPen(Pen(kBlue, 3));
       const QPointF points[] = {{15, 70}, {45, 25}, {75, 60}, {105, 20}};
       // Unlike a polygon, a polyline stays open and is not filled.
       p.drawPolyline(points, 4);
     }},
    {"Toldan/ElectricalSys/PIN.JPG", [](QPainter& p) {
       p.setPen(Pen(Qt::black, 3));
       p.drawLine(20, 45, 85, 45);
       p.setPen(Pen(kNavy, 1));
       p.drawRect(85, 20, 25, 50);
       Dot(p, {20, 45}, 3);
     }},
    {"Toldan/ElectricalSys/Bus.JPG", [](QPainter& p) {
       p.setPen(Pen(kBlue, 7));
       // Three separate lines; the round caps of the 7 pixel pen fill the corners at (70, 30) and
       // (70, 70).
       p.drawLine(15, 30, 70, 30);
       p.drawLine(70, 30, 70, 70);
       p.drawLine(70, 70, 105, 70);
     }},
    {"Toldan/ElectricalSys/BusEntry.JPG", [](QPainter& p) {
       p.setPen(Pen(kBlue, 7));
       p.drawLine(40, 10, 40, 80);
       p.setPen(Pen(kBlue, 3));
       // The entry leaves the bus at (40, 60) and rises at 45 degrees to (60, 40), where the wire
       // drawn next begins.
       p.drawLine(40, 60, 60, 40);
       p.setPen(Pen(kNavy, 2));
       p.drawLine(60, 40, 105, 40);
     }},
    {"Toldan/ElectricalSys/Junction.JPG", [](QPainter& p) {
       p.setPen(Pen(kNavy, 2));
       p.drawLine(15, 45, 105, 45);
       p.drawLine(60, 45, 60, 85);
       Dot(p, {60, 45}, 7);
     }},
    {"Toldan/ElectricalSys/PowerPort.JPG", [](QPainter& p) {
       p.setPen(Pen(kNavy, 2));
       p.drawLine(60, 80, 60, 35);
       p.setPen(Pen(kNavy, 4));
       p.drawLine(35, 35, 85, 35);
     }},
    {"Toldan/ElectricalSys/WIRE.JPG", [](QPainter& p) {
       p.setPen(Pen(kNavy, 3));
       const QPointF points[] = {{15, 25}, {60, 25}, {60, 70}, {105, 70}};
       p.drawPolyline(points, 4);
     }},
    {"Toldan/ElectricalSys/NetLabel.JPG", [](QPainter& p) {
       p.setPen(Pen(kNavy, 2));
       p.drawLine(10, 60, 110, 60);
       p.setPen(Pen(kRed, 2));
       // Slanted strokes 22 pixels apart: from (25, 50) to (38, 30), then from 47 to 60 and from
       // 69 to 82. They stand above the wire at y 60.
       for (int i = 0; i < 3; ++i) p.drawLine(25 + 22 * i, 50, 38 + 22 * i, 30);
     }},
    {"Toldan/ElectricalSys/SheetSymbol.JPG", [](QPainter& p) {
       p.setPen(Pen(kNavy, 2));
       p.setBrush(kFill);
       p.drawRect(30, 15, 60, 65);
       p.setBrush(Qt::NoBrush);
       p.drawLine(30, 35, 15, 35);
       p.drawLine(90, 55, 105, 55);
     }},
    {"Toldan/ElectricalSys/Port.JPG", [](QPainter& p) {
       p.setPen(Pen(kNavy, 2));
       p.setBrush(kFill);
       const QPointF points[] = {{20, 35}, {80, 35}, {100, 47}, {80, 59}, {20, 59}};
       p.drawPolygon(points, 5);
     }},
    {"Toldan/ElectricalSys/NoERC.JPG", [](QPainter& p) {
       p.setPen(Pen(kRed, 4));
       // Both strokes cross at (60, 45), the middle of the image.
       p.drawLine(42, 27, 78, 63);
       p.drawLine(78, 27, 42, 63);
     }},
    {"Toldan/ElectricalSys/SHEETEntry.JPG", [](QPainter& p) {
       p.setPen(Pen(kNavy, 2));
       p.drawLine(30, 10, 30, 80);
       p.setBrush(kFill);
       const QPointF points[] = {{30, 35}, {75, 35}, {90, 45}, {75, 55}, {30, 55}};
       p.drawPolygon(points, 5);
     }},
};

}  // namespace

// Returns 2 for a wrong argument count, 1 at the first picture that cannot be saved and 0 when all
// are written, so a calling build step can tell failure from success.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <program folder>\n", argv[0]);
    return 2;
  }
  // Read before QGuiApplication is constructed, because that may remove options it recognises from
  // argc and argv.
  const std::filesystem::path images = std::filesystem::path(argv[1]) / "Images";
  QGuiApplication app(argc, argv);
  for (const TPicture& picture : kPictures) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the background has to be filled before drawing.
    image.fill(Qt::white);
    {
      // The inner block ends the painter before the image is saved; painting has to be finished by
      // then.
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing);
      picture.Paint(painter);
    }
    // Images goes in front of the table path, so "Toldan/ElectricalSys/Bus.JPG" is written to
    // Images/Toldan/ElectricalSys/Bus.JPG.
    const std::filesystem::path file = images / picture.Path;
    // Does nothing when the folder exists already, so it can run for each picture. A failure
    // throws and ends the program.
    std::filesystem::create_directories(file.parent_path());
    // The format is named explicitly, and 90 is the JPEG quality on Qt's scale from 0 to 100.
    // Existing pictures are overwritten.
    if (!image.save(QString::fromStdString(file.string()), "JPG", 90)) {
      std::fprintf(stderr, "cannot write %s\n", file.c_str());
      return 1;
    }
  }
  return 0;
}
