// Any bytes as a game record file. The reader must refuse or take the file without reading outside its
// input, and what it takes must fit a board record, replay on it, and come back unchanged when written
// and read again.

#include "boards/Board.h"
#include "boards/Sgf.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

bool SameMoves(const CSgfGame &a, const CSgfGame &b) {
    if (a.moves.size() != b.moves.size())
        return false;
    for (qsizetype i = 0; i < a.moves.size(); ++i) {
        const CSgfMove &m = a.moves[i];
        const CSgfMove &n = b.moves[i];
        if (m.bBlack != n.bBlack || m.x != n.x || m.y != n.y)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    CSgfGame game;
    QString strError;
    if (!sgf::Read(bytes, game, strError)) {
        if (strError.isEmpty())
            std::abort(); // a refusal always says why
        return 0;
    }
    if (game.nSize < 2 || game.nSize > CBoard::kLines || game.nHandicap < 0 || game.nHandicap > 9 ||
        game.moves.size() > sgf::kMaxEntries)
        std::abort();
    for (const CSgfMove &m : game.moves)
        if (!m.IsPass() && (m.x < 0 || m.x >= game.nSize || m.y < 0 || m.y >= game.nSize))
            std::abort();

    auto board = std::make_unique<CBoard>();
    sgf::ToBoard(game, *board);
    if (board->m_nMoveCount < 0 || board->m_nMoveCount > CBoard::kMaxEntries)
        std::abort();
    std::vector<int> out(CBoard::kCells, 0);
    board->BuildPosition(out.data(), -1);

    // Written and read again: the same game.
    CSgfGame again;
    if (!sgf::Read(sgf::Write(game), again, strError))
        std::abort();
    if (!SameMoves(game, again) || again.nSize != game.nSize || again.nHandicap != game.nHandicap ||
        again.strBlack != game.strBlack || again.strWhite != game.strWhite || again.strKomi != game.strKomi ||
        again.strResult != game.strResult)
        std::abort();
    // And from the board record it fills: the same stones and passes.
    const CSgfGame fromBoard = sgf::FromBoard(*board);
    if (!SameMoves(game, fromBoard))
        std::abort();
    return 0;
}
