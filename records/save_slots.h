#pragma once
// The slot files: Recfile1.dat .. Recfile5.dat in the program's folder, each a SlotRecord of
// 331 records of 2 bytes (662 bytes):
//   0..14    gameMode, level, lines, savedScoreHigh, savedScoreLow, saveCount, blockDesign,
//            grayLeft, speedLines, nextBlockType, currentBlockType, mouseOff, nextHidden,
//            soundOff, screenSize
//   15..26   blockEnabled of block types 0..11
//   27..330  wellCells: the cell of row y, column x, layer z is record 27 + 76y + 19x + z

#include <array>
#include <cstdint>
#include <string>

#include "records/records.h"

constexpr int SlotRecordCount = 331;
using SlotValues = std::array<std::int16_t, SlotRecordCount>;

// appPath + "Recfile" + slotNumber + ".dat"
std::string SlotFileName(std::int16_t slotNumber);

// The record's values in file order, and back.
SlotValues ToSlotValues(const SlotRecord& record);
SlotRecord FromSlotValues(const SlotValues& values);

// Reads slot file slotNumber (1..5), creating it empty when missing; records beyond the end
// read as 0. Throws RecordsFailure when it cannot be opened or read (the file closed).
SlotRecord ReadSlotFile(std::int16_t slotNumber);
// Writes the 331 values from the start of the file without shortening a longer file, all or
// nothing. Throws RecordsFailure when it cannot be written; the file then stays as it was.
void WriteSlotFile(std::int16_t slotNumber, const SlotRecord& record);

// SlotInvalid when any value is out of its range, else SlotNoData when no block type is
// enabled, else SlotValid.
SlotState CheckSlotRecord(const SlotRecord& record);

// The session's game as a slot holds it: the falling block's cells (mark 1 or 3) as empty,
// hidden cells with their values.
SlotRecord SlotRecordFromSession();
// The record's values into their session fields; the marks are left as they are.
void CopySlotRecordToSession(const SlotRecord& record);
