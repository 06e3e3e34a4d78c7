#pragma once
// Texts of the options window and the information dialog, as the windows show them.

#include <array>

// The options window's two instructions, above the block-type tiles and the design tiles.
inline constexpr const char* BlockTypeMessage =
    "クリックして，ブロック出現の指定/解除をして下さい。";
inline constexpr const char* BlockDesignMessage =
    "クリックして，ブロックのデザインを選択して下さい。";

// The version box's two lines beside the icon; the leading blanks move them to its right.
inline constexpr const char* VersionNameLine = "                   ＶＵＬＭＥＫ  for  Windows95";
inline constexpr const char* VersionNumberLine =
    "                                       Version 1.50";

// The three credit lines below the version box's separator.
inline constexpr std::array<const char*, 3> VersionCreditLines{
    "  立体落ち物パズルゲーム",
    "  プログラム・グラフィック・サウンド：VULMEK 制作チーム",
    "  このソフトウェアはフリーソフトウェアです。",
};
