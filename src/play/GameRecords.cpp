// Game records: the own game saved into kifu/ when it ends, any board saved on request, and an SGF
// file opened on a board of its own that the player steps through with the panel. Nothing here
// sends anything to the server.
#include "app/SabrelView.h"

#include "boards/Board.h"
#include "boards/Sgf.h"
#include "platform/Clock.h"
#include "platform/TextPane.h"
#include "settings/SabrelDoc.h"

#include <QContextMenuEvent>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QSaveFile>

namespace {

const QString kRecordFilter = QStringLiteral("棋譜ファイル (*.sgf);;すべてのファイル (*)");
const QString kRecordFolder = QStringLiteral("kifu");

QString Today() {
    return QDateTime::fromSecsSinceEpoch(Now()).date().toString(Qt::ISODate);
}

// A player's name as a part of a file name: letters, digits, '-' and '_' stay, the rest becomes '_'.
QString FileNamePart(const QString &strName) {
    QString part;
    for (const QChar c : CBoard::StripRank(strName).left(40))
        part += c.isLetterOrNumber() || c == u'-' || c == u'_' ? c : u'_';
    return part.isEmpty() ? QStringLiteral("_") : part;
}

// "2026-12-18_alice-bob", and the same with -2, -3 ... when taken; a file is never overwritten.
bool WriteNewFile(const QString &strFolder, const QString &strStem, const QByteArray &bytes,
                  QString &strPath) {
    if (!QDir().mkpath(strFolder))
        return false;
    for (int n = 1; n < 1000; ++n) {
        const QString name = n == 1 ? strStem : QStringLiteral("%1-%2").arg(strStem).arg(n);
        QFile file(QDir(strFolder).filePath(name + QStringLiteral(".sgf")));
        if (file.exists())
            continue;
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            continue; // made by someone else in between, or not writable: the next name is tried
        strPath = file.fileName();
        return file.write(bytes) == bytes.size() && file.flush();
    }
    return false;
}

} // namespace

QByteArray CSabrelView::RecordBytes(int nSlot) const {
    const CBoard *board = m_boards.Board(nSlot);
    if (!board)
        return QByteArray();
    CSgfGame game = sgf::FromBoard(*board);
    if (nSlot == kRecordBoard) {
        // A record read from a file keeps what the file said of itself.
        game.strDate = m_strRecordDate;
        game.strPlace = m_strRecordPlace;
    } else {
        game.strDate = Today();
        if (const CSabrelDoc *doc = GetDocument())
            game.strPlace = QStringLiteral("%1:%2").arg(doc->m_strServerName).arg(doc->m_nServerPort);
    }
    game.strResult = m_arrBoardResult.value(nSlot);
    return sgf::Write(game);
}

void CSabrelView::OnGameResultLine(const QString &line) {
    int nGame = -1;
    QString strText;
    if (!sgf::ParseGameEnd(line, nGame, strText))
        return;
    const int nSlot = m_boards.MovesSlot(nGame);
    if (nSlot < 0 || nSlot >= kBoardSlots)
        return;
    if (m_arrBoardResult.size() < kBoardSlots)
        m_arrBoardResult.resize(kBoardSlots);
    const QString strResult = sgf::ResultFromEndText(strText);
    // The first line that gives a result keeps it: NNGS tells the end in two or three lines.
    if (m_arrBoardResult[nSlot].isEmpty())
        m_arrBoardResult[nSlot] = strResult;
    if (nSlot == kPlayedBoard)
        AutosaveGame();
}

void CSabrelView::NewGameRecord(int nSlot) {
    // A result belongs to the game that ended; a new board in the slot has none yet.
    if (nSlot >= 0 && nSlot < m_arrBoardResult.size())
        m_arrBoardResult[nSlot].clear();
    if (nSlot == kPlayedBoard)
        m_bPlayedGameSaved = 0;
}

void CSabrelView::AutosaveGame() {
    const CBoard *board = m_boards.Board(kPlayedBoard);
    if (m_bPlayedGameSaved == 1 || !board || m_boards.GameNo(kPlayedBoard) < 0)
        return;
    m_bPlayedGameSaved = 1;
    const QString strStem =
        QStringLiteral("%1_%2-%3")
            .arg(Today(), FileNamePart(board->m_strBlackName), FileNamePart(board->m_strWhiteName));
    QString strPath;
    const QString strFolder = QDir::current().filePath(kRecordFolder);
    if (WriteNewFile(strFolder, strStem, RecordBytes(kPlayedBoard), strPath))
        AppendOutput(
            QStringLiteral("棋譜を保存しました: %1\r\n").arg(QDir::current().relativeFilePath(strPath)));
    else
        AppendOutput(QStringLiteral("棋譜を保存できませんでした: %1\r\n").arg(strFolder));
    // The end may come outside a receive (the connection closed by the user).
    UpdateOutputPane();
}

void CSabrelView::OnSaveRecord() {
    const int nSlot = m_nShownBoard;
    const CBoard *board = m_boards.Board(nSlot);
    if (!board)
        return;
    QFileDialog dlg(this, QStringLiteral("棋譜を保存"), QString(), kRecordFilter);
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setDefaultSuffix(QStringLiteral("sgf"));
    QDir().mkpath(kRecordFolder);
    dlg.setDirectory(QDir::current().filePath(kRecordFolder));
    dlg.selectFile(
        QStringLiteral("%1_%2-%3.sgf")
            .arg(Today(), FileNamePart(board->m_strBlackName), FileNamePart(board->m_strWhiteName)));
    if (RunModal(dlg) != QDialog::Accepted)
        return;
    const QStringList files = dlg.selectedFiles();
    if (files.isEmpty())
        return;
    // The dialog has asked before a file is replaced.
    QSaveFile file(files.first());
    const QByteArray bytes = RecordBytes(nSlot);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        ShowMessage(QStringLiteral("棋譜ファイル \"%1\" に保存できませんでした。").arg(files.first()));
}

void CSabrelView::OnOpenRecord() {
    QFileDialog dlg(this, QStringLiteral("棋譜を開く"), QString(), kRecordFilter);
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    if (QDir(kRecordFolder).exists())
        dlg.setDirectory(QDir::current().filePath(kRecordFolder));
    if (RunModal(dlg) != QDialog::Accepted)
        return;
    const QStringList files = dlg.selectedFiles();
    if (!files.isEmpty())
        OpenRecordFile(files.first());
}

bool CSabrelView::OpenRecordFile(const QString &strPath) {
    QFile file(strPath);
    QString strError;
    CSgfGame game;
    if (!file.open(QIODevice::ReadOnly)) {
        strError = QStringLiteral("ファイルを読めません。");
    } else if (file.size() > sgf::kMaxFileBytes) {
        // Not read at all: the reader would refuse it anyway.
        strError = QStringLiteral("ファイルが大きすぎます (%1 MB まで)。").arg(sgf::kMaxFileBytes >> 20);
    } else {
        sgf::Read(file.read(sgf::kMaxFileBytes + 1), game, strError);
    }
    if (!strError.isEmpty()) {
        ShowMessage(QStringLiteral("棋譜ファイル \"%1\" を開けませんでした。\n%2")
                        .arg(QFileInfo(strPath).fileName(), strError));
        return false;
    }
    auto board = std::make_unique<CBoard>();
    sgf::ToBoard(game, *board);
    m_boards.OpenRecord(std::move(board));
    if (m_arrBoardResult.size() < kBoardSlots)
        m_arrBoardResult.resize(kBoardSlots);
    m_arrBoardResult[kRecordBoard] = game.strResult;
    m_strRecordDate = game.strDate;
    m_strRecordPlace = game.strPlace;
    QStringList parts{QStringLiteral("棋譜 %1").arg(QFileInfo(strPath).fileName())};
    if (!game.strDate.isEmpty())
        parts << game.strDate;
    if (!game.strResult.isEmpty())
        parts << QStringLiteral("結果 %1").arg(game.strResult);
    m_strRecordTitle = parts.join(QStringLiteral("　"));
    if (m_bBoardScreen == 0)
        ToggleScreen();
    ShowBoard(kRecordBoard);
    return true;
}

QMenu *CSabrelView::CreateBoardMenu(QPoint pt) {
    const int nSide = m_nBoardLines * m_nCellSize;
    const QRect square(m_nBoardLeft - m_nCellSize, m_nBoardTop - m_nCellSize, nSide + 2 * m_nCellSize,
                       nSide + 2 * m_nCellSize);
    if (m_bBoardScreen != 1 || m_nCellSize <= 0 || !square.contains(pt))
        return nullptr;
    auto *menu = new QMenu(this);
    menu->addAction(QStringLiteral("棋譜を保存..."), this, [this] { OnSaveRecord(); });
    menu->addAction(QStringLiteral("棋譜を開く..."), this, [this] { OnOpenRecord(); });
    return menu;
}

void CSabrelView::contextMenuEvent(QContextMenuEvent *event) {
    std::unique_ptr<QMenu> menu(CreateBoardMenu(event->pos()));
    if (!menu)
        return QWidget::contextMenuEvent(event);
    menu->exec(event->globalPos());
}
