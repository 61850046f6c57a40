// The scene data's checker: reads the written archives and banks back with
// the game's own parsing and holds them to the game's hard limits, so that
// data the game would refuse, or could not hold, is never installed.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace data_builder {

// Every broken limit of the scene files below `folder` (laid out as the
// program folder), one line each naming the file, what breaks and the
// limit; empty when the data keep them all:
// - the twelve .OFF indexes together hold at most 4,096 records (the
//   game's shared index table), and each member lies inside its .MAD;
// - the ball archive holds its six pairs and NEWNET.MAD its twelve models,
//   the first four the net panels of 81 vertices;
// - every ball bank and NEWNET.MAD parse as the game parses them: at most
//   4,096 vertices a model, every vertex index inside its model;
// - the pitch's textures and light grids as the pitch code reads them
//   (CheckPitchData);
// - the head bank as the head loader and the figures read it
//   (CheckHeadBank);
// - a match's vertex pool holds the largest ball bank and all of NEWNET.MAD
//   (62,500 vertices).
std::vector<std::string> CheckSceneLimits(const std::filesystem::path& folder);

}  // namespace data_builder
