// docs/DEVELOPING.md's hook and owner tables are what a new developer reads
// first about how the layers meet, so they must say what the code has: every
// hook block and member they name exists, every hook block of the code is
// named, and every state block is owned once, by the header that holds it.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/testkit/testkit.h"

namespace {

const char* const kLayers[] = {"records", "platform", "database", "render",   "hwrender", "match",
                               "scene",   "session",  "management", "net", "frontend", "program"};

// Every global the game's own headers define or declare, test support and
// constants left out, by name, with its header's path from the source folder.
std::map<std::string, std::string> GlobalsOfTheGame() {
  std::map<std::string, std::string> found;
  for (const char* layer : kLayers) found.merge(testkit::GlobalsOfHeaders(layer));
  return found;
}

// The cells of each row of the table whose header row is `header` (the
// header row and the rule left out).
std::vector<std::vector<std::string>> TableRows(const std::string& header) {
  std::string doc;
  EXPECT_TRUE(testkit::ReadFile(testkit::SourceDir() + "/docs/DEVELOPING.md", doc));
  std::istringstream in(doc);
  std::vector<std::vector<std::string>> rows;
  bool in_table = false;
  bool rule = false;
  for (std::string line; std::getline(in, line);) {
    if (line == header) {
      in_table = rule = true;
      continue;
    }
    if (!in_table) continue;
    if (line.rfind("|", 0) != 0) break;
    if (rule) {
      rule = false;
      continue;
    }
    std::vector<std::string> cells;
    std::istringstream parts(line.substr(1));
    for (std::string cell; std::getline(parts, cell, '|');) cells.push_back(cell);
    rows.push_back(cells);
  }
  return rows;
}

// The names in backticks of a cell outside its parentheses: what the row is
// about, not what it says of it.
std::vector<std::string> NamesOutsideParentheses(const std::string& cell) {
  std::vector<std::string> names;
  int depth = 0;
  bool in_name = false;
  std::string name;
  for (const char c : cell) {
    if (in_name) {
      if (c == '`') {
        names.push_back(name);
        in_name = false;
      } else {
        name += c;
      }
    } else if (c == '(') {
      ++depth;
    } else if (c == ')') {
      --depth;
    } else if (c == '`' && depth == 0) {
      in_name = true;
      name.clear();
    }
  }
  return names;
}

bool IsHookBlock(const std::string& name) {
  return name.ends_with("Hooks") || name == "MatchPresentation" || name == "RendererDriverTable";
}

TEST(DevelopingTables, TheHookTableNamesEveryHookAndOnlyHooksThatExist) {
  const std::map<std::string, std::string> globals = GlobalsOfTheGame();
  ASSERT_TRUE(globals.count("Match")) << "the game's headers were not read";
  const auto rows = TableRows("| hook | in | set by |");
  ASSERT_FALSE(rows.empty()) << "no hook table under Layers";
  std::set<std::string> named;
  for (const auto& row : rows) {
    std::string block;
    for (const std::string& name : NamesOutsideParentheses(row[0])) {
      const auto dot = name.find('.');
      if (dot != 0) block = name.substr(0, dot);
      ASSERT_FALSE(block.empty()) << row[0];
      const auto it = globals.find(block);
      ASSERT_NE(it, globals.end()) << "the hook table names " << block << ", which the code lacks";
      named.insert(block);
      if (dot == std::string::npos) continue;
      const std::string member = name.substr(dot + 1);
      std::string header;
      ASSERT_TRUE(testkit::ReadFile(testkit::SourceDir() + "/" + it->second, header));
      EXPECT_NE(header.find("(*" + member + ")"), std::string::npos)
          << "the hook table names " << block << "." << member << ", which " << it->second
          << " lacks";
    }
  }
  for (const auto& [name, header] : globals) {
    if (IsHookBlock(name)) {
      EXPECT_TRUE(named.count(name)) << name << " (" << header << ") is missing from the hook table";
    }
  }
}

TEST(DevelopingTables, TheOwnerTableHoldsEveryStateBlockOnceWithItsHeader) {
  const std::map<std::string, std::string> globals = GlobalsOfTheGame();
  const auto rows = TableRows("| block | header |");
  ASSERT_FALSE(rows.empty()) << "no owner table";
  std::map<std::string, int> owned;
  for (const auto& row : rows) {
    ASSERT_GE(row.size(), 2u);
    const std::vector<std::string> headers = NamesOutsideParentheses(row[1]);
    ASSERT_EQ(headers.size(), 1u) << "one header a row: " << row[1];
    for (const std::string& name : NamesOutsideParentheses(row[0])) {
      ++owned[name];
      const auto it = globals.find(name);
      if (it == globals.end()) {
        ADD_FAILURE() << "the owner table names " << name << ", which the code lacks";
      } else {
        EXPECT_EQ(it->second, headers[0]) << name << " lives in another header";
      }
    }
  }
  for (const auto& [name, header] : globals) {
    EXPECT_EQ(owned[name], 1) << name << " (" << header << ") must be in the owner table once";
  }
}

}  // namespace
