#include "platform/qt/ToolbarPictures.h"

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QSvgRenderer>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/ProgramFolder.h"

namespace platform {

namespace {

enum class Source { Theme, Drawing };

// A picture and each editor's key for it (nullptr: the editor has no such button).
struct TPictureRow {
  Source From;
  const char* Picture;  // the theme's icon name, or the drawing's file name without ".svg"
  const char* Brevan;
  const char* Toldan;
  const char* Fotrel;
  const char* Symvar;
};

// The one table of the toolbars' pictures. Keys are written as the editors' tables
// give them, misspellings included. One picture serves the same command in several
// editors; within one editor no two commands share a picture.
constexpr TPictureRow kPictures[] = {
    // Files, the clipboard, undo, view and help: the desktop's own pictures.
    {Source::Theme, "document-new", "NEW", "Open Any Document (Ctrl+N)", "menuNew", "New1"},
    {Source::Theme, "document-open", "Open", "Open Any Existing Document (Ctrl+0)", "menuOpen", "Open1"},
    {Source::Theme, "document-save", "Save", "Save Active Document (Ctrl+S)", "menuSave", "Save1"},
    {Source::Theme, "document-print", "Print Active Document Directly", nullptr, nullptr, nullptr},
    {Source::Theme, "document-print-preview", "Genetate Print Preview of Active Document", nullptr, nullptr, nullptr},
    {Source::Theme, "zoom-in", "Zoom In", "Zoom In (PgUp)", "ZoomIn1", "ZoomIn1"},
    {Source::Theme, "zoom-out", "Zoom Out", "Zoom Out (PgDn)", "ZoomOut1", "ZoomOut1"},
    {Source::Theme, "edit-cut", "Cut", "Cut(Ctrl+X)", "Cut1", "Cut1"},
    {Source::Theme, "edit-copy", "Copy", "Copy (Ctrl+C)", "Copy1", "Copy1"},
    {Source::Theme, "edit-paste", "Paste", "Paste (Ctrl+V)", "Paste1", "Paste1"},
    {Source::Theme, "edit-undo", "Un Do", "Undo (Ctrl+Z)", "Undo1", "Undo1"},
    {Source::Theme, "edit-redo", "Re Do", "Redo (Ctrl+Y)", "Redo1", "Redo1"},
    {Source::Theme, "help-contents", "Help", nullptr, "Contents1", nullptr},
    {Source::Theme, "preferences-desktop-locale", nullptr, "Languge", nullptr, nullptr},
    // Selection and view commands of the suite's own.
    {Source::Drawing, "zoom-area", nullptr, nullptr, "Area1", nullptr},
    {Source::Drawing, "select-area", nullptr, "Select Object Inside Area", nullptr, "InsideArea1"},
    {Source::Drawing, "move-selection", nullptr, "Move Select Object", nullptr, "MoveSeleted1"},
    {Source::Drawing, "deselect", nullptr, "DeSelect All Current Document", nullptr, "All2"},
    {Source::Drawing, "paste-array", "Paste Array", "Setup Paste Array", "PasteArray1", "PasteArray1"},
    {Source::Drawing, "measure", "Measure  Distance ", nullptr, "Dimension1", nullptr},
    {Source::Drawing, "origin", "ReSet", nullptr, nullptr, nullptr},
    // Drawing primitives.
    {Source::Drawing, "line", "Place Line", "Place Line", "Line1", "Line1"},
    {Source::Drawing, "arc", "Place Arc", nullptr, "Arc1", "Arc1"},
    {Source::Drawing, "full-circle", "Place Full Circle", nullptr, "FullCircle1", nullptr},
    {Source::Drawing, "polygon", "Place Polygon", "Place Polygons", "Polygon1", "Polygon1"},
    {Source::Drawing, "string", "Place String", nullptr, "Text1", nullptr},
    {Source::Drawing, "text", nullptr, "Place Text String", nullptr, "TextString1"},
    {Source::Drawing, "elliptical-arc", nullptr, "Place Elliptical Arcs", nullptr, "EllipticalArc1"},
    {Source::Drawing, "rectangle", nullptr, "Place Rectangle", nullptr, "Rectangle1"},
    {Source::Drawing, "round-rectangle", nullptr, "Place Round Rectangle", nullptr, "RoundRectangle1"},
    {Source::Drawing, "ellipse", nullptr, "Place Elliptical", nullptr, "Elliptical1"},
    {Source::Drawing, "pie", nullptr, nullptr, nullptr, "PieChart1"},
    // The board's objects and its routing.
    {Source::Drawing, "pad", "Place Pad", nullptr, "Pad1", nullptr},
    {Source::Drawing, "via", "Place Via", nullptr, nullptr, nullptr},
    {Source::Drawing, "fill", "Place Fill", nullptr, "Rectangle1", nullptr},
    {Source::Drawing, "pour", "Place Smart Copper", nullptr, nullptr, nullptr},
    {Source::Drawing, "high-current", "Place High Current Symbol", nullptr, nullptr, nullptr},
    {Source::Drawing, "component-move", "Component Move", nullptr, nullptr, nullptr},
    {Source::Drawing, "component-rotate", "Component Rotate", nullptr, nullptr, nullptr},
    {Source::Drawing, "component-spin", "Component Spin", nullptr, nullptr, nullptr},
    {Source::Drawing, "designator-move", "Designator Move", nullptr, nullptr, nullptr},
    {Source::Drawing, "connection", "Add Connection", nullptr, nullptr, nullptr},
    {Source::Drawing, "route", "Manual Routing", nullptr, nullptr, nullptr},
    {Source::Drawing, "dynamic-route", "Dynamic Routing", nullptr, nullptr, nullptr},
    {Source::Drawing, "bus-route", "Bus Routing", nullptr, nullptr, nullptr},
    // The sheet's objects. The hint "Place Sheet Symbol" is the button of the
    // sheet entry, "Add SheetSymbol" that of the sheet symbol.
    {Source::Drawing, "wire", nullptr, "Place Wire", nullptr, nullptr},
    {Source::Drawing, "bus", nullptr, "Place Bus", nullptr, nullptr},
    {Source::Drawing, "bus-entry", nullptr, "Place BusEntry", nullptr, nullptr},
    {Source::Drawing, "part", nullptr, "Add Part", nullptr, nullptr},
    {Source::Drawing, "sheet-entry", nullptr, "Place Sheet Symbol", nullptr, nullptr},
    {Source::Drawing, "sheet-symbol", nullptr, "Add SheetSymbol", nullptr, nullptr},
    {Source::Drawing, "net-label", nullptr, "Place NetLabel", nullptr, nullptr},
    {Source::Drawing, "junction", nullptr, "Place Junction", nullptr, nullptr},
    {Source::Drawing, "no-erc", nullptr, "Place NO ERC", nullptr, nullptr},
    {Source::Drawing, "port", nullptr, "Place Port", nullptr, nullptr},
    {Source::Drawing, "power-ground", nullptr, "Place Power Port:Power Ground", nullptr, nullptr},
    {Source::Drawing, "power-circle", nullptr, "Place Power Port:Circle", nullptr, nullptr},
    {Source::Drawing, "power-earth", nullptr, "Place Power Port:Earth", nullptr, nullptr},
    {Source::Drawing, "power-arrow", nullptr, "Place Power Port:Arrow", nullptr, nullptr},
    {Source::Drawing, "power-signal-ground", nullptr, "Place Power Port:Singal:Ground", nullptr, nullptr},
    {Source::Drawing, "power-wave", nullptr, "Place Power Port:Wave", nullptr, nullptr},
    {Source::Drawing, "power-bar", nullptr, "Place Power Port:VCC", nullptr, nullptr},
    // The symbol library's own.
    {Source::Drawing, "pin", nullptr, nullptr, nullptr, "Pin1"},
    {Source::Drawing, "new-component", nullptr, nullptr, nullptr, "NewComponent1"},
    {Source::Drawing, "new-part", nullptr, nullptr, nullptr, "NewPart1"},
};

const char* KeyOf(const TPictureRow& row, PictureEditor editor) {
  switch (editor) {
    case PictureEditor::Brevan:
      return row.Brevan;
    case PictureEditor::Toldan:
      return row.Toldan;
    case PictureEditor::Fotrel:
      return row.Fotrel;
    case PictureEditor::Symvar:
      return row.Symvar;
  }
  return nullptr;
}

// A drawing rendered from its SVG at the exact pixel size asked, so that it stays
// sharp at every scale; disabled, it is drawn faint.
class TDrawnPicture final : public QIconEngine {
 public:
  explicit TDrawnPicture(std::shared_ptr<QSvgRenderer> renderer) : Renderer(std::move(renderer)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    painter->save();
    if (mode == QIcon::Disabled) painter->setOpacity(0.4);
    Renderer->render(painter, QRectF(rect));
    painter->restore();
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(&painter, image.rect(), mode, state);
    painter.end();
    return QPixmap::fromImage(image);
  }

  // `size` is in device pixels already.
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    QPixmap picture = pixmap(size, mode, state);
    picture.setDevicePixelRatio(scale);
    return picture;
  }

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {{16, 16}, {24, 24}, {32, 32}}; }
  bool isNull() override { return !Renderer->isValid(); }
  QIconEngine* clone() const override { return new TDrawnPicture(Renderer); }

 private:
  std::shared_ptr<QSvgRenderer> Renderer;
};

QIcon Drawing(const char* name) {
  static std::map<std::string, QIcon> drawn;
  if (const auto found = drawn.find(name); found != drawn.end()) return found->second;
  QFile file(QString::fromStdString(InProgramFolder(std::string("Images\\Toolbar\\") + name + ".svg")));
  if (!file.open(QIODevice::ReadOnly)) return {};
  auto renderer = std::make_shared<QSvgRenderer>(file.readAll());
  if (!renderer->isValid()) return {};
  const QIcon picture(new TDrawnPicture(std::move(renderer)));
  drawn.emplace(name, picture);
  return picture;
}

// The theme's pictures: the desktop's theme, Breeze where that lacks one (its dark
// variant under a dark palette, whose pictures are drawn light). A desktop without
// a theme, and the offscreen platform, name neither a theme nor the system's icon
// folders; Qt looks at the fallback only after a named theme, so Breeze is named.
QIcon Themed(const char* name) {
  static const bool themeSet = [] {
    QStringList folders = QIcon::themeSearchPaths();
    for (const QString& folder :
         QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, "icons", QStandardPaths::LocateDirectory))
      if (!folders.contains(folder)) folders.append(folder);
    QIcon::setThemeSearchPaths(folders);
    const bool dark = QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
    const QString breeze = dark ? QStringLiteral("breeze-dark") : QStringLiteral("breeze");
    QIcon::setFallbackThemeName(breeze);
    if (QIcon::themeName().isEmpty()) QIcon::setThemeName(breeze);
    return true;
  }();
  (void)themeSet;
  return QIcon::fromTheme(QString::fromLatin1(name), QIcon());
}

}  // namespace

QIcon ToolbarPicture(PictureEditor editor, std::string_view key) {
  for (const TPictureRow& row : kPictures) {
    const char* own = KeyOf(row, editor);
    if (own == nullptr || key != own) continue;
    return row.From == Source::Theme ? Themed(row.Picture) : Drawing(row.Picture);
  }
  return {};
}

}  // namespace platform
