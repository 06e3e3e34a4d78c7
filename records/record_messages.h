#pragma once
// The texts that the save, the load and the ranking show, exactly as the player reads them.

#include <string>

#include "engine/app_name.h"

inline std::string SaveQuestion(int slotNumber) {
    return "File " + std::to_string(slotNumber) + " に現在のゲーム状態を記録しますか？";
}
inline const std::string SaveErrorMessage = "ERROR !!\r\nデータを書き込むことができません。";

inline std::string LoadQuestion(int slotNumber) {
    return "File " + std::to_string(slotNumber) + " の内容を開きますか？";
}
inline const std::string LoadInvalidMessage =
    "このファイルからデータを\r\n読み込むことができません。";
inline const std::string LoadNoDataMessage = "このファイルにはデータが\r\n保存されていません。";

inline const std::string NamePromptTitle = "名前の入力";
inline const std::string RankingResetQuestion = "成績表の内容をリセットしますか？";
