/*
 * Looks up an event's content text in the database's event table and appends its comma-separated
 * pieces to the caller's list.
 */
#include "engine/base/dictionary.h"
#include "src/board/chess_board.h"
#include "src/core/game_tools_text.h"
#include "src/core/game_tools_values.h"
#include "src/save/rq_data_base.h"

void ChessBoard::readEventContent(const std::string& /*path*/, int eventId, std::vector<std::string>& contents) {
    const engine::Dictionary* table = RQDataBase::sharedDataBase()->eventTable;
    if (!table) return;
    const auto* entry = dynamic_cast<const engine::Dictionary*>(table->objectForKey(std::to_string(eventId)));
    if (!entry) return;
    // Without a table, entry or content the list stays as it was; earlier pieces are never
    // cleared.
    const std::string content = GameTools::valueForKey("content", entry);
    if (content.empty()) return;
    for (std::string& piece : GameTools::splitArgString(content, ",")) contents.push_back(std::move(piece));
}
