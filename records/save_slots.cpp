// The slot files, their check, the menu captions, the start-up scan and the save.
#include "records/save_slots.h"

#include <algorithm>

#include "platform/platform.h"
#include "platform/record_file.h"
#include "shell/dialogs.h"
#include "records/record_messages.h"
#include "shell/form1.h"
#include "shell/sound.h"

namespace {

// The 15 values at the head of a slot, in file order: the session field each is copied from
// and to, and its upper bound (all start at 0).
struct HeaderField {
    // Both pointers are applied with ".*", so one table drives the conversion to and from file
    // values, the range check and both copies between record and session. A field added here takes
    // part in all of them.
    std::int16_t SlotRecord::*field;
    std::int16_t GameSession::*sessionField;
    std::int16_t max;
};
// One name serves for both pointers, so a header field must be called the same in SlotRecord and
// GameSession.
#define SLOT_FIELD(name, max) \
    { &SlotRecord::name, &GameSession::name, max }
// A field's position here is its record number in the file. Reordering or inserting entries would
// make existing slot files read into the wrong fields.
constexpr std::array<HeaderField, 15> HeaderFields{{
    SLOT_FIELD(gameMode, 1),
    SLOT_FIELD(level, 31),
    SLOT_FIELD(lines, 32767),
    SLOT_FIELD(savedScoreHigh, 32767),
    SLOT_FIELD(savedScoreLow, 32767),
    SLOT_FIELD(saveCount, 32767),
    SLOT_FIELD(blockDesign, 2),
    SLOT_FIELD(grayLeft, 64),
    SLOT_FIELD(speedLines, 32767),
    SLOT_FIELD(nextBlockType, 11),
    SLOT_FIELD(currentBlockType, 11),
    SLOT_FIELD(mouseOff, 1),
    SLOT_FIELD(nextHidden, 1),
    SLOT_FIELD(soundOff, 3),
    SLOT_FIELD(screenSize, 7),
}};
#undef SLOT_FIELD
constexpr int FirstBlockEnabledRecord = 15;
// Header values take records 0..14 and the block-enabled flags 15..26, so the cells start at 27.
constexpr int FirstCellRecord = 27;

// In the file z runs fastest, then x, then y, while the arrays in memory are indexed [y][z][x].
// With 19 layers, cell y=0, x=1, z=0 is record 27 + 19 = 46.
constexpr int CellRecord(int y, int x, int z) {
    return FirstCellRecord + WellColumns * WellLayers * y + WellLayers * x + z;
}

bool InRange(std::int16_t v, std::int16_t max) {
    return v >= 0 && v <= max;
}

// A cube of the falling block, shown or hidden; the slot keeps no falling block.
bool IsFallingCube(std::int16_t mark) {
    return mark == MarkFalling || mark == MarkFalling + MarkHidden;
}

// Turns the file layer's exception into RecordsFailure, the one type that callers of this module
// catch.
std::string SlotFileTime(std::int16_t slotNumber) {
    try {
        return FileTimeText(SlotFileName(slotNumber));
    } catch (const RecordFileError& e) {
        throw RecordsFailure(e.what());
    }
}

// The score as two words and one save more; the slot's window size is the one in force.
// Throws when a word or the count overflows; what was set before stays set.
void PrepareSessionForSave() {
    // Splits the score into base-32768 digits, as a slot value is a signed 16-bit number. A score
    // of 100000 gives high 3 and low 100000 - 98304 = 1696; loading computes 32768 * 3 + 1696
    // again.
    const std::int32_t high = session.score / 32768;
    if (high > 32767) throw RecordsFailure("score too large to save");
    session.savedScoreHigh = std::int16_t(high);
    session.savedScoreLow = std::int16_t(session.score - 32768 * high);
    // Tested before the increment: one more than 32767 does not fit the field, and a negative
    // count would make CheckSlotRecord refuse the slot.
    if (session.saveCount == 32767) throw RecordsFailure("too many saves");
    ++session.saveCount;
    session.screenSize = std::int16_t(form1().scroll_bar.value());
}

}  // namespace

std::string SlotFileName(std::int16_t slotNumber) {
    return session.appPath + "Recfile" + std::to_string(slotNumber) + ".dat";
}

// The exact inverse of FromSlotValues; a change to the layout must be made in both.
SlotValues ToSlotValues(const SlotRecord& record) {
    SlotValues values{};
    for (std::size_t k = 0; k < HeaderFields.size(); ++k)
        values[k] = record.*HeaderFields[k].field;
    for (int t = 0; t < BlockTypeCount; ++t) {
        values[FirstBlockEnabledRecord + t] = record.blockEnabled[t];
    }
    for (int y = 0; y < WellRows; ++y)
        for (int x = 0; x < WellColumns; ++x)
            for (int z = 0; z < WellLayers; ++z)
                values[CellRecord(y, x, z)] = record.wellCells[y][z][x];
    return values;
}

SlotRecord FromSlotValues(const SlotValues& values) {
    SlotRecord record;
    for (std::size_t k = 0; k < HeaderFields.size(); ++k)
        record.*HeaderFields[k].field = values[k];
    for (int t = 0; t < BlockTypeCount; ++t) {
        record.blockEnabled[t] = values[FirstBlockEnabledRecord + t];
    }
    for (int y = 0; y < WellRows; ++y)
        for (int x = 0; x < WellColumns; ++x)
            for (int z = 0; z < WellLayers; ++z)
                record.wellCells[y][z][x] = values[CellRecord(y, x, z)];
    return record;
}

SlotRecord ReadSlotFile(std::int16_t slotNumber) {
    try {
        const std::vector<std::int16_t> records =
            ReadLeadingRecords(SlotFileName(slotNumber), SlotRecordCount);
        // Zeroed first, so a position the copy does not fill reads as 0. A record of nothing but
        // zeros passes every range check, has no block type enabled and so counts as SlotNoData.
        SlotValues values{};
        std::copy(records.begin(), records.end(), values.begin());
        return FromSlotValues(values);
    } catch (const RecordFileError& e) {
        throw RecordsFailure(e.what());
    }
}

void WriteSlotFile(std::int16_t slotNumber, const SlotRecord& record) {
    try {
        // In one step: a write that fails part-way must not leave the first records of the new
        // game before the rest of the old one, which would load as a game never played.
        ReplaceLeadingRecords(SlotFileName(slotNumber), ToSlotValues(record));
    } catch (const RecordFileError& e) {
        throw RecordsFailure(e.what());
    }
}

// Range errors are looked for in the whole record before the enabled flags are judged, so a
// damaged slot is reported as invalid even when it also has no block type enabled.
SlotState CheckSlotRecord(const SlotRecord& record) {
    for (const HeaderField& h : HeaderFields) {
        if (!InRange(record.*h.field, h.max)) return SlotInvalid;
    }
    for (std::int16_t enabled : record.blockEnabled) {
        if (!InRange(enabled, 1)) return SlotInvalid;
    }
    for (const auto& row : record.wellCells)
        for (const auto& layer : row)
            for (std::int16_t cell : layer)
                if (!InRange(cell, CellGray)) return SlotInvalid;
    for (std::int16_t enabled : record.blockEnabled) {
        if (enabled == 1) return SlotValid;
    }
    return SlotNoData;
}

// Reads the session as it stands, so PrepareSessionForSave must run first to set the score words,
// save count and window size.
SlotRecord SlotRecordFromSession() {
    SlotRecord r;
    for (const HeaderField& h : HeaderFields)
        r.*h.field = session.*h.sessionField;
    r.blockEnabled = session.blockEnabled;
    for (int y = 0; y < WellRows; ++y)
        for (int z = 0; z < WellLayers; ++z)
            for (int x = 0; x < WellColumns; ++x) {
                // The falling block survives only as currentBlockType; loading places it afresh.
                // Its cubes, if stored as cells, would come back as settled ones.
                const bool falling = IsFallingCube(session.wellMarks[y][z][x]);
                r.wellCells[y][z][x] =
                    falling ? std::int16_t(CellEmpty) : session.wellCells[y][z][x];
            }
    return r;
}

// Copies without checking, so the record must have passed CheckSlotRecord. The marks and
// session.score are not touched; the load resets the marks and rebuilds the score from its two
// words afterwards.
void CopySlotRecordToSession(const SlotRecord& record) {
    for (const HeaderField& h : HeaderFields)
        session.*h.sessionField = record.*h.field;
    session.blockEnabled = record.blockEnabled;
    session.wellCells = record.wellCells;
}

// The record and the time are used only for a valid slot, so the other states may pass any
// contents.
void ShowSlotCaption(std::int16_t slotNumber, SlotState state, const SlotRecord& record,
                     const std::string& time) {
    std::string caption = "File " + std::to_string(slotNumber) + " : ";
    if (state == SlotInvalid) {
        caption += "ERROR !!";
    } else if (state == SlotNoData) {
        caption += "NO DATA";
    } else if (record.gameMode == ModeNormal) {
        caption += "ノーマル型，LINE = " + std::to_string(record.lines) + " （" + time + "）";
    } else {
        // Levels are stored from 0 and shown from 1: a stored 31 reads "LEVEL = 32".
        caption += "クリア型，LEVEL = " + std::to_string(record.level + 1) + " （" + time + "）";
    }
    Form1& f = form1();
    // Slot numbers start at 1 and the menu arrays at 0.
    f.save_file[slotNumber - 1]->setCaption(caption);
    f.load_file[slotNumber - 1]->setCaption(caption);
}

void ScanSlot(std::int16_t slotNumber) {
    const SlotRecord record = ReadSlotFile(slotNumber);
    const SlotState state = CheckSlotRecord(record);
    // The time stamp is fetched whatever the state, so failing to read it throws even for a slot
    // without data.
    ShowSlotCaption(slotNumber, state, record, SlotFileTime(slotNumber));
}

void SaveGameToSlot(std::int16_t slotIndex) {
    const auto n = std::int16_t(slotIndex + 1);
    // The fall clock stops before the question, so the block does not drop while the player
    // decides. Each way out calls ResumeIfPlaying to start it again.
    form1().Timer1.setEnabled(false);
    ControlSound(SoundBgmStop);
    if (platform().MsgBox(SaveQuestion(n), MsgOkCancelQuestion, AppName) != MsgResultOk) {
        ResumeIfPlaying();
        session.spaceState = SpaceUp;
        return;
    }
    try {
        PrepareSessionForSave();
        const SlotRecord record = SlotRecordFromSession();
        // A failed write throws past the caption update, so the menu keeps describing the slot as
        // before.
        WriteSlotFile(n, record);
        // The caption shows the moment of saving; after the next start, the file's time.
        ShowSlotCaption(n, SlotValid, record, platform().nowText());
    } catch (const RecordsFailure&) {
        platform().MsgBox(SaveErrorMessage, MsgOkExclamation, AppName);
        ResumeIfPlaying();
        session.spaceState = SpaceUp;
        return;
    }
    ResumeIfPlaying();
}
