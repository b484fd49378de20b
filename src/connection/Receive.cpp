// Reception of the byte stream: one bounded read, the split into lines, and the output pane.
#include "app/SabrelView.h"

#include "connection/LineSplitter.h"
#include "platform/ListCtrl.h"
#include "platform/TextPane.h"
#include "text/Cp932.h"

#include <QElapsedTimer>

#include <utility>

namespace {
constexpr qint64 kReadSize = 6000;
// How long one turn of the event loop may spend on received bytes: a paint between two turns
// then covers many reads, and no turn holds the window for long.
constexpr qint64 kReceiveSliceMs = 10;
// Slices closer together than this are taken to share a turn of the event loop.
constexpr qint64 kReceivePauseMs = 2;
} // namespace

void CSabrelView::OnDataReady() {
    // The socket and the re-read timer may both call in one turn of the event loop: a slice that
    // ended only just now counts against this one, so that together they keep to one slice and
    // leave the turn to paints and timers. The socket asks again on the next turn.
    qint64 nUsedMs = 0;
    if (m_tReceiveSliceEnd.isValid() && m_tReceiveSliceEnd.elapsed() < kReceivePauseMs)
        nUsedMs = m_nReceiveSliceMs;
    if (nUsedMs >= kReceiveSliceMs)
        return;
    QElapsedTimer slice;
    slice.start();
    while (ReadAndRoute() && m_sock.BytesAvailable() > 0 && nUsedMs + slice.elapsed() < kReceiveSliceMs) {
    }
    UpdateOutputPane();
    m_nReceiveSliceMs = nUsedMs + slice.elapsed();
    m_tReceiveSliceEnd.start();
}

bool CSabrelView::ReadAndRoute() {
    char buf[kReadSize];
    const qint64 n = m_sock.Receive(buf, kReadSize);
    if (n <= 0)
        return false;
    RouteChunk(QByteArray::fromRawData(buf, static_cast<qsizetype>(n)));
    return true;
}

void CSabrelView::ProcessChunk(const QByteArray &chunk) {
    RouteChunk(chunk);
    UpdateOutputPane();
}

void CSabrelView::RouteChunk(const QByteArray &chunk) {
    // The lists hear of the rows the chunk's lines add and remove once, at its end.
    const CListBatch batch{m_listWho, m_listGames, m_listMessages};
    QByteArray bytes = chunk;
    StripTelnetCommands(m_eTelnet, bytes);
    SplitReceivedLines(m_carry, bytes.constData(), bytes.size(),
                       [this](const char *p, qsizetype n) { RouteLine(Cp932ToUtf16(p, n)); });
}

void CSabrelView::FlushCarry() {
    QByteArray line;
    line.swap(m_carry.bytes);
    m_carry = SLineCarry();
    if (!line.isEmpty()) {
        if (line.endsWith('\r'))
            line.chop(1);
        line.append("\r\n");
        // The server never finished it: a move cut short ("15  20(B): D") is not a move, nor is
        // any other cut line what its code says. It is only shown.
        ShowLine(Cp932ToUtf16(line.constData(), line.size()));
    }
    m_eTelnet = ETelnetState::Text;
    UpdateOutputPane();
}
void CSabrelView::UpdateOutputPane() {
    // The pane keeps the reader's distance from the newest line itself, once per frame.
    if (m_editOutput && !m_strOutput.isEmpty())
        m_editOutput->AppendText(m_strOutput);
    // Emptied, not freed: the next slice's text fills the same memory.
    m_strOutput.resize(0);
}

void CSabrelView::AppendOutput(const QString &strText) {
    m_strOutput += strText;
}

void CSabrelView::HoldLine(const QString &strLine) {
    m_strHeldLine = strLine;
}

QString CSabrelView::TakeHeldLine() {
    return std::exchange(m_strHeldLine, QString());
}

void CSabrelView::SendCommand(const QString &text) {
    NoteGamesRequest(text);
    // UTF-16LE units followed by CR alone: no LF, no byte-order mark.
    QByteArray bytes;
    bytes.reserve((text.size() + 1) * 2);
    for (QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    bytes.append('\r');
    bytes.append('\0');
    m_sock.Send(bytes);
}

void CSabrelView::SendText(const QString &text) {
    NoteGamesRequest(text);
    QByteArray bytes = Utf16ToCp932(text);
    // The typed form ends at the first NUL, as a C string would.
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    if (!bytes.isEmpty())
        m_sock.Send(bytes);
}

void CSabrelView::ResetReceptionForConnection() {
    // A line the old connection left unended is never glued to the new one's first line.
    m_carry = SLineCarry();
    m_eTelnet = ETelnetState::Text;
    m_strHeldLine.clear();
}
