/*
 * Turns a board record into SGF text and SGF text back into a board record, with CSgfGame as the
 * form in between. Saving runs FromBoard, then Write; loading runs Read, then ToBoard. Read cuts
 * the bytes into the nodes of the main line, picks a charset, then checks size, handicap and moves
 * against what a board can show. Both directions rest on one rule for entries: odd ones are black,
 * even ones white, and a handicap placement takes entry 1. Two further functions take the game
 * number and an SGF result out of the server's end announcement.
 */
#include "boards/Sgf.h"

#include "boards/Board.h"
#include "text/Cp932.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <memory>

namespace sgf {

namespace {

// "alice [ 5k]" -> alice, 5k; a name without brackets has no rank.
void SplitRank(const QString &strFull, QString &strName, QString &strRank) {
    strName = CBoard::StripRank(strFull);
    strRank.clear();
    const qsizetype nOpen = strFull.indexOf(u'[');
    if (nOpen < 0)
        return;
    const qsizetype nClose = strFull.indexOf(u']', nOpen);
    // An unclosed bracket gives a count of -1, which takes the rest of the name as rank. For
    // "alice [ 5k]" the brackets stand at 6 and 10, so three characters from 7 are taken and
    // trimmed to "5k".
    strRank = strFull.mid(nOpen + 1, nClose < 0 ? -1 : nClose - nOpen - 1).trimmed();
}

// At most kMaxNameChars, never half a surrogate pair, no blank at the end.
QString Bounded(const QString &strText) {
    QString text = strText.left(kMaxNameChars);
    // The cut counts UTF-16 units and can fall inside a pair. The half left over could not be
    // written as valid UTF-8.
    if (!text.isEmpty() && text.back().isHighSurrogate())
        text.chop(1);
    return text.trimmed();
}

// A SimpleText value: one line, with ']' and '\' escaped.
QByteArray Value(const QString &strText) {
    QString text;
    // The text is bounded before it is escaped, so added backslashes do not count against the
    // limit and the cut cannot part a backslash from its character.
    for (QChar c : Bounded(strText)) {
        if (c == u'\r' || c == u'\n' || c == u'\t')
            c = u' ';
        if (c == u']' || c == u'\\')
            text += u'\\';
        text += c;
    }
    return text.toUtf8();
}

char Coord(int n) {
    return char('a' + n);
}

// SGF counts rows from the top, a CSgfMove from the bottom, so the row is turned over. On 19 lines
// (3, 3) becomes 'd' and 19 - 1 - 3 = 15, 'p': "dp". ReadPoint does the reverse.
QByteArray Point(int nSize, int x, int y) {
    return QByteArray(1, Coord(x)) + Coord(nSize - 1 - y);
}

} // namespace

QVector<CSgfMove> HandicapStones(int nSize, int nCount) {
    // The board's own replay places them; asking it keeps one table of points.
    auto board = std::make_unique<CBoard>();
    board->m_nSize = nSize;
    board->m_nHandicap = nCount;
    // A handicap game has its placement as entry 1 at (0, 0), as ToBoard writes it too; replaying
    // up to that entry shows just the handicap stones.
    board->m_nMoveX[1] = 0;
    board->m_nMoveY[1] = 0;
    board->m_nMoveCount = 1;
    int out[CBoard::kCells];
    std::fill(std::begin(out), std::end(out), CBoard::kEmpty);
    board->BuildPosition(out, 1);
    QVector<CSgfMove> stones;
    // A -1 in the first cell is taken as no position, and the caller gets an empty list.
    if (out[0] == -1 || nSize < 1 || nSize > CBoard::kLines)
        return stones;
    for (int y = 0; y < nSize; ++y)
        for (int x = 0; x < nSize; ++x)
            if (out[y * CBoard::kLines + x] == CBoard::kBlack)
                stones.append({true, x, y});
    return stones;
}

CSgfGame FromBoard(const CBoard &board) {
    CSgfGame game;
    game.nSize = std::clamp(board.m_nSize, 1, int(CBoard::kLines));
    SplitRank(board.m_strBlackName, game.strBlack, game.strBlackRank);
    SplitRank(board.m_strWhiteName, game.strWhite, game.strWhiteRank);
    bool bNumber = false;
    const double fKomi = board.m_strKomi.trimmed().toDouble(&bNumber);
    // Going through a number gives the komi one spelling ("5.50" becomes "5.5"), and text that is
    // no number becomes "0".
    game.strKomi = bNumber ? QString::number(fKomi) : QStringLiteral("0");
    game.nHandicap = std::clamp(board.m_nHandicap, 0, 9);
    // The count is held within kMaxEntries so that the loop, which includes nLast, stays within
    // the entries a board holds.
    const int nLast = std::clamp(board.m_nMoveCount, 0, CBoard::kMaxEntries);
    // With a handicap, entry 1 is the placement and no move, so reading starts at entry 2, which
    // is white's by parity.
    for (int i = board.m_nHandicap > 0 ? 2 : 1; i <= nLast; ++i) {
        const int x = board.m_nMoveX[i];
        if (x == -1)
            break; // a gap: what follows was never placed either
        // The colour comes from the entry number, not from the moves collected so far, so an entry
        // skipped below does not shift the colours after it.
        const bool bBlack = i % 2 == 1;
        if (x == CBoard::kPass) {
            game.moves.append({bBlack, -1, -1});
        } else if (x >= 0 && x < game.nSize && board.m_nMoveY[i] >= 0 && board.m_nMoveY[i] < game.nSize) {
            game.moves.append({bBlack, x, board.m_nMoveY[i]});
        }
        // Scoring entries, removals and points off the board place no stone and are no moves.
    }
    return game;
}

QByteArray Write(const CSgfGame &game) {
    const int nSize = std::clamp(game.nSize, 1, int(CBoard::kLines));
    QByteArray out = "(;FF[4]CA[UTF-8]GM[1]SZ[" + QByteArray::number(nSize) + "]";
    // An empty value leaves the whole property out, so an unfinished game has no RE.
    auto prop = [&out](const char *pszId, const QString &strValue) {
        if (!strValue.isEmpty())
            out += pszId + ('[' + Value(strValue) + ']');
    };
    prop("PB", game.strBlack);
    prop("PW", game.strWhite);
    prop("BR", game.strBlackRank);
    prop("WR", game.strWhiteRank);
    prop("KM", game.strKomi);
    if (game.nHandicap > 0) {
        out += "HA[" + QByteArray::number(game.nHandicap) + "]";
        // The stones are written out besides the count, for readers that place only what AB lists.
        // Read compares them with the same HandicapStones table, so a file written here matches
        // when loaded.
        const QVector<CSgfMove> stones = HandicapStones(nSize, game.nHandicap);
        if (!stones.isEmpty()) {
            out += "AB";
            for (const CSgfMove &s : stones)
                out += '[' + Point(nSize, s.x, s.y) + ']';
        }
    }
    prop("DT", game.strDate);
    prop("PC", game.strPlace);
    prop("RE", game.strResult);
    out += '\n';
    int nOnLine = 0;
    for (const CSgfMove &m : game.moves) {
        out += m.bBlack ? ";B[" : ";W[";
        // A pass, or a point off the board, leaves the brackets empty, which SGF reads as a pass.
        // The node is still written, so the colours go on alternating.
        if (!m.IsPass() && m.x < nSize && m.y >= 0 && m.y < nSize)
            out += Point(nSize, m.x, m.y);
        out += ']';
        // A line break after twelve moves keeps lines short; blanks between nodes carry no
        // meaning.
        if (++nOnLine == 12) {
            out += '\n';
            nOnLine = 0;
        }
    }
    out += ")\n";
    return out;
}

namespace {

// One property as it stood in the file: the name in capitals, the values with escapes resolved but
// the charset not yet decoded. The charset is known only once the root node has been read.
struct CProperty {
    QByteArray id;
    QVector<QByteArray> values;
};
using CNode = QVector<CProperty>;

// Sets the reason and returns false, so that a caller can refuse the file in one return statement.
bool Fail(QString &strError, const QString &strWhy) {
    strError = strWhy;
    return false;
}

// The nodes of the first game's main line, property values still raw bytes.
bool ParseMainLine(const QByteArray &bytes, QVector<CNode> &nodes, QString &strError) {
    const QString kEnded = QStringLiteral("ファイルが途中で終わっています。");
    qsizetype i = 0;
    const qsizetype n = bytes.size();
    // A byte order mark and blanks may stand before the game.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        i = 3;
    while (i < n && bytes[i] != '(') {
        // The cast keeps bytes above 0x7F within 0 to 255; where char is signed they would
        // otherwise become huge code points.
        if (!QChar::isSpace(uchar(bytes[i])))
            return Fail(strError, QStringLiteral("SGF形式の棋譜ではありません。"));
        ++i;
    }
    if (i >= n)
        return Fail(strError, QStringLiteral("SGF形式の棋譜ではありません。"));

    int nDepth = 0;
    // The main line follows the first variation at each branching. In "(;B[dd](;W[pp])(;W[dp]))"
    // the second '(' raises this to 2, the ')' after W[pp] ends the main line, and W[dp] is read
    // but not kept. Two nodes result.
    int nMainDepth = 0;     // the deepest variation still on the main line
    bool bLeftMain = false; // the main line has ended; the rest of the tree is read only for its form
    bool bInNode = false;   // properties may stand only after a ';'
    while (i < n) {
        const char c = bytes[i];
        if (c == '(') {
            if (++nDepth > kMaxDepth)
                return Fail(strError, QStringLiteral("変化の入れ子が深すぎます。"));
            if (!bLeftMain && nDepth == nMainDepth + 1)
                nMainDepth = nDepth;
            bInNode = false;
            ++i;
        } else if (c == ')') {
            // The first ')' at the main depth closes the main line for good. This test must come
            // before the depth is lowered, or it would compare with the level outside.
            if (nDepth == nMainDepth)
                bLeftMain = true;
            --nDepth;
            bInNode = false;
            ++i;
            if (nDepth == 0)
                break; // the first game is whole; later games of a collection are not read
        } else if (c == ';') {
            if (nDepth == 0)
                return Fail(strError, QStringLiteral("棋譜の形式が壊れています。"));
            const bool bMain = !bLeftMain && nDepth == nMainDepth;
            if (bMain)
                nodes.append(CNode());
            bInNode = true;
            ++i;
        } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            if (!bInNode)
                return Fail(strError, QStringLiteral("棋譜の形式が壊れています。"));
            QByteArray id;
            while (i < n && ((bytes[i] >= 'A' && bytes[i] <= 'Z') || (bytes[i] >= 'a' && bytes[i] <= 'z'))) {
                // Lower-case letters in a name are an old form's decoration: AddBlack is AB.
                if (bytes[i] >= 'A' && bytes[i] <= 'Z' && id.size() < 8)
                    id += bytes[i];
                ++i;
            }
            while (i < n && QChar::isSpace(uchar(bytes[i])))
                ++i;
            if (i >= n)
                return Fail(strError, kEnded);
            // A name without a single capital leaves the id empty and is refused like a missing
            // bracket.
            if (bytes[i] != '[' || id.isEmpty())
                return Fail(strError, QStringLiteral("棋譜の形式が壊れています。"));
            CProperty prop{id, {}};
            // One name may carry several values, as in AB[dd][pp], with blanks allowed between
            // them.
            while (i < n && bytes[i] == '[') {
                ++i;
                QByteArray value;
                bool bClosed = false;
                while (i < n) {
                    const char v = bytes[i++];
                    if (v == '\\') {
                        // A backslash as the last byte leaves the value unclosed, and the check
                        // after the loop reports the file as cut short.
                        if (i >= n)
                            break;
                        const char e = bytes[i++];
                        // A soft line break is no text at all.
                        if (e == '\n' || e == '\r') {
                            // CR LF or LF CR is one line break, so its second byte goes too. Two
                            // equal bytes are two breaks, and the second stays in the value.
                            if (i < n && (bytes[i] == '\n' || bytes[i] == '\r') && bytes[i] != e)
                                ++i;
                            continue;
                        }
                        value += e;
                    } else if (v == ']') {
                        bClosed = true;
                        break;
                    } else {
                        value += v;
                    }
                    // Tested as the value grows, so an unclosed bracket early in a large file is
                    // refused soon after the limit instead of collecting the rest.
                    if (value.size() > kMaxValueBytes)
                        return Fail(strError, QStringLiteral("プロパティの値が長すぎます。"));
                }
                if (!bClosed)
                    return Fail(strError, kEnded);
                prop.values.append(value);
                while (i < n && QChar::isSpace(uchar(bytes[i])))
                    ++i;
            }
            // Properties of side variations have passed the same checks of form by now but are
            // dropped here.
            if (!bLeftMain && nDepth == nMainDepth && !nodes.isEmpty())
                nodes.last().append(prop);
        } else if (QChar::isSpace(uchar(c))) {
            ++i;
        } else {
            return Fail(strError, QStringLiteral("棋譜に読めない文字があります。"));
        }
    }
    if (nDepth != 0)
        return Fail(strError, kEnded);
    // "()" is well formed but has no node. Refusing it here lets Read take the first node as root
    // without asking.
    if (nodes.isEmpty())
        return Fail(strError, QStringLiteral("棋譜に局面がありません。"));
    return true;
}

// Gives the first property of that name; a repeated one further on is ignored. The pointer leads
// into the node, so the node must outlive it and stay unchanged while it is used.
const CProperty *Find(const CNode &node, const char *pszId) {
    for (const CProperty &p : node)
        if (p.id == pszId)
            return &p;
    return nullptr;
}

enum class ECharset { Utf8, Cp932, Latin1 };

// A charset named in CA wins if it is one of those listed; any other name is treated as if CA were
// missing. The guess tests the whole file, since the root alone may be plain ASCII, which would
// fit either charset.
ECharset CharsetOf(const CNode &root, const QByteArray &bytes) {
    if (const CProperty *ca = Find(root, "CA"); ca && !ca->values.isEmpty()) {
        const QByteArray name = ca->values.first().trimmed().toUpper();
        if (name == "UTF-8" || name == "UTF8")
            return ECharset::Utf8;
        if (name == "SHIFT_JIS" || name == "SJIS" || name == "SHIFT-JIS" || name == "CP932" ||
            name == "WINDOWS-31J" || name == "MS_KANJI")
            return ECharset::Cp932;
        if (name == "ISO-8859-1" || name == "LATIN1" || name == "US-ASCII" || name == "ASCII")
            return ECharset::Latin1;
    }
    // Without a known charset: UTF-8 when the bytes are that, else the code page Japanese files use.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? ECharset::Cp932 : ECharset::Utf8;
}

QString Decode(const QByteArray &raw, ECharset eCharset) {
    switch (eCharset) {
    case ECharset::Cp932:
        return Cp932ToUtf16(raw);
    case ECharset::Latin1:
        return QString::fromLatin1(raw);
    case ECharset::Utf8:
        break;
    }
    return QString::fromUtf8(raw);
}

// One line of text, as names and results are kept.
QString SimpleText(const CNode &node, const char *pszId, ECharset eCharset) {
    const CProperty *p = Find(node, pszId);
    if (!p || p->values.isEmpty())
        return QString();
    QString text = Decode(p->values.first(), eCharset);
    for (QChar &c : text)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = u' ';
    return Bounded(text.simplified());
}

// A point "dd" on a board of nSize lines, or a pass ("" and, on boards up to 19, "tt").
bool ReadPoint(const QByteArray &value, int nSize, CSgfMove &move) {
    const QByteArray v = value.trimmed();
    // On 19 lines 't' would be column 19, one past the last, so "tt" is free to mean a pass. On a
    // larger board it would be a real point.
    if (v.isEmpty() || (v == "tt" && nSize <= 19)) {
        move.x = move.y = -1;
        return true;
    }
    if (v.size() != 2 || v[0] < 'a' || v[1] < 'a')
        return false;
    const int x = v[0] - 'a';
    const int nRowFromTop = v[1] - 'a';
    if (x >= nSize || nRowFromTop >= nSize)
        return false;
    move.x = x;
    // "dp" on 19 lines gives x = 3 and row 15 from the top, so y = 19 - 1 - 15 = 3.
    move.y = nSize - 1 - nRowFromTop;
    return true;
}

// A missing property counts as success and leaves nValue at the caller's default. False means the
// text is no whole number or lies outside nMin to nMax; nValue is then unchanged too.
bool ReadNumber(const CNode &node, const char *pszId, int nMin, int nMax, int &nValue) {
    const CProperty *p = Find(node, pszId);
    if (!p)
        return true;
    bool bOk = false;
    const int v = p->values.value(0).trimmed().toInt(&bOk);
    if (!bOk || v < nMin || v > nMax)
        return false;
    nValue = v;
    return true;
}

} // namespace

// The game is cleared first and filled step by step, so after a false return it may be half filled
// and must not be used.
bool Read(const QByteArray &bytes, CSgfGame &game, QString &strError) {
    game = CSgfGame();
    if (bytes.size() > kMaxFileBytes)
        return Fail(strError,
                    QStringLiteral("ファイルが大きすぎます (%1 MB まで)。").arg(kMaxFileBytes >> 20));
    QVector<CNode> nodes;
    if (!ParseMainLine(bytes, nodes, strError))
        return false;
    const CNode &root = nodes.first();
    const ECharset eCharset = CharsetOf(root, bytes);

    int nGm = 1;
    if (!ReadNumber(root, "GM", 0, 1000, nGm) || nGm != 1)
        return Fail(strError, QStringLiteral("囲碁の棋譜ではありません。"));
    if (const CProperty *sz = Find(root, "SZ")) {
        bool bOk = false;
        const int nSize = sz->values.value(0).trimmed().toInt(&bOk);
        // A size such as "19:13" for an oblong board is no whole number and is refused here as
        // well. Without SZ the default of 19 stands.
        if (!bOk || nSize < 2 || nSize > CBoard::kLines)
            return Fail(strError, QStringLiteral("碁盤の大きさ「%1」には対応していません (2路から19路まで)。")
                                      .arg(QString::fromLatin1(sz->values.value(0).left(16))));
        game.nSize = nSize;
    }
    game.strBlack = SimpleText(root, "PB", eCharset);
    game.strWhite = SimpleText(root, "PW", eCharset);
    game.strBlackRank = SimpleText(root, "BR", eCharset);
    game.strWhiteRank = SimpleText(root, "WR", eCharset);
    game.strDate = SimpleText(root, "DT", eCharset);
    game.strPlace = SimpleText(root, "PC", eCharset);
    game.strResult = SimpleText(root, "RE", eCharset);
    if (const CProperty *km = Find(root, "KM")) {
        bool bOk = false;
        const double fKomi = km->values.value(0).trimmed().toDouble(&bOk);
        if (!bOk || fKomi < -1000 || fKomi > 1000)
            return Fail(strError, QStringLiteral("コミの値が読めません。"));
        game.strKomi = QString::number(fKomi);
    }
    int nHandicap = 0;
    if (!ReadNumber(root, "HA", 0, 9, nHandicap))
        return Fail(strError, QStringLiteral("置石の数が読めません。"));

    // Setup stones: only black ones, before the first move, on the board's standard points.
    QVector<CSgfMove> setup;
    bool bMoved = false;
    for (const CNode &node : nodes) {
        // bMoved is set at the end of each round, so AB may share a node with the first move but
        // not stand in a later one.
        if (Find(node, "AW") || Find(node, "AE") || (bMoved && Find(node, "AB")))
            return Fail(strError, QStringLiteral("置石以外の石の配置には対応していません。"));
        if (const CProperty *ab = Find(node, "AB")) {
            for (const QByteArray &v : ab->values) {
                CSgfMove s;
                // A compressed point list ("dd:pp") is no handicap placement.
                if (!ReadPoint(v, game.nSize, s) || s.IsPass())
                    return Fail(strError, QStringLiteral("置石の位置が読めません。"));
                setup.append(s);
            }
        }
        if (Find(node, "B") || Find(node, "W"))
            bMoved = true;
    }
    if (!setup.isEmpty()) {
        // Files may list the stones without HA; their number is then the handicap. With HA but no
        // AB, nothing is compared and the standard placement is assumed.
        if (nHandicap == 0)
            nHandicap = int(setup.size());
        QVector<CSgfMove> standard = HandicapStones(game.nSize, nHandicap);
        auto less = [](const CSgfMove &a, const CSgfMove &b) { return a.y != b.y ? a.y < b.y : a.x < b.x; };
        // The file may name the stones in any order, so both lists are sorted alike before they
        // are compared point by point.
        std::sort(setup.begin(), setup.end(), less);
        std::sort(standard.begin(), standard.end(), less);
        const bool bSame =
            setup.size() == standard.size() &&
            std::equal(setup.begin(), setup.end(), standard.begin(),
                       [](const CSgfMove &a, const CSgfMove &b) { return a.x == b.x && a.y == b.y; });
        if (!bSame)
            return Fail(strError, QStringLiteral("置石の位置が標準の配置と違うため表示できません。"));
    }
    game.nHandicap = nHandicap;

    // The moves, alternating as the board's entries do; the handicap placement is the first entry.
    int nEntries = nHandicap > 0 ? 1 : 0;
    // After a handicap white moves first, at entry 2.
    bool bBlackNext = nHandicap == 0;
    for (qsizetype k = 0; k < nodes.size(); ++k) {
        const CProperty *b = Find(nodes[k], "B");
        const CProperty *w = Find(nodes[k], "W");
        if (!b && !w)
            continue;
        if (b && w)
            return Fail(strError, QStringLiteral("一つの局面に黒と白の着手があります。"));
        const CProperty *p = b ? b : w;
        CSgfMove move;
        move.bBlack = b != nullptr;
        if (p->values.size() != 1 || !ReadPoint(p->values.first(), game.nSize, move))
            return Fail(strError, QStringLiteral("%1手目の着手が読めません。").arg(game.moves.size() + 1));
        // Two black moves in a row at the start become black, a white pass, black: three entries.
        // Without the pass the second black stone would fall on an even entry and count as white.
        if (move.bBlack != bBlackNext) {
            game.moves.append({bBlackNext, -1, -1});
            ++nEntries;
        }
        game.moves.append(move);
        bBlackNext = !move.bBlack;
        // The entries are counted with the handicap and the inserted passes, since those take room
        // on the board too.
        if (++nEntries > kMaxEntries)
            return Fail(strError, QStringLiteral("手数が多すぎます (%1手まで)。").arg(kMaxEntries));
    }
    return true;
}

void ToBoard(const CSgfGame &game, CBoard &board) {
    auto withRank = [](const QString &strName, const QString &strRank) {
        return strRank.isEmpty() ? strName : QStringLiteral("%1 [%2]").arg(strName, strRank);
    };
    // The reset comes before the fields are filled, so that entries of an earlier game do not mix
    // with the new ones.
    board.ResetGame();
    board.SetPlayers(withRank(game.strBlack, game.strBlackRank), withRank(game.strWhite, game.strWhiteRank),
                     game.nSize);
    board.SetKomi(game.strKomi);
    int e = 0;
    if (game.nHandicap > 0) {
        board.m_nHandicap = game.nHandicap;
        board.m_nMoveX[1] = 0;
        board.m_nMoveY[1] = 0;
        e = 1;
    }
    // An entry's colour is its parity (black odd); where one colour played twice the other passed.
    auto add = [&board, &e](int x, int y) {
        // Entries past the limit are dropped, so a game that did not come through Read cannot
        // write beyond the board's last entry.
        if (e >= CBoard::kMaxEntries)
            return;
        ++e;
        board.m_nMoveX[e] = x;
        board.m_nMoveY[e] = y;
    };
    for (const CSgfMove &m : game.moves) {
        // The next entry is e + 1, which is black's when e is even. After a handicap e is 1: a
        // white move goes straight to entry 2, while a black one first puts a pass there and lands
        // on entry 3.
        if (m.bBlack != (e % 2 == 0))
            add(CBoard::kPass, 0);
        if (m.IsPass() || m.x >= game.nSize || m.y < 0 || m.y >= game.nSize)
            add(CBoard::kPass, 0);
        else
            add(m.x, m.y);
    }
    board.m_nMoveCount = e;
}

QString ResultFromEndText(QStringView strText) {
    const QString text = strText.trimmed().toString();
    // "W 0.5 B 3.0" at the end: the scores decide.
    static const QRegularExpression kScore(
        QStringLiteral("W\\s+(-?\\d+(?:\\.\\d+)?)\\s+B\\s+(-?\\d+(?:\\.\\d+)?)\\s*$"));
    if (const QRegularExpressionMatch m = kScore.match(text); m.hasMatch()) {
        // "White resigns. W 0.5 B 3.0" gives 0.5 and 3, so the result is "B+2.5" although the
        // words name white as the one who resigned.
        const double fWhite = m.captured(1).toDouble();
        const double fBlack = m.captured(2).toDouble();
        if (fWhite == fBlack)
            return QStringLiteral("0");
        return QStringLiteral("%1+%2")
            .arg(fBlack > fWhite ? QStringLiteral("B") : QStringLiteral("W"))
            .arg(QString::number(std::abs(fBlack - fWhite)));
    }
    const bool bBlack = text.startsWith(QLatin1String("Black"));
    const bool bWhite = text.startsWith(QLatin1String("White"));
    if (!bBlack && !bWhite)
        return QString();
    // The text opens with the side that lost, so the winner is the other colour.
    const QChar winner = bBlack ? u'W' : u'B';
    if (text.contains(QLatin1String("resign")))
        return QString(winner) + QStringLiteral("+R");
    // Time is asked before forfeit, because "Black forfeits on time." holds both words and must
    // give "W+T".
    if (text.contains(QLatin1String("time")))
        return QString(winner) + QStringLiteral("+T");
    if (text.contains(QLatin1String("forfeit")))
        return QString(winner) + QStringLiteral("+F");
    return QString();
}

// For "{Game 1: bob vs alice : Black resigns.}" this gives 1 and "Black resigns.". nGame may be
// overwritten even when the result is false; strText is set only on success.
bool ParseGameEnd(QStringView strLine, int &nGame, QString &strText) {
    const qsizetype nStart = strLine.indexOf(u"{Game ");
    if (nStart < 0)
        return false;
    const QStringView rest = strLine.mid(nStart + 6);
    const qsizetype nColon = rest.indexOf(u':');
    // The end text starts after a colon with a blank on both sides. The colon behind the game
    // number has no blank before it in "1: bob", so it is not taken for the separator.
    const qsizetype nSplit = rest.indexOf(u" : ", nColon < 0 ? 0 : nColon);
    if (nColon <= 0 || nSplit < 0 || rest.left(nSplit).contains(u'@'))
        return false;
    bool bOk = false;
    nGame = rest.left(nColon).trimmed().toInt(&bOk);
    if (!bOk || nGame < 0)
        return false;
    QStringView text = rest.mid(nSplit + 3);
    // The last brace is the closing one, so a brace inside the text is kept.
    if (const qsizetype nClose = text.lastIndexOf(u'}'); nClose >= 0)
        text = text.left(nClose);
    strText = text.trimmed().left(kMaxNameChars).toString();
    return true;
}

} // namespace sgf
