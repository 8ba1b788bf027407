/*
 * Puts translated captions on popup items by pairing caption-table ids with item names. Each
 * loader hands its rows to ApplyRows, which passes the ids to platform::ApplyCaptions and writes
 * the captions that come back to the items of the same rows. The track and object loaders then lay
 * a few built-in texts over the result; the select loader has none. An item named here must exist
 * in its menu, since TPopupMenu::Item throws for an unknown name.
 */
#include "board/editor/frame/PopupCaptions.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "board/editor/frame/PopupMenus.h"
#include "platform/Texts.h"

namespace board {

namespace {

// Ties one caption id to the item that receives the text. An id may serve several menus: 502 goes
// to Cancel1, Cancel2 and Cancel3.
struct TCaptionRow {
  std::uint32_t Id;
  std::string_view Item;
  bool OtherMenu = false;  // the item belongs to the second menu given
};

// The built-in texts of one item for "SimpleChinese", "TraditionalChinese" and
// "English"; an empty text leaves the item as the table set it.
struct TBuiltInText {
  std::string_view Item;
  std::string_view Simple;
  std::string_view Traditional;
  std::string_view English;
};

// The ids are passed in row order, so the index handed back selects both the item and the target
// menu from rows. The pointer other is dereferenced only for a row with OtherMenu set, which is
// why tables without such a row may pass nullptr. The callback captures by reference and must not
// be kept beyond this call.
template <std::size_t N>
platform::CaptionLoad ApplyRows(const std::array<TCaptionRow, N>& rows, TPopupMenu& menu, TPopupMenu* other,
                                std::string_view language) {
  std::array<std::uint32_t, N> ids{};
  for (std::size_t i = 0; i < N; ++i) ids[i] = rows[i].Id;
  return platform::ApplyCaptions(platform::CaptionFamily::Board, language, ids,
                                 [&](std::size_t index, const std::string& caption) {
                                   TPopupMenu& target = rows[index].OtherMenu ? *other : menu;
                                   target.Item(rows[index].Item).Caption = caption;
                                 });
}

// The language picks one text column for all rows; a language outside the three returns early and
// keeps the captions of the table.
void ApplyBuiltIns(std::initializer_list<TBuiltInText> texts, TPopupMenu& menu, std::string_view language) {
  int which = -1;
  if (platform::SameText(language, "SimpleChinese")) which = 0;
  else if (platform::SameText(language, "TraditionalChinese")) which = 1;
  else if (platform::SameText(language, "English")) which = 2;
  if (which < 0) return;
  for (const TBuiltInText& t : texts) {
    const std::string_view text = which == 0 ? t.Simple : which == 1 ? t.Traditional : t.English;
    if (!text.empty()) menu.Item(t.Item).Caption = text;
  }
}

// The size is written by hand. Too many rows fail to compile, but too few leave trailing rows with
// id 0 and an empty item name, which Item would reject with an exception. The separators and
// IgnoreOnlineDRC have no row.
constexpr std::array<TCaptionRow, 20> kTrackRows{{
    {3122, "AddCorner"},        {3123, "AddVia1"},      {3124, "Complete1"},    {3125, "Suspend1"},
    {3126, "Backup1"},          {3127, "LayerToggle1"}, {3128, "SuspendViaMode"}, {3129, "SuspendNoVia"},
    {3130, "SuspendVia"},       {3131, "SuspendTestPoint"}, {3132, "Width1"},   {3133, "Layer1"},
    {3134, "ViaType1"},         {3135, "AngleMode1"},   {3136, "Orthogonal1"},  {3137, "Diagonal1"},
    {3138, "Arc1"},             {3139, "AnyAngle1"},    {3140, "IgnoreTeardrop1"}, {502, "Cancel1"},
}};

// The items without a row are N9, Turn, SelecSmartShape, SelectRelativeComponent1, SameFootPrint1
// and SameComment1. Built-in texts cover the last four, and Turn gets its caption through
// kSelectRows.
constexpr std::array<TCaptionRow, 40> kObjectRows{{
    {3151, "QueryModify1"},   {3152, "EditFootPrint1"}, {3153, "QMTeardrop1"},     {3154, "Delete1"},
    {3155, "Copy2"},          {3156, "Cut2"},           {3157, "RemoveConnection1"}, {3158, "Move1"},
    {3159, "Rotate2"},        {3160, "Spin2"},          {3161, "FlipSide1"},       {3162, "Align1"},
    {3163, "Align2"},         {3164, "AlignLeft1"},     {3165, "AlignRight1"},     {3166, "AlignTop1"},
    {3167, "AlignBottom1"},   {3168, "Nudge1"},         {3169, "Disperse1"},       {3170, "ShowRules1"},
    {3171, "Stretch1"},       {3172, "Route1"},         {3173, "DynamicRoute1"},   {3174, "RouteLoop1"},
    {3175, "Smooth1"},        {3176, "UnRoute1"},       {3177, "Split1"},          {3178, "AddVia2"},
    {3179, "AddViaonSMD1"},   {3180, "AddTestPoint1"},  {3181, "SavetoLibrary1"},  {3182, "SelectComponent1"},
    {3183, "SelectPinPair1"}, {3184, "SelectNet1"},     {502, "Cancel2"},          {3504, "OpenFotrel"},
    {75, "RotateComp1"},      {74, "SpecialLocation1"}, {76, "FindCompInSch1"},    {3640, "SnakeTrack1"},
}};

constexpr std::array<TCaptionRow, 25> kSelectRows{{
    {3191, "SelectAnything"},        {3192, "SelectComponents1"},     {3193, "SelectNets1"},
    {3194, "SelectConnection"},      {3195, "SelectTracesPadsSigfly1"}, {3196, "SelectTracesPads1"},
    {3197, "SelectSigfliesPads1"},   {3198, "SelectPadsViasTraces1"}, {3199, "SelectPlanars1"},
    {3200, "SelAll1"},               {3201, "SelArc1"},               {3202, "SelText1"},
    {3203, "Selline1"},              {3204, "SelCircle1"},            {3205, "Selfill1"},
    {3206, "SelPolygon1"},           {3207, "SelectShape"},           {3208, "SelectDimension1"},
    {3209, "SelectCopper1"},         {3210, "SelectKeepout1"},        {3211, "Filter1"},
    {3212, "SelectAll1"},            {234, "PCBPreferences1"},        {502, "Cancel3"},
    {3532, "Turn", true},
}};

}  // namespace

platform::CaptionLoad LoadTrackMenuCaptions(TPopupMenu& trackMenu, std::string_view language) {
  const platform::CaptionLoad load = ApplyRows(kTrackRows, trackMenu, nullptr, language);
  if (load == platform::CaptionLoad::Loaded)
    ApplyBuiltIns({{"IgnoreOnlineDRC", "忽略在线规则检查", "忽略在線規則檢查", "Ignore Online DRC"}}, trackMenu,
                  language);
  return load;
}

platform::CaptionLoad LoadObjectMenuCaptions(TPopupMenu& objectMenu, std::string_view language) {
  const platform::CaptionLoad load = ApplyRows(kObjectRows, objectMenu, nullptr, language);
  // SelectPinPair1 also has a table row: in English the built-in text replaces that caption, while
  // the empty Chinese texts leave it as loaded.
  if (load == platform::CaptionLoad::Loaded)
    ApplyBuiltIns({{"SelecSmartShape", "选择智能覆铜的外框", "選擇智能覆銅的外框", "Selec SmartCopper Shape"},
                   {"SelectRelativeComponent1", "选择相关的元器件", "選擇相關的元器件", "Select Relative Component"},
                   {"SameFootPrint1", "相同的元器件封装", "相同的元器件封裝", "Same FootPrint"},
                   {"SameComment1", "相同的型号注释", "相同的型號注釋", "Same Comment"},
                   {"SelectPinPair1", {}, {}, "Select Connection"}},
                  objectMenu, language);
  return load;
}

// The Turn row makes this loader write into objectMenu as well, so both menus must be built before
// the call.
platform::CaptionLoad LoadSelectMenuCaptions(TPopupMenu& selectMenu, TPopupMenu& objectMenu,
                                             std::string_view language) {
  return ApplyRows(kSelectRows, selectMenu, &objectMenu, language);
}

}  // namespace board
