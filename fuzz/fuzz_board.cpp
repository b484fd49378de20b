// Arbitrary operation sequences on one board record: moves and removals with any text, scoring markers,
// undos, any size and handicap, and positions at any entry number. The replay must never read or write
// outside its arrays and must only ever produce the documented position values.

#include "boards/Board.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// Reads the fuzz data front to back through one cursor. Past the end Byte gives 0 instead of
// reading on, so a step cut short still gets its values, and the caller's loop stops at its next
// Empty check.
class Input {
public:
    Input(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}
    bool Empty() const { return m_pos >= m_size; }
    uint8_t Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    int Int16() {
        // The low byte is taken in a statement of its own because the operands of | have no fixed
        // order. Bytes 34 12 give 0x1234, and FF FF gives -1.
        const int low = Byte();
        return int16_t(uint16_t(low | Byte() << 8));
    }

    // Mostly well-formed points, sometimes raw bytes.
    QString Text() {
        // One byte steers the whole text: the low two bits choose the form, bit 2 the decoding of
        // raw bytes, bit 3 a huge number, bit 4 a line end. Mode 18 followed by bytes 3 and 16
        // gives "D16" with CR LF.
        const uint8_t mode = Byte();
        if (mode % 4 == 0) {
            const size_t len = Byte() % 24;
            QByteArray bytes;
            for (size_t i = 0; i < len && !Empty(); ++i)
                bytes += char(Byte());
            return mode & 4 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
        }
        if (mode % 4 == 1)
            return QStringLiteral("Pass\r\n");
        static const char kLetters[] = "ABCDEFGHJKLMNOPQRSTIZa ";
        QString text(1, QChar(kLetters[Byte() % (sizeof kLetters - 1)]));
        // The product is made in 64 bits: 32767 * 1000003 is 32767098301, too large for an int.
        text += QString::number(mode & 8 ? qint64(Int16()) * 1000003 : qint64(int8_t(Byte())));
        if (mode & 16)
            text += QStringLiteral("\r\n");
        return text;
    }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// Fills the cells with 99, which is no position value, so cells left unwritten can be told from
// written ones. A -1 in the first cell ends the check early.
void Check(CBoard &board, std::vector<int> &out, int n) {
    out.assign(CBoard::kCells, 99);
    const SPrisoners prisoners = board.BuildPosition(out.data(), n);
    if (out[0] == -1)
        return;
    for (int v : out)
        if (v != 99 && (v < 0 || v > 4))
            std::abort();
    if (prisoners.nBlackCaptured < 0 || prisoners.nWhiteCaptured < 0)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    Input in(data, size);
    CBoard board;
    std::vector<int> out;
    static const int kSizes[] = {19, 13, 9, 0, 1, 5, 20, -1};
    board.m_nSize = kSizes[in.Byte() % 8];
    while (!in.Empty()) {
        switch (in.Byte() % 10) {
        case 0:
        case 1:
            // Adds at the current count, whereas case 2 uses a number from -32768 to 32767, so
            // gaps, repeats and negatives occur.
            board.AddMove(board.m_nMoveCount, in.Text());
            break;
        case 2:
            board.AddMove(in.Int16(), in.Text());
            break;
        case 3:
            board.AddScoringMarker();
            break;
        case 4:
            board.ParseRemovingLine(in.Text());
            break;
        case 5:
            board.UndoLastMove();
            break;
        case 6:
            Check(board, out, in.Int16());
            break;
        case 7: // what the server's handicap line does
            board.m_nHandicap = int8_t(in.Byte());
            board.m_nMoveX[1] = 0;
            board.m_nMoveY[1] = 0;
            // Only an empty record is lengthened; a longer one keeps its count.
            if (board.m_nMoveCount == 0)
                board.m_nMoveCount = 1;
            break;
        case 8:
            board.m_nSize = int8_t(in.Byte());
            break;
        case 9: {
            // Kept in a variable because MatchPlayers must get the very name SetPlayers was given,
            // in the other position.
            const QString a = in.Text();
            board.SetPlayers(a, in.Text(), board.m_nSize);
            board.MatchPlayers(in.Text(), a);
            board.GetInfoText(SPrisoners());
            break;
        }
        }
        // Holds after every step, whatever the operation: entry 0 keeps x at 0 and the count stays
        // within the arrays.
        if (board.m_nMoveX[0] != 0 || board.m_nMoveCount < 0 || board.m_nMoveCount > CBoard::kMaxEntries)
            std::abort();
    }
    Check(board, out, -1);
    // Samples every 37th entry, since each check replays the record.
    for (int n = 0; n <= board.m_nMoveCount; n += 37)
        Check(board, out, n);
    return 0;
}
