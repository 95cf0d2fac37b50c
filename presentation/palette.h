// The game's colours, in one table: every brush, pen and ink the screens use.
#pragma once

#include "platform/geometry.h"

namespace vellumio {

struct Palette {
    // Inks, pens and frames
    Rgb black;
    Rgb white;
    Rgb red;
    Rgb blue;
    // Regions
    Rgb playScreen;  // the Play Screen around its regions, and the Show's top strip
    Rgb tan;         // the model area and the Registration Screen
    Rgb maroon;      // the results area
    Rgb drawArea;
    Rgb guidePage;
    // Icon halves and strokes, which hit tests also compare with pixels read back
    Rgb iconGreen;
    Rgb iconPink;
    Rgb greenStroke;
    Rgb redStroke;
    // Texts
    Rgb guideFooter;
    Rgb instructionText;
    Rgb messageLine;
    Rgb modelCaption;
    Rgb resultsText;
    Rgb resultsPrompt;
};

inline constexpr Palette kPalette{
    .black = rgb(0, 0, 0),
    .white = rgb(255, 255, 255),
    .red = rgb(255, 0, 0),
    .blue = rgb(0, 0, 255),
    .playScreen = rgb(192, 192, 192),
    .tan = rgb(255, 255, 220),
    .maroon = rgb(100, 0, 0),
    .drawArea = rgb(232, 255, 240),
    .guidePage = rgb(210, 255, 210),
    .iconGreen = rgb(180, 255, 180),
    .iconPink = rgb(255, 242, 202),
    .greenStroke = rgb(0, 192, 0),
    .redStroke = rgb(255, 0, 0),
    .guideFooter = rgb(0, 116, 128),
    .instructionText = rgb(96, 96, 96),
    .messageLine = rgb(192, 0, 192),
    .modelCaption = rgb(0, 0, 180),
    .resultsText = rgb(255, 255, 0),
    .resultsPrompt = rgb(0, 255, 255),
};

}  // namespace vellumio
