#include "tools/data_builder/font_pages.h"

#include "tools/data_builder/file_output.h"
#include "tools/data_builder/tim_writer.h"

namespace data_builder {
namespace {

constexpr Rgb5 kWhite{31, 31, 31}, kBlack{0, 0, 0};
// The panels the front end's texts sit on, which their edges fade into.
constexpr Rgb5 kPanelGrey{22, 22, 22}, kPanelBlue{3, 6, 19}, kPanelRed{20, 3, 3};
constexpr Rgb5 kMainFontEdge{2, 2, 4};
constexpr int kMainFontSize = 28, kMainFontEdgeWidth = 2;

constexpr FontPageStyle Match(const char* name, int size, Rgb5 ink, Rgb5 ground) {
  return {name, FontPageKind::Match, size, ink, ground, 0};
}
constexpr FontPageStyle FrontEnd(const char* name, int size, Rgb5 ink, Rgb5 ground) {
  return {name, FontPageKind::FrontEnd, size, ink, ground, 0};
}

}  // namespace

// The match's pages are drawn for the 640x480 layout; score5 stands in for
// score on a 512-pixel screen, where score would be scaled to about 4/5.
const std::array<FontPageStyle, kFontPages> kFontPageStyles = {{
    Match("21white", 21, kWhite, kBlack),
    Match("21black", 21, kBlack, kWhite),
    Match("16white", 16, kWhite, kBlack),
    Match("16black", 16, kBlack, kWhite),
    Match("score", 18, kWhite, kBlack),
    Match("score5", 14, kWhite, kBlack),
    {"mainfont", FontPageKind::FrontEnd, kMainFontSize, kWhite, kMainFontEdge, kMainFontEdgeWidth},
    FrontEnd("20-bl-gr", 20, kBlack, kPanelGrey),
    FrontEnd("16-bl-gr", 16, kBlack, kPanelGrey),
    FrontEnd("13-bl-gr", 13, kBlack, kPanelGrey),
    FrontEnd("10-bl-gr", 10, kBlack, kPanelGrey),
    FrontEnd("20-wh-bu", 20, kWhite, kPanelBlue),
    FrontEnd("16-wh-bu", 16, kWhite, kPanelBlue),
    FrontEnd("13-wh-bu", 13, kWhite, kPanelBlue),
    FrontEnd("10-wh-bu", 10, kWhite, kPanelBlue),
    FrontEnd("20-wh-rd", 20, kWhite, kPanelRed),
    FrontEnd("16-wh-rd", 16, kWhite, kPanelRed),
    FrontEnd("13-wh-rd", 13, kWhite, kPanelRed),
    FrontEnd("10-wh-rd", 10, kWhite, kPanelRed),
}};

int MenuFontPageStyle(int member, bool small) {
  return small && member == kScorePage ? kSmallScorePage : member;
}

std::string FontTablePath(const FontPageStyle& style) {
  return std::string("gamedata\\language\\") + style.name + ".tab";
}

std::string FontPicturePath(const FontPageStyle& style) {
  return std::string("newuni\\graphics\\") + style.name + ".tim";
}

Bytes MenuFontPageTim(int member, bool small) {
  const FontPageStyle& style =
      kFontPageStyles[static_cast<std::size_t>(MenuFontPageStyle(member, small))];
  FontPage page;
  std::string error;
  // Without the typeface the page stays empty; the page check and the
  // writer of the tables report why.
  if (!BuildFontPage(style, page, error))
    return TimImage({8, 2, 1, MatchFontColours(style), {0, 0}, {}});
  return FontPagePicture(style, page);
}

namespace {

// The installation's folders, in the one letter case they are made in.
constexpr char kTableFolder[] = "GAMEDATA/LANGUAGE", kPictureFolder[] = "newuni/graphics";

bool WritePage(const std::filesystem::path& root, const FontPageStyle& style, std::string& error) {
  FontPage page;
  if (!BuildFontPage(style, page, error)) return false;
  const std::string name = style.name;
  if (!WriteFileReplacing(root / kTableFolder / (name + ".tab"), BytesOf(FontPageTable(page)),
                          error))
    return false;
  if (style.kind == FontPageKind::Match) return true;  // its picture is in the menu archives
  return WriteFileReplacing(root / kPictureFolder / (name + ".tim"),
                            BytesOf(FontPagePicture(style, page)), error);
}

}  // namespace

bool WriteFontPages(const std::filesystem::path& root, std::string& error) {
  std::error_code failure;
  for (const char* folder : {kTableFolder, kPictureFolder}) {
    std::filesystem::create_directories(root / folder, failure);
    if (failure) {
      error = "cannot make " + (root / folder).string() + ": " + failure.message();
      return false;
    }
  }
  for (const FontPageStyle& style : kFontPageStyles)
    if (!WritePage(root, style, error)) return false;
  const std::vector<std::string> faults = CheckFontPages(root);
  if (faults.empty()) return true;
  error = "the font pages break the game's rules:";
  for (const std::string& f : faults) error += "\n  " + f;
  return false;
}

}  // namespace data_builder
